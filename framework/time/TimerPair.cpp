/*
 * Sets up a timer record, counts its timed firings, and removes it from the service by its
 * callback once the count is reached or its origin or space matches.
 */
#include "framework/time/TimerPair.h"

#include <utility>

#include "framework/time/VXTime.h"

namespace VX {

void TimerPair::Initialize(TimeSpace* space, VoidDelegate callback, engine::SceneObject* origin,
                           float gapInSeconds, int32_t repeatCount) {
    maxGapInSeconds = gapInSeconds;
    originObject = origin;
    timeDelegate = std::move(callback);
    timeSpace = space;
    maxRepeatCount = repeatCount;
    isActive = true;
    currentRepeatCount = 0;
    currentGapInSeconds = 0.f;
    isFrameUpdate = gapInSeconds == 0.f;
}

void TimerPair::Fire() {
    timeDelegate();
    // Read after the callback: a renewal from inside it counts this firing as its first.
    currentGapInSeconds = 0.f;
    // Renewed inside its callback with a count of 3, the timer stands at 1 here, leaving two more
    // firings.
    currentRepeatCount += 1;
    // Without the isActive test, a timer whose callback removed and re-registered it could erase
    // the new registration under the same key.
    if (currentRepeatCount == maxRepeatCount && isActive) VXTime::RemoveTimerDirect(timeDelegate);
}

bool TimerPair::CheckAndRemove(const engine::SceneObject* referenceObject) {
    if (!isActive) return false;
    const engine::Handle wanted = referenceObject ? referenceObject->handle() : engine::Handle{};
    if (originObject.handle() != wanted) return false;
    VXTime::RemoveTimerDirect(timeDelegate);
    return true;
}

bool TimerPair::CheckAndRemoveIfTimeSpace(const TimeSpace* space) {
    if (!isActive || timeSpace != space) return false;  // (an inactive record's space is RemovedSpace)
    VXTime::RemoveTimerDirect(timeDelegate);
    return true;
}

}  // namespace VX
