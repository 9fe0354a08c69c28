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
class TimerPair {
public:
    /// Owner used by removal by object; may be empty.
    engine::Ref<engine::SceneObject> originObject;
    /// The callback; also the registration's key.
    VoidDelegate timeDelegate;
    /// The space whose DeltaTime and pause apply.
    TimeSpace* timeSpace = nullptr;
    /// Firings after which the timer removes itself; 0 or negative means never.
    int32_t maxRepeatCount = 0;
    /// Firings so far.
    int32_t currentRepeatCount = 0;
    /// Seconds of its time space between firings.
    float maxGapInSeconds = 1.f;
    /// Seconds accumulated toward the next firing.
    float currentGapInSeconds = 0.f;
    /// The gap is exactly 0: fires every pass.
    bool isFrameUpdate = false;
    /// False once removed.
    bool isActive = false;
    /// Keeps the callback's receiver alive while the record exists (tweens, sequencers and loaders
    /// that nobody else holds); empty for ordinary registrations.
    std::shared_ptr<const void> keepAlive;

    /// The field setting of a registration: restarts the timer from zero with these settings.
    void Initialize(TimeSpace* space, VoidDelegate callback, engine::SceneObject* origin, float gapInSeconds,
                    int32_t repeatCount);

    /// One pass: skipped while inactive or paused; a frame timer fires; otherwise the gap
    /// accumulates and, once reached, the timer fires (the excess is dropped) and counts.
    void Update() {
        if (!isActive || timeSpace->IsPaused) return;
        if (isFrameUpdate) {
            timeDelegate();
            return;
        }
        currentGapInSeconds += timeSpace->DeltaTime;
        if (currentGapInSeconds < maxGapInSeconds) return;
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
