#pragma once
// Finding components anywhere in the loaded scenes (the active scene, then the persistent one),
// in hierarchy order.

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Every component of type T in the loaded scenes; inactive objects only with `includeInactive`.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        for (size_t i = 0; i < s->rootObjects().size(); ++i) {
            auto found = s->rootObjects()[i]->template GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    }
    return out;
}

/// The first component of type T in the loaded scenes, or none.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        for (size_t i = 0; i < s->rootObjects().size(); ++i) {
            if (T* t = s->rootObjects()[i]->template GetComponentInChildren<T>(includeInactive)) return t;
        }
    }
    return nullptr;
}

}  // namespace engine
