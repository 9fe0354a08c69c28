#include "engine/anim/InstallAnim.h"

#include <memory>

#include "engine/anim/AlphaChannels.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void InstallAnim() {
    if (AnimSystem::Current()) return;
    // The subsystem itself goes with the engine's subsystems; what is left are the fade types.
    AddProcessResetHook("engine.anim", [] { AlphaChannels::Reset(); });
    TypeRegistry::Add<Animator>();
    // A group fades everything under it, so it goes before the object's own graphic.
    AlphaChannels::Register<CanvasGroup>();
    AlphaChannels::Register<Graphic>();
    AlphaChannels::Register<SpriteRenderer>();
    Engine::AddSubsystem(std::make_unique<AnimSystem>());
}

}  // namespace engine
