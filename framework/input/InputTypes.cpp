/*
 * Fills the type registry with the input and button types on top of the framework's base types,
 * and ties the input statics to the process reset.
 */
#include "framework/input/InputTypes.h"

#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/input/VXButtonAnimatorCore.h"
#include "framework/input/VXButtonCore.h"
#include "framework/input/VXButtonData.h"
#include "framework/input/VXInput.h"
#include "framework/input/VXInteractable.h"
#include "framework/input/VXMenuButton.h"
#include "framework/input/VXUIObject.h"
#include "framework/objects/FrameworkTypes.h"

namespace VX {

void RegisterInputTypes() {
    RegisterFrameworkTypes();
    engine::TypeRegistry::Add<VXUIObject>();
    engine::TypeRegistry::Add<VXInteractable>();
    engine::TypeRegistry::Add<VXButtonData>();
    engine::TypeRegistry::Add<VXButtonCore>();
    engine::TypeRegistry::Add<VXButtonAnimatorCore>();
    engine::TypeRegistry::Add<VXMenuButton>();
    // The hook captures nothing, so it stays valid however long the hook list keeps it.
    engine::AddProcessResetHook("VX.input", [] { VXInput::ResetStatics(); });
}

}  // namespace VX
