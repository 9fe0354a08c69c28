#pragma once
// Makes one coordinate (or the uniform scale) of its subject swing around its resting value with
// a sine whose magnitude decays every step; it ends by itself, at the resting value.

#include <memory>

#include "framework/tween/VXTween.h"

namespace VX {

/// Made by VXTween::Shake. The decay applies per step (per frame), the phase per second of the
/// tween's time space; with magnitude 10 and decay 0.9 it ends on its 44th step at any frame rate.
class VXShakeTween : public VXTween {
  public:
    /// The construction defaults of VXTween until a factory or a copy sets them.
    VXShakeTween();
    using VXTween::CopyTo;

    /// The starting magnitude, and the magnitude of the last step.
    float magnitudeMax = 0.f;
    float magnitudeNow = 0.f;
    /// Phase, radians.
    float shakeProgress = 0.f;
    /// Radians per second of the tween's time space.
    float shakeFrequency = 0.f;
    /// Factor per step.
    float shakeDecay = 0.f;
    /// The resting value.
    float shakeAnchor = 0.f;
    /// The value applied by the last step.
    float currentShakeValue = 0.f;
    /// The coordinate (or the scale) that swings.
    Axis shakeAxis = Axis::Y;

    /// Sets the axis, the magnitude (now and at most), the phase 0, the frequency and the decay.
    void SetShake(float magnitude, float frequency, float decay, Axis axis);

    /// The full magnitude, the base reset, then the anchor from the subject's current value on the
    /// axis (0 without a subject).
    void Reset() override;

    /// A shake of the model's settings on the new managed object, anchored at its value.
    std::shared_ptr<VXTween> CopyTo(VXObject* vxObject, std::shared_ptr<VXTween> tween = nullptr) override;

  protected:
    /// Decays, advances the phase, applies anchor + sin(phase) × magnitude, reports, and ends once
    /// the magnitude has gone below 0.1.
    void OnProgress(float progress) override;
};

}  // namespace VX
