#pragma once
// The framework's core: initialised once per process, it fixes the frame rate and keeps the
// screen on.

#include "framework/core/VXSingleton.h"

namespace VX {

/// Reached as VXSingleton<VXCore>; no fields.
class VXCore : public VXSingleton<VXCore> {
  protected:
    /// Asks for 60 frames per second and a screen that never dims or sleeps.
    void OnInitialize() override;
};

}  // namespace VX
