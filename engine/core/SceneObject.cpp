/*
 * Builds and reshapes the tree of scene objects. Each node owns its components and children
 * through unique_ptr, while the parent, scene and transform pointers are plain back pointers that
 * have to be kept in step with that ownership. A move takes the owning pointer out with Detach and
 * hands it to the new parent's list or to a scene's roots. Active state is cached per object:
 * RefreshActiveInHierarchy settles it for a subtree and then has the engine sync the affected
 * components, except on dormant objects. Searches go through the active scene before the
 * persistent one and return active objects only.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScratchStack.h"

namespace engine {

// The transform is placed at index 0, the slot ReplaceTransform overwrites. Its object is set
// directly here, so Engine::OnComponentAttached is not called for it, even on a live object.
SceneObject::SceneObject(std::string name, bool dormant) : name_(std::move(name)), dormant_(dormant) {
    auto t = std::make_unique<Transform>();
    t->object_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, then components (the transform last), so nothing outlives what it hangs on.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    // Dormancy is inherited, so a child made under a template or a half-loaded tree gets no attach
    // calls either.
    auto o = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), parent && parent->dormant_));
    SceneObject* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        raw->isTemplate_ = parent->isTemplate_;
        parent->children_.push_back(std::move(o));
        // Copying the parent's value is enough because a new object's own flag is true. A root
        // keeps the default, true.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        SceneManager::GetActiveScene()->AddRoot(std::move(o));
    }
    raw->transform_->MarkDirty();
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::CreateDormant(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), true));
}

// Objects made later with Create under any node of this tree inherit both flags from their parent.
void SceneObject::MarkTemplate() {
    ForEachInTree([](SceneObject* o) {
        o->isTemplate_ = true;
        o->dormant_ = true;
    });
}

// Only roots carry a scene pointer, so the answer is read at the top of the parent chain.
Scene* SceneObject::scene() const {
    const SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->scene_;
}

SceneObject* SceneObject::root() {
    SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

std::string SceneObject::path() const {
    std::string p;
    // Prepends while climbing: "/Play", then "/Main/Play", then "/Canvas/Main/Play".
    for (const SceneObject* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

SceneObject* SceneObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

// Follows the first child matching each name and does not go back to try a later sibling of the
// same name. An empty path gives this object.
SceneObject* SceneObject::FindByPath(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty() && o) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/Panel//Play" finds the same object as "Panel/Play".
        if (!part.empty()) o = o->FindChild(part);
        // Needed on the last part: npos + 1 wraps to 0, so nothing would be removed and the same
        // name would be looked up again below the match.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(o);
}

// An object counts as its own child here; SetParent relies on that to refuse moving an object
// under itself.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    raw->scene_ = nullptr;
    children_.push_back(std::move(child));
    // On a dormant child this only settles the flags; no component is synced until it is woken.
    raw->RefreshActiveInHierarchy(activeInHierarchy_);
    raw->transform_->MarkDirty();
    return raw;
}

int SceneObject::GetSiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i) {
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        }
        return -1;
    }
    return scene_ ? scene_->RootIndex(this) : 0;
}

// The index is the final position, counted with this object already taken out. Moving A to 2 in
// [A, B, C, D] leaves [B, C, D] and gives [B, C, A, D].
void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) {
        if (scene_) scene_->SetRootIndex(this, index);
        return;
    }
    auto& list = parent_->children_;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // Clamped after the erase, so a huge index such as the one from SetAsLastSibling becomes the
    // end of the shortened list.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

// Passes ownership to the caller, who must store the result or the object is destroyed. Gives null
// when neither a parent nor a scene holds it, as with a loose tree from CreateDormant, whose owner
// is outside the tree.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
        if (it == list.end()) return nullptr;
        auto self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return self;
    }
    if (scene_) return scene_->TakeRoot(this);
    return nullptr;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    // A null parent on an object without a scene is let through, so that a loose tree reaches the
    // warning below.
    if (newParent == parent_ && (newParent || scene_)) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Warning("SceneObject: cannot move '" + name_ + "' under its own descendant '" + newParent->name_ + "'");
        return;
    }
    if (newParent && newParent->dormant_ && !dormant_) {
        Log::Warning("SceneObject: cannot move the live object '" + name_ + "' into a template");
        return;
    }
    // Scene and world values are read before Detach, which cuts the parent chain they are computed
    // from.
    Scene* oldScene = scene();
    const Vector3 worldPos = transform_->position();
    const Quaternion worldRot = transform_->rotation();
    const Vector3 worldScale = transform_->lossyScale();

    std::unique_ptr<SceneObject> self = Detach();
    if (!self) {
        Log::Warning("SceneObject: '" + name_ + "' has no owner to move from");
        return;
    }
    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        // A child taken out of a tree that has no scene becomes a root of the active scene.
        Scene* target = oldScene ? oldScene : SceneManager::GetActiveScene();
        target->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_->setPosition(worldPos);
        transform_->setRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->transform_->lossyScale() : Vector3(1);
        Vector3 local = worldScale;
        // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
        // becomes local 3. An axis where the parent's scale is 0 cannot be divided and takes the
        // world value.
        for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : worldScale[i];
        transform_->setLocalScale(local);
    }
    // Without worldPositionStays no setter has run, so this is what discards the world matrices
    // cached under the old parent.
    transform_->MarkDirty();
    RefreshActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
    ForEachInTree([](SceneObject* o) {
        // Walks by index because a hook may add components and move the list.
        for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnTransformParentChanged();
    });
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent the combined flag stays false, so only the own flag changes and no
    // component is synced.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {
// The components whose object changed state, waiting for their hooks (see ScratchStretch).
std::vector<Ref<Component>>& PendingHooks() {
    static std::vector<Ref<Component>> pending;
    return pending;
}
}  // namespace

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    std::vector<Ref<Component>>& pending = PendingHooks();
    const ScratchStretch mine(pending);
    // First settle every flag of the subtree, then tell the components, so hooks see a consistent tree.
    auto settle = [&](SceneObject* o, bool pActive, auto& self) -> void {
        const bool a = pActive && o->activeSelf_;
        // Only objects whose combined flag flips queue their components. When a parent is switched
        // off, a child that was already off by itself is not queued again.
        if (a != o->activeInHierarchy_) {
            o->activeInHierarchy_ = a;
            for (const auto& c : o->components_) pending.emplace_back(c.get());
        }
        for (const auto& child : o->children_) self(child.get(), a, self);
    };
    settle(this, parentActive, settle);
    // The stretch's destructor still removes the entries queued above.
    if (dormant_) return;
    // Hooks may switch other objects: they append after our stretch (and may move the list).
    const size_t end = pending.size();
    // With three entries at 0 to 2, a hook that switches an object with two components queues them
    // at 3 and 4; the nested call handles and removes those, and this loop goes on at 1.
    for (size_t i = mine.from(); i < end; ++i) {
        if (Component* p = pending[i].get()) Engine::SyncEnabledState(p);
    }
}

Transform* SceneObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    if (!t) return transform_;
    Transform* raw = t.get();
    raw->CopyLocalFrom(*transform_);
    raw->object_ = this;
    // Destroys the old transform, so its values must be copied first, and pointers kept to it are
    // dangling from here on.
    components_[0] = std::move(t);
    transform_ = raw;
    if (!dormant_) Engine::OnComponentAttached(raw);
    return raw;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // The cast catches derived kinds too. A refused component is destroyed on return, since this
    // call owns it.
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Warning("SceneObject: '" + name_ + "' already has a transform; use UseTransform to change its kind");
        return nullptr;
    }
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    if (!dormant_) Engine::OnComponentAttached(raw);
    return raw;
}

void SceneObject::DontDestroyOnLoad() {
    SceneObject* r = root();
    Scene* persistent = SceneManager::PersistentScene();
    // A root without a scene is left where it is, because there is no scene to take it from.
    if (r->scene_ == persistent || !r->scene_) return;
    persistent->AddRoot(r->scene_->TakeRoot(r));
}

namespace {
template <class F>
SceneObject* FindInScenes(F&& match) {
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        for (size_t i = 0; i < s->rootObjects().size(); ++i) {
            SceneObject* found = nullptr;
            s->rootObjects()[i]->ForEachInTree([&](SceneObject* o) {
                // The walk cannot be stopped early, so the test on found keeps the first match in
                // depth-first order.
                if (!found && o->activeInHierarchy() && match(o)) found = o;
            });
            if (found) return found;
        }
    }
    return nullptr;
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) {
        return FindInScenes([&](SceneObject* o) { return o->name() == nameOrPath; });
    }
    // The text contains a '/', so it is not empty and front() is valid. "/Canvas" then matches
    // roots only, whereas "Canvas" without a slash matches at any depth.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const size_t slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        for (const auto& r : s->rootObjects()) {
            if (r->name() != rootName) continue;
            SceneObject* o = rest.empty() ? r.get() : r->FindByPath(rest);
            // A root that lacks the path, or whose match is inactive, does not end the search;
            // later roots of the same name are tried.
            if (o && o->activeInHierarchy()) return o;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return FindInScenes([&](SceneObject* o) { return o->tag() == tag; });
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        for (size_t i = 0; i < s->rootObjects().size(); ++i) {
            s->rootObjects()[i]->ForEachInTree([&](SceneObject* o) {
                if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
            });
        }
    }
    return out;
}

}  // namespace engine
