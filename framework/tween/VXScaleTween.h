#pragma once
// Scales its subject uniformly: a managed object's Scale or a scene object's local scale.

#include <memory>

#include "framework/tween/VXTween.h"

namespace VX {

/// Made by VXTween::ScaleTo. Not clamped: back and elastic curves overshoot the target.
class VXScaleTween : public VXTween {
  public:
    /// The construction defaults of VXTween until a factory or a copy sets them.
    VXScaleTween();
    using VXTween::CopyTo;

    /// The scale when the target was set.
    float startScale = 1.f;
    /// scaleTarget − startScale.
    float scaleFactor = 0.f;
    /// The scale to reach.
    float scaleTarget = 1.f;

    /// scaleTarget = endScale; the start is the subject's scale now (a scene object's local scale
    /// x; unchanged without a subject).
    void SetScaleTarget(float endScale);

    /// A scale tween to the model's target, starting from the new subject's scale.
    std::shared_ptr<VXTween> CopyTo(VXObject* vxObject, std::shared_ptr<VXTween> tween = nullptr) override;
    std::shared_ptr<VXTween> CopyTo(engine::SceneObject* sceneObject,
                                    std::shared_ptr<VXTween> tween = nullptr) override;

  protected:
    /// onProgress, then the subject's scale = startScale + scaleFactor × progress.
    void OnProgress(float progress) override;
};

}  // namespace VX
