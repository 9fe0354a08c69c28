#pragma once
// Refills a finished glass when the phone is shaken: the acceleration is low-pass filtered, and a
// change against the filtered value of at least the threshold counts as a shake.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShakeRefill : public engine::Component {
  public:
    /// Assumed sampling interval (1/60 s).
    float accelerometerUpdateInterval = 1.f / 60.f;
    /// Time constant of the low-pass filter.
    float lowPassKernelWidthInSeconds = 1.f;
    /// Acceleration change (g) that counts as a shake; squared before the first frame.
    float shakeDetectionThreshold = 2.f;
    /// accelerometerUpdateInterval / lowPassKernelWidthInSeconds (set before the first frame).
    float lowPassFilterFactor = 0;
    /// The filtered acceleration.
    engine::Vector3 lowPassValue{0, 0, 0};

    /// Squares the threshold, computes the filter factor, starts the filter at the current reading.
    void Start() override;
    /// Filters the reading; a shake asks the add-in panel to refill.
    void Update() override;

    static void Reflect(engine::TypeBuilder<ShakeRefill>& t);
};

}  // namespace game
