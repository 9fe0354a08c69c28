/*
 * Ties the dice state to the process reset through one named hook.
 */
#include "framework/core/CoreStatics.h"

#include "engine/core/ProcessState.h"
#include "framework/core/VXDice.h"

namespace VX {

void RegisterCoreStatics() {
    engine::AddProcessResetHook("VX.core", [] { VXDice::ResetStatics(); });
}

}  // namespace VX
