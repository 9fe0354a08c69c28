#pragma once
// One time space of the timer service: a speed factor that eases toward a target, a pause switch,
// and this frame's scaled time step.

namespace VX {

/// Owned by the timer service and never replaced while it lives; callers may keep it and read
/// DeltaTime and IsPaused.
class TimeSpace {
  public:
    /// Speed factor in force this frame.
    float currentScale = 1.f;
    /// Speed factor that currentScale eases toward.
    float targetScale = 1.f;
    /// Easing rate per second.
    float scaleChangeFactor = 2.f;
    /// Timers and flashes of this space do not advance while set (DeltaTime still does).
    bool IsPaused = false;
    /// This frame's scaled time step: currentScale × the frame's time step.
    float DeltaTime = 0.f;

    /// The per-frame step on the engine's frame time: eases currentScale (snapping once within
    /// 0.01 of the target), then sets DeltaTime. Runs whether or not the space is paused.
    void Update();
    /// The same with an explicit frame step.
    void Update(float frameStep);
    /// Sets the target scale and the easing rate.
    void SetTimeScaleTarget(float targetScale, float scaleChangeFactor);
    /// Sets / clears IsPaused.
    void Pause();
    void Resume();
};

}  // namespace VX
