/*
 * Eases the space's speed toward its target once per frame and derives the scaled step that timers
 * accumulate; pausing only sets a flag.
 */
#include "framework/time/TimeSpace.h"

#include <cmath>

#include "engine/core/Time.h"

namespace VX {

void TimeSpace::Update() {
    Update(engine::Time::deltaTime());
}

void TimeSpace::Update(float frameStep) {
    if (currentScale != targetScale) {
        // No clamping: a large factor × step may overshoot, as the easing is written.
        if (std::fabs(targetScale - currentScale) < 0.01f) {
            currentScale = targetScale;
        } else {
            // From scale 1 to target 0 with factor 2, a 0.1 s step gives 0.8 here and a DeltaTime
            // of 0.08.
            currentScale += (targetScale - currentScale) * scaleChangeFactor * frameStep;
        }
    }
    DeltaTime = currentScale * frameStep;
}

void TimeSpace::SetTimeScaleTarget(float target, float changeFactor) {
    targetScale = target;
    scaleChangeFactor = changeFactor;
}

void TimeSpace::Pause() {
    IsPaused = true;
}
void TimeSpace::Resume() {
    IsPaused = false;
}

}  // namespace VX
