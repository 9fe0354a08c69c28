/*
 * Turns a move request into a start and an end vector, then applies the interpolated vector to the
 * subject at each step. Copies read the new subject's position and work out their target from the
 * model's type, axis and vectors. Stepping prefers the scene object over the managed object when
 * both are set.
 */
#include "framework/tween/VXMoveTween.h"

#include "engine/core/Transform.h"

namespace VX {

VXMoveTween::VXMoveTween() = default;

engine::Vector3 VXMoveTween::GetEndVector(engine::Vector3 originalPosition, engine::Vector3 modVector,
                                          Type type, Axis axis) {
    switch (type) {
        case Type::To:
            return modVector;
        case Type::By:
            return originalPosition + modVector;
        case Type::SingleTo: {
            // Starting from the original position keeps the other coordinates: (1, 2, 3) with
            // modVector (9, 9, 9) on Y gives (1, 9, 3).
            engine::Vector3 end = originalPosition;
            if (axis == Axis::X) end.x = modVector.x;
            if (axis == Axis::Y) end.y = modVector.y;
            if (axis == Axis::Z) end.z = modVector.z;
            return end;
        }
    }
    return engine::Vector3(0.f);
}

// For a model that went from (0, 0, 0) to (5, 0, 0), a subject at (2, 0, 0) ends at (7, 0, 0) with
// By but (5, 0, 0) with To.
engine::Vector3 VXMoveTween::CopyTargetFrom(engine::Vector3 start) const {
    // The model's offset only means "where to go" for By; To and SingleTo aim at its end position.
    return GetEndVector(start, type == Type::By ? modVector : endVector, type, axis);
}

std::shared_ptr<VXTween> VXMoveTween::CopyTo(VXObject* subject, std::shared_ptr<VXTween> tween) {
    auto copy = std::dynamic_pointer_cast<VXMoveTween>(tween);
    if (!copy) copy = std::make_shared<VXMoveTween>();
    VXTween::CopyTo(subject, copy);
    copy->axis = axis;
    // A null subject counts as standing at the origin.
    const engine::Vector3 start = subject ? subject->Position() : engine::Vector3(0.f);
    copy->SetTarget(start, CopyTargetFrom(start));
    return copy;
}

std::shared_ptr<VXTween> VXMoveTween::CopyTo(engine::SceneObject* subject, std::shared_ptr<VXTween> tween) {
    auto copy = std::dynamic_pointer_cast<VXMoveTween>(tween);
    if (!copy) copy = std::make_shared<VXMoveTween>();
    VXTween::CopyTo(subject, copy);
    copy->axis = axis;
    // Local position is read because OnProgress writes local position; a world position would be
    // wrong under a moved parent.
    const engine::Vector3 start = subject ? subject->transform()->localPosition() : engine::Vector3(0.f);
    copy->SetTarget(start, CopyTargetFrom(start));
    return copy;
}

void VXMoveTween::OnProgress(float progress) {
    // Must run first, since the code below reads the currentVector it leaves.
    VXV3Tween::OnProgress(progress);
    if (engine::SceneObject* s = sceneObject.get()) {
        s->transform()->setLocalPosition(currentVector);
    } else if (VXObject* o = vxObject.get()) {
        o->x(currentVector.x);
        o->y(currentVector.y);
        o->z(currentVector.z);
        // Projects once, after all three coordinates are in place, and only when the object does
        // not project by itself.
        if (!o->AutoProjection()) o->Project();
    }
}

}  // namespace VX
