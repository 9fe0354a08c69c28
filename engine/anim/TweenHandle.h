#pragma once
// A weak name for a running tween: cheap to copy and store (a component keeps one to stop its
// animation later). Once the tween has ended, was killed, or its target was destroyed, the handle
// reads as dead and every operation on it does nothing; a dead handle never names a later tween.

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"

namespace engine {

class TweenPool;

class TweenHandle {
  public:
    /// A handle that names no tween (dead).
    TweenHandle() = default;

    /// Whether the tween is still running or waiting (not ended, not killed, target not destroyed).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;

    // ---- Settings: chain them right after starting the tween. Each returns this handle. ----

    /// The curve; `overshoot` shapes the Back curves (default 1.70158). Default: kDefaultEase
    /// (OutQuad) for moves, Linear for shakes.
    TweenHandle SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    /// Plays `loops` times in all (kEndlessLoops, −1: for ever; 0 counts as 1).
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// The end given is a change added to the start value captured when the tween starts.
    /// Takes effect only before the tween has started (its first frame after any delay).
    TweenHandle SetRelative(bool relative = true) const;
    /// Seconds to wait before the first loop (on the tween's own clock). Only before it starts.
    TweenHandle SetDelay(float seconds) const;
    /// Runs on unscaled time (ignores Time::timeScale) when true; on scaled time by default.
    TweenHandle SetUpdate(bool unscaledTime) const;
    /// Called once when the last loop ends, or on Kill(true); never for a plain Kill or a destroyed
    /// target. The tween already reads as dead inside it. It may start and kill tweens (this one
    /// included) and destroy objects; tweens started inside it first advance in the next frame.
    TweenHandle OnComplete(std::function<void()> callback) const;
    /// Called after every change of the value (each frame while running). Same freedom as OnComplete.
    TweenHandle OnUpdate(std::function<void()> callback) const;

    // ---- Control ----

    /// Stops the tween. Without `complete` the value stays where it is and OnComplete is not
    /// called; with it the value jumps to where the last loop ends (an endless tween: the end of
    /// the current loop) and OnComplete runs once.
    void Kill(bool complete = false) const;
    /// Holds the tween where it is (its delay and loops too) until Play.
    void Pause() const;
    void Play() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

  private:
    friend class TweenPool;
    TweenHandle(uint32_t index, uint32_t generation, uint32_t pool)
        : index_(index), generation_(generation), pool_(pool) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 never names a tween
    uint32_t pool_ = 0;        // which pool (a new one after each process reset)
};

}  // namespace engine
