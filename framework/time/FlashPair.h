#pragma once
// One registered flash of the timer service: an on-callback and an off-callback that alternate
// every N seconds for a number of on-phases, then an optional completion callback.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/core/Delegate.h"
#include "framework/time/TimeSpace.h"

namespace VX {

/// A record owned by the timer service, keyed by its on-callback. With n on-phases and gap g the
/// phases are on at 0, off at g, on at 2g …; the last off-phase begins at (2n − 1)·g, when
/// onComplete runs, followed by one more flashOff as the record removes itself.
class FlashPair {
  public:
    /// The space whose DeltaTime and pause apply.
    TimeSpace* timeSpace = nullptr;
    /// Owner used by removal by object; may be empty.
    engine::Ref<engine::SceneObject> originObject;
    /// Turns the thing on; also the key.
    VoidDelegate flashOn;
    /// Turns it off.
    VoidDelegate flashOff;
    /// Optional; run once after the last off-phase begins.
    VoidDelegate onComplete;
    /// Number of on-phases; 0 or negative means endless.
    int32_t timesToFlash = 0;
    /// On-phases begun so far.
    int32_t timesFlashed = 0;
    /// Seconds of each on-phase and each off-phase.
    float maxGapInSeconds = 1.f;
    /// Seconds accumulated toward the next toggle.
    float currentGapInSeconds = 0.f;
    /// In an on-phase.
    bool hasFlashedOn = false;
    /// False once removed.
    bool isActive = false;

    /// The field setting of a registration. The accumulated time is kept (0 for a new record).
    void Initialize(TimeSpace* space, VoidDelegate on, VoidDelegate off, engine::SceneObject* origin,
                    float gap, int32_t times, VoidDelegate complete);

    /// One pass: skipped while inactive or paused; toggles once the gap is reached (and restarts it).
    void Update() {
        if (!isActive || timeSpace->IsPaused) return;
        currentGapInSeconds += timeSpace->DeltaTime;
        if (currentGapInSeconds >= maxGapInSeconds) {
            currentGapInSeconds = 0.f;
            Flash();
        }
    }

    /// One toggle: an off-phase turns on (and counts); an on-phase turns off and, after the last
    /// one, runs onComplete and removes the flash.
    void Flash();
    /// Runs flashOff.
    void FlashOff();

    /// As for timers: removes when active and its origin is `referenceObject` / its space is `space`.
    bool CheckAndRemove(const engine::SceneObject* referenceObject);
    bool CheckAndRemoveIfTimeSpace(const TimeSpace* space);
};

}  // namespace VX
