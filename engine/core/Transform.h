#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are computed
// from the parent chain and cached until something above changes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    // ---- Local values (relative to the parent) ----
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    /// Euler angles in degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(QuaternionFromEuler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    // ---- World values ----
    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    /// World Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
    void setEulerAngles(Vector3 degrees) { setRotation(QuaternionFromEuler(degrees)); }
    /// World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;

    /// Local-to-world matrix.
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

    /// Moves by `delta` in world space.
    void Translate(Vector3 delta) { setPosition(position() + delta); }
    /// Rotates by Euler angles in degrees, in local space.
    void Rotate(Vector3 degrees) { setLocalRotation(localRotation_ * QuaternionFromEuler(degrees)); }

    /// Parent's transform, or none.
    Transform* parent() const;
    Transform* GetChild(size_t index) const;
    size_t childCount() const;
    /// Same as sceneObject()->SetParent(parent ? parent->sceneObject() : nullptr, worldPositionStays).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    /// Counts every change of this transform or an ancestor (renderers and colliders compare it).
    uint64_t version() const;

    /// Copies the local values of another transform (used when a kind of transform replaces another).
    void CopyLocalFrom(const Transform& other);

    bool wantsFrameHooks() const override { return false; }

    /// Marks the cached world values of this transform and its descendants stale (the hierarchy
    /// calls it when the parent changes).
    void MarkDirty();

private:
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_{1.f};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
};

}  // namespace engine
