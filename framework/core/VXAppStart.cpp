/*
 * Brings up the core singleton from a scene component's start hook and exposes the component's
 * fields and operations to the type registry.
 */
#include "framework/core/VXAppStart.h"

#include "engine/reflect/TypeBuilder.h"
#include "framework/core/VXCore.h"

namespace VX {

void VXAppStart::Reflect(engine::TypeBuilder<VXAppStart>& t) {
    t.Field("debugMode", &VXAppStart::debugMode)
        .Field("uiParticleParent", &VXAppStart::uiParticleParent)
        .Operation("IniScreenShot", &VXAppStart::IniScreenShot)
        .Operation("SetParticleParent", &VXAppStart::SetParticleParent)
        .Operation("InitializePool", &VXAppStart::InitializePool);
}

void VXAppStart::Start() {
    // The check comes first so that a later instance does not run the core's initialisation again.
    if (!VXSingleton<VXCore>::HasBeenInitialized()) VXSingleton<VXCore>::Initialize();
}

void VXAppStart::IniScreenShot() {}
void VXAppStart::SetParticleParent() {}
void VXAppStart::InitializePool() {}

}  // namespace VX
