#pragma once
// Moves its subject: a managed object's own coordinates (projected to its scene object) or a scene
// object's local position.

#include <memory>

#include "engine/core/Math.h"
#include "framework/tween/VXV3Tween.h"

namespace VX {

/// Made by VXTween::MoveTo, MoveBy, MoveXBy, MoveYBy, MoveXTo, MoveYTo.
class VXMoveTween : public VXV3Tween {
  public:
    /// The construction defaults of VXTween until a factory or a copy sets them.
    VXMoveTween();
    using VXTween::CopyTo;

    /// To: modVector. By: originalPosition + modVector. SingleTo: originalPosition with the axis'
    /// coordinate taken from modVector (Scale replaces nothing). Any other type: (0, 0, 0).
    static engine::Vector3 GetEndVector(engine::Vector3 originalPosition, engine::Vector3 modVector,
                                        Type type, Axis axis);

    /// A move tween for the new subject, from its own position. By keeps the model's offset; To and
    /// SingleTo go to the model's end position (on the axis, for SingleTo).
    std::shared_ptr<VXTween> CopyTo(VXObject* vxObject, std::shared_ptr<VXTween> tween = nullptr) override;
    std::shared_ptr<VXTween> CopyTo(engine::SceneObject* sceneObject,
                                    std::shared_ptr<VXTween> tween = nullptr) override;

  protected:
    /// The vector step, then the subject moves to currentVector.
    void OnProgress(float progress) override;

  private:
    engine::Vector3 CopyTargetFrom(engine::Vector3 start) const;
};

}  // namespace VX
