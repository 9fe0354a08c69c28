/*
 * Keeps the ordered list of root objects that a scene owns. AddRoot and TakeRoot move ownership in
 * and out and keep the object's scene pointer in step with the list; neither runs hooks.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}

// Defined here because deleting the roots needs the complete SceneObject type, which the header
// only declares.
Scene::~Scene() = default;

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->scene_ = this;
    roots_.push_back(std::move(root));
    return raw;
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    return out;
}

int Scene::RootIndex(const SceneObject* root) const {
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i].get() == root) return static_cast<int>(i);
    }
    return -1;
}

void Scene::SetRootIndex(SceneObject* root, int index) {
    const int from = RootIndex(root);
    if (from < 0) return;
    auto r = std::move(roots_[from]);
    roots_.erase(roots_.begin() + from);
    // Clamped after the erase, so the index counts the other roots: moving A to 2 in A, B, C gives
    // B, C, A, and 9 gives the same.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(r));
}

}  // namespace engine
