/*
 * Start prepares the threshold, factor and filtered value that Update then relies on. Each update
 * moves the filtered value towards the reading and measures what is left.
 */
#include "game/drink/ShakeRefill.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/drink/Menus.h"

namespace game {

void ShakeRefill::Reflect(engine::TypeBuilder<ShakeRefill>& t) {
    t.Field("accelerometerUpdateInterval", &ShakeRefill::accelerometerUpdateInterval)
        .Field("lowPassKernelWidthInSeconds", &ShakeRefill::lowPassKernelWidthInSeconds)
        .Field("shakeDetectionThreshold", &ShakeRefill::shakeDetectionThreshold)
        .Field("lowPassFilterFactor", &ShakeRefill::lowPassFilterFactor)
        .Field("lowPassValue", &ShakeRefill::lowPassValue);
}

void ShakeRefill::Start() {
    // Squared once so that Update can compare it with a squared length: 2 becomes 4.
    shakeDetectionThreshold *= shakeDetectionThreshold;
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
    lowPassValue = engine::Input::acceleration();
}

void ShakeRefill::Update() {
    const engine::Vector3 a = engine::Input::acceleration();
    // A zero kernel width in the data gives an infinite or undefined factor: follow the reading.
    const float k = std::isnan(lowPassFilterFactor) ? 1.f : std::clamp(lowPassFilterFactor, 0.f, 1.f);
    // The filter moves first, so the change is already reduced: with a factor of 1/60, a jump of 2
    // leaves about 1.97, just under a threshold of 2.
    lowPassValue += (a - lowPassValue) * k;
    const engine::Vector3 change = a - lowPassValue;
    if (glm::dot(change, change) >= shakeDetectionThreshold) {
        if (Menus* menus = Menus::Instance.get()) menus->Refill();
    }
}

}  // namespace game
