#pragma once
// The anim subsystem: owns the tween pool and advances it, then every enabled Animator, in the
// after-routines step of the frame (step 7: after Update and the routines, before LateUpdate).

#include <vector>

#include "engine/anim/TweenPool.h"
#include "engine/core/Engine.h"

namespace engine {

class Animator;

class AnimSystem final : public Subsystem {
  public:
    /// Becomes the current subsystem; owned by the engine (added by InstallAnim).
    AnimSystem();
    ~AnimSystem() override;

    /// The installed subsystem, or none.
    static AnimSystem* Current();

    const char* name() const override { return "anim"; }
    void AfterRoutines() override;

    /// The pool behind Tweens.
    TweenPool& tweens() { return tweens_; }

    /// Enabled animators register themselves (in OnEnable / OnDisable); advanced in that order.
    void AddAnimator(Animator* animator);
    void RemoveAnimator(Animator* animator);

  private:
    TweenPool tweens_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
