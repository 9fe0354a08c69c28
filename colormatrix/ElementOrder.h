#pragma once
// The elements and plugins of a scene object in the order the colour-matrix component uses them.

#include <algorithm>
#include <vector>

#include "colormatrix/ColorMatrixElement.h"
#include "engine/core/SceneObject.h"

namespace CM {

/// The components of type T on `object` sorted by Index ascending (stable).
template <class T>
std::vector<T*> SortedByIndex(const engine::SceneObject* object) {
    std::vector<T*> list = object->GetComponents<T>();
    std::stable_sort(list.begin(), list.end(),
                     [](const T* a, const T* b) { return a->Index() < b->Index(); });
    return list;
}

/// The elements of `object` sorted by Index ascending (equal indices keep component order).
inline std::vector<ColorMatrixElement*> SortedElements(const engine::SceneObject* object) {
    return SortedByIndex<ColorMatrixElement>(object);
}

}  // namespace CM
