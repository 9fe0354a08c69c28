#pragma once
// A node of a scene: a name, a tag, an active flag, a transform, components and children in sibling
// order. Owned by its parent, or by its scene when it is a root, or by the template catalogue.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class SceneObject final : public Object {
public:
    /// Creates a live object under `parent`, or as a root of the active scene. Returned pointer is
    /// owned by the tree; hold a Ref<SceneObject> to keep track of it across frames.
    static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);

    /// Creates a dormant object outside every scene, for loaders and templates: components added to
    /// it (or to its children) get no hooks until it is woken (Engine::Wake after attaching it).
    static std::unique_ptr<SceneObject> CreateDormant(std::string name);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// Tag; "Untagged" unless set.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    /// Own active flag, and whether it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; components get OnEnable/OnDisable (and Awake the first time).
    void SetActive(bool active);

    /// The transform (always the first component).
    Transform* transform() const { return transform_; }
    /// Replaces the transform by a derived kind (a RectTransform), keeping the local values.
    /// Only on a dormant object, or before any component other than the transform was added.
    template <class T>
    T* UseTransform();
    /// The same with a transform made elsewhere (the type registry's factories).
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);

    // ---- Hierarchy ----
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t index) const;
    /// The first direct child with that name, or none.
    SceneObject* FindChild(std::string_view name) const;
    /// A descendant by a path of names joined by '/' ("Panel/Play"), or none.
    SceneObject* FindByPath(std::string_view path) const;
    /// Moves this object under `newParent` (none: a root of its scene), as the last child.
    /// With `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    /// Takes a dormant tree (made with CreateDormant) as the last child. If this object is live,
    /// call Engine::Wake on the child afterwards.
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const SceneObject* ancestor) const;
    /// The root of this object's tree.
    SceneObject* root();
    /// Names from the scene root joined by '/', starting with '/' ("/Canvas/Main/Play").
    std::string path() const;

    /// The scene the object belongs to (none for dormant objects and templates).
    Scene* scene() const;
    /// Whether the object belongs to a template (a loaded tree that is only ever copied).
    bool isTemplate() const { return isTemplate_; }
    bool isDormant() const { return dormant_; }

    // ---- Components ----
    template <class T>
    T* AddComponent();
    /// Adds a component made elsewhere (the type registry's factories); returns it.
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// This object first, then descendants depth-first; inactive ones only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // ---- Finding ----
    /// An active object by name, or by a path from a scene root ("/Canvas/Main/Play" or "Canvas/Main").
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

    /// Visits this object and its descendants depth-first, parents before children.
    template <class F>
    void ForEachInTree(F&& visit);

    /// Marks this root object to survive scene loads (it moves to the persistent scene). Called on a
    /// child, the child's root moves.
    void DontDestroyOnLoad();

private:
    friend class Engine;
    friend struct EngineInternal;
    friend class Scene;
    friend class Transform;
    SceneObject(std::string name, bool dormant);
    void RefreshActiveInHierarchy(bool parentActive);
    void AttachComponent(Component* c);
    std::unique_ptr<SceneObject> Detach();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dormant_ = false;
    bool isTemplate_ = false;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;

public:
    /// Marks a dormant tree as a template (loaders of the template catalogue).
    void MarkTemplate();
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* SceneObject::UseTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (T* existing = dynamic_cast<T*>(transform_)) return existing;
    return static_cast<T*>(ReplaceTransform(std::make_unique<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (const auto& child : children_) {
        if (T* p = child->GetComponentInChildren<T>(includeInactive)) return p;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](const SceneObject* o, auto& self) -> void {
        if (!includeInactive && !o->activeInHierarchy_) return;
        for (const auto& c : o->components_) {
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        }
        for (const auto& child : o->children_) self(child.get(), self);
    };
    visit(this, visit);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (T* p = o->GetComponent<T>()) return p;
    }
    return nullptr;
}

template <class F>
void SceneObject::ForEachInTree(F&& visit) {
    visit(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit);
}

}  // namespace engine
