/*
 * Derives world placement from local position, rotation and scale. A change marks the transform
 * and its whole subtree dirty, and the world matrix is rebuilt only when next asked for, climbing
 * to the parents as needed. World setters convert into the parent's space and go through the local
 * setters, so the finite checks cover them too.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
uint64_t globalVersion = 0;  // one counter for every change, so a transform's version is ever-increasing
}

void Transform::MarkDirty() {
    // Descendants are marked too, so each transform's own version covers its ancestors' changes.
    version_ = ++globalVersion;
    dirty_ = true;
    SceneObject* o = sceneObject();
    if (!o) return;
    // Goes on even where a child is already dirty, because its version must still advance.
    for (const auto& child : o->children()) child->transform()->MarkDirty();
}

void Transform::setLocalPosition(Vector3 p) {
    if (!IsFinite(p)) {
        Log::Warning("Transform: ignored a position that is not a finite number on '" + name() + "'");
        return;
    }
    localPosition_ = p;
    MarkDirty();
}

void Transform::setLocalRotation(Quaternion q) {
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) {
        Log::Warning("Transform: ignored a rotation that is not a finite number on '" + name() + "'");
        return;
    }
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::setLocalScale(Vector3 s) {
    if (!IsFinite(s)) {
        Log::Warning("Transform: ignored a scale that is not a finite number on '" + name() + "'");
        return;
    }
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Applied right to left: scale, rotation, translation. With scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        Matrix4x4 local = glm::translate(Matrix4x4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4x4(1.f), localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

// The fourth column of the matrix holds the translation.
Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::setPosition(Vector3 world) {
    Transform* p = parent();
    // Under a parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local (2, 0, 0).
    setLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion world) {
    Transform* p = parent();
    // Undoes rotation(), which puts the parent's rotation on the left; the order matters because
    // quaternion products do not commute.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

// Multiplies per axis and ignores rotation, so it is only approximate below a rotated child of an
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.f));
}

Transform* Transform::parent() const {
    SceneObject* o = sceneObject();
    return o && o->parent() ? o->parent()->transform() : nullptr;
}

Transform* Transform::GetChild(size_t index) const {
    // Unlike parent(), this needs the transform to be attached to an object.
    SceneObject* c = sceneObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}

size_t Transform::childCount() const { return sceneObject()->childCount(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    sceneObject()->SetParent(parent ? parent->sceneObject() : nullptr, worldPositionStays);
}

uint64_t Transform::version() const { return version_; }

// Writes the fields directly and marks once, where the three setters would walk the subtree three
// times.
void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    MarkDirty();
}

}  // namespace engine
