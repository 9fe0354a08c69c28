/*
 * Runs the callbacks waiting in MainThreadCallbacks at each input poll.
 */
#include "engine/device/DeviceServices.h"

#include "engine/device/MainThreadCallbacks.h"

namespace engine {

void DeviceServices::PollInput() { MainThreadCallbacks::RunPosted(); }

}  // namespace engine
