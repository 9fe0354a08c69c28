#pragma once
// Copies of object trees (templates or live objects) with every registered field of every
// component. References that point inside the copied tree point at the copy's objects; others stay.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// A live copy of `original` under `parent` (none: a root of the active scene), keeping the
/// original's local position, rotation and scale. The copy's components get Awake and OnEnable
/// after the whole copy is made (if it is active). Returns none if `original` is none.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
/// The same, placed at a world position and rotation.
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
/// Copies the object of `component`; returns the copy's component in the same position.
template <class T>
T* Instantiate(const T* component, SceneObject* parent = nullptr);

/// A dormant copy, outside every scene (for loaders). Components of unregistered types are left out
/// with a log line.
std::unique_ptr<SceneObject> CloneDormant(const SceneObject& original);

}  // namespace engine

namespace engine {
template <class T>
T* Instantiate(const T* component, SceneObject* parent) {
    if (!component) return nullptr;
    const SceneObject* o = component->sceneObject();
    size_t index = 0;
    for (; index < o->components().size(); ++index) {
        if (o->components()[index].get() == component) break;
    }
    SceneObject* copy = Instantiate(o, parent);
    if (!copy) return nullptr;
    if (index < copy->components().size()) {
        if (T* t = dynamic_cast<T*>(copy->components()[index].get())) return t;
    }
    return copy->GetComponent<T>();
}
}  // namespace engine
