/*
 * Applies the caller's settings to the gallery and the URL opener, registers a hook that resets
 * the device services, and adds the subsystem that delivers their answers.
 */
#include "engine/device/InstallDevice.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/Gallery.h"
#include "engine/device/MainThreadCallbacks.h"
#include "engine/device/Permissions.h"
#include "engine/device/PushService.h"
#include "engine/device/ReviewService.h"
#include "engine/device/UrlOpener.h"

namespace engine {

void InstallDevice(const DeviceSettings& settings) {
    AddProcessResetHook("engine.device", [] {
        // Drops waiting answers unrun, so a review request from before the reset cannot count a
        // flow in the fresh state.
        MainThreadCallbacks::Reset();
        Permissions::Reset();
        Gallery::Reset();
        ReviewService::Reset();
        UrlOpener::Reset();
        PushService::Reset();
    });
    // An empty path or unset option leaves the current choice alone; it does not restore the
    // default.
    if (!settings.picturesFolder.empty()) Gallery::SetPicturesFolder(settings.picturesFolder);
    if (settings.recordUrls) UrlOpener::SetRecording(*settings.recordUrls);
    if (!Engine::GetSubsystem<DeviceServices>()) Engine::AddSubsystem(std::make_unique<DeviceServices>());
}

}  // namespace engine
