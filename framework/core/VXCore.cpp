/*
 * Applies the application-wide frame rate and sleep settings when the singleton initialises.
 */
#include "framework/core/VXCore.h"

#include "engine/core/Application.h"

namespace VX {

void VXCore::OnInitialize() {
    engine::Application::setTargetFrameRate(60);
    engine::Screen::setSleepTimeout(engine::Screen::NeverSleep);
}

}  // namespace VX
