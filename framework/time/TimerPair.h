#pragma once
// One registered timer of the timer service: a callback run every N seconds of its time space, a
// given number of times or until removed, or every frame when the gap is zero.

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/core/Delegate.h"
#include "framework/time/TimeSpace.h"

namespace VX {

/// A record owned by the timer service. Once removed it is inactive, skipped by the pass and never
/// fires again; it leaves the service's list at the next rebuild.
///
/// The fields the per-frame pass reads come first and, with the callback's receiver and
/// operation, fill the record's first cache line.
class alignas(64) TimerPair {
  public:
    /// The space whose DeltaTime and pause apply; once removed, the always-paused RemovedSpace.
    TimeSpace* timeSpace = &RemovedSpace();
    /// Seconds of its time space between firings.
    float maxGapInSeconds = 1.f;
    /// Seconds accumulated toward the next firing.
    float currentGapInSeconds = 0.f;
    /// The gap is exactly 0: fires every pass.
    bool isFrameUpdate = false;
    /// False once removed (set through Deactivate).
    bool isActive = false;
    /// The callback; also the registration's key.
    VoidDelegate timeDelegate;
    /// Owner used by removal by object; may be empty.
    engine::Ref<engine::SceneObject> originObject;
    /// Firings after which the timer removes itself; 0 or negative means never.
    int32_t maxRepeatCount = 0;
    /// Firings so far.
    int32_t currentRepeatCount = 0;
    /// Keeps the callback's receiver alive while the record exists (tweens, sequencers and loaders
    /// that nobody else holds); empty for ordinary registrations.
    std::shared_ptr<const void> keepAlive;

    /// The field setting of a registration: restarts the timer from zero with these settings.
    void Initialize(TimeSpace* space, VoidDelegate callback, engine::SceneObject* origin, float gapInSeconds,
                    int32_t repeatCount);

    /// Marks the record removed: inactive, and on the always-paused space, so that the pass skips
    /// it with the one test it makes for a paused space.
    void Deactivate() {
        isActive = false;
        timeSpace = &RemovedSpace();
    }
    /// The space of removed records: paused for good.
    static TimeSpace& RemovedSpace() {
        static TimeSpace removed{1.f, 1.f, 2.f, true, 0.f};
        return removed;
    }

    /// One pass: skipped while inactive or paused (an inactive record is on the paused
    /// RemovedSpace); a frame timer fires; otherwise the gap accumulates and, once reached, the
    /// timer fires (the excess is dropped) and counts.
    void Update() {
        if (timeSpace->IsPaused) return;
        if (isFrameUpdate) {
            timeDelegate();
            return;
        }
        currentGapInSeconds += timeSpace->DeltaTime;
        if (!(currentGapInSeconds >= maxGapInSeconds)) return;  // (a time that is not a number never arrives)
        Fire();
    }

    /// Removes the registration when it is active and its origin is `referenceObject` (compared
    /// by identity; none matches records without an origin). Returns whether it did.
    bool CheckAndRemove(const engine::SceneObject* referenceObject);
    /// Removes the registration when it is active and belongs to `space`. Returns whether it did.
    bool CheckAndRemoveIfTimeSpace(const TimeSpace* space);

  private:
    void Fire();
};

}  // namespace VX
