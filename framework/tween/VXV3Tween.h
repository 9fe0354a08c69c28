#pragma once
// A tween between two 3D vectors; the interpolation is clamped to the end points.

#include "engine/core/Math.h"
#include "framework/tween/VXTween.h"

namespace VX {

/// The base of the move tween.
class VXV3Tween : public VXTween {
  public:
    /// The construction defaults of VXTween until a factory or a copy sets them.
    VXV3Tween();
    /// Where the vector starts and ends.
    engine::Vector3 startVector{0.f};
    engine::Vector3 endVector{0.f};
    /// The vector of the last step.
    engine::Vector3 currentVector{0.f};
    /// endVector − startVector.
    engine::Vector3 modVector{0.f};

    /// Sets the start, the end and their difference.
    void SetTarget(engine::Vector3 startPosition, engine::Vector3 endPosition);

  protected:
    /// currentVector = start + (end − start) × clamp(progress, 0, 1); then onProgress with the
    /// unclamped progress (back and elastic curves never carry a position past its ends).
    void OnProgress(float progress) override;
};

}  // namespace VX
