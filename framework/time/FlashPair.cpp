/*
 * Runs one flash as a two-state toggle. Initialize arms the record, each Flash call switches
 * phase, and removal goes through VXTime with flashOn as the key.
 */
#include "framework/time/FlashPair.h"

#include <utility>

#include "framework/time/VXTime.h"

namespace VX {

void FlashPair::Initialize(TimeSpace* space, VoidDelegate on, VoidDelegate off, engine::SceneObject* origin,
                           float gap, int32_t times, VoidDelegate complete) {
    timeSpace = space;
    originObject = origin;
    flashOn = std::move(on);
    flashOff = std::move(off);
    onComplete = std::move(complete);
    timesToFlash = times;
    timesFlashed = 0;
    maxGapInSeconds = gap;
    hasFlashedOn = false;
    isActive = true;
}

void FlashPair::Flash() {
    if (!hasFlashedOn) {
        flashOn();
        hasFlashedOn = true;
        timesFlashed += 1;
        return;
    }
    flashOff();
    hasFlashedOn = false;
    // The count rises when a phase turns on and is tested when it turns off. With timesToFlash 2,
    // the first off compares 1 and goes on; the second compares 2 and completes. Counting starts
    // at 1, so zero or a negative number does not match.
    if (timesFlashed == timesToFlash) {
        onComplete();
        // onComplete may already have removed this flash, so the flag is read again after it.
        if (isActive) VXTime::RemoveFlashDirect(flashOn);
    }
}

void FlashPair::FlashOff() {
    flashOff();
}

bool FlashPair::CheckAndRemove(const engine::SceneObject* referenceObject) {
    if (!isActive) return false;
    // A null object becomes a default handle, which selects records whose origin has that same
    // handle.
    const engine::Handle wanted = referenceObject ? referenceObject->handle() : engine::Handle{};
    if (originObject.handle() != wanted) return false;
    VXTime::RemoveFlashDirect(flashOn);
    return true;
}

bool FlashPair::CheckAndRemoveIfTimeSpace(const TimeSpace* space) {
    if (!isActive || timeSpace != space) return false;
    VXTime::RemoveFlashDirect(flashOn);
    return true;
}

}  // namespace VX
