#pragma once
// Fades its subject's colour: a managed object's Color, or the colour of a scene object's drawable.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/tween/VXTween.h"

namespace VX {

/// Made by VXTween::ColorTo. The interpolation is clamped to the two colours.
class VXColorTween : public VXTween {
  public:
    /// The construction defaults of VXTween until a factory or a copy sets them.
    VXColorTween();
    using VXTween::CopyTo;

    /// The colours faded from and to.
    engine::Color startColor{1.f, 1.f, 1.f, 1.f};
    engine::Color endColor{1.f, 1.f, 1.f, 1.f};
    /// The drawable of a scene-object subject, or none (a scene object without one gets no colour).
    engine::Ref<engine::Component> proxyGraphic;

    /// Sets endColor.
    void SetColor(engine::Color color);

    /// A colour tween onto the new managed object that fades from the model's start colour to its
    /// end colour.
    std::shared_ptr<VXTween> CopyTo(VXObject* vxObject, std::shared_ptr<VXTween> tween = nullptr) override;

  protected:
    /// The base calibration; then startColor from the subject (its drawable for a scene object).
    void Calibrate() override;
    /// onProgress, then the subject's colour = lerp(startColor, endColor, clamp(progress, 0, 1)).
    void OnProgress(float progress) override;
};

}  // namespace VX
