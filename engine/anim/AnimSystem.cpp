#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AnimSystem* current = nullptr;
}

AnimSystem::AnimSystem() {
    current = this;
    animators_.reserve(64);
}

AnimSystem::~AnimSystem() {
    if (current == this) current = nullptr;
}

AnimSystem* AnimSystem::Current() {
    return current;
}

void AnimSystem::AfterRoutines() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    tweens_.Advance(scaled, unscaled);
    // By index: writing a pose calls no game code, but a setter of a graphic might still enable or
    // disable something.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->Advance(scaled, unscaled);
}

void AnimSystem::AddAnimator(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimSystem::RemoveAnimator(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it != animators_.end()) animators_.erase(it);
}

}  // namespace engine
