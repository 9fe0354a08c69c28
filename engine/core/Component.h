#pragma once
// The base of every behaviour attached to a scene object.
//
// Lifecycle, in the order the engine calls the hooks (see Engine.h for the frame):
//   Awake       once, when the component first exists in an active hierarchy (for a loaded scene or a
//               copied template: after every field and reference of the whole tree is set)
//   OnEnable    each time it becomes enabled and active in the hierarchy (right after Awake the first time)
//   Start       once, at the start of the first frame after it was enabled (never in the frame it was made)
//   FixedUpdate every fixed step;  then the physics step and the trigger hooks
//   Update      every frame, in creation order;  then routines;  LateUpdate after them
//   OnDisable   each time it stops being enabled and active; also before OnDestroy
//   OnDestroy   once, at the end of the frame in which it (or its object) was destroyed; children first
//
// Hooks may create, destroy, enable and disable objects and components. Objects created inside a hook
// get their own Awake and OnEnable at once, but their first Start and Update only in the next frame.
// Destroy takes effect at the end of the frame: until then the object is still reachable.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The scene object that owns this component (never none while the component lives).
    SceneObject* sceneObject() const { return object_; }
    /// The owner's transform.
    Transform* transform() const;
    /// The owner's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// A disabled component gets no Start, Update, FixedUpdate or LateUpdate.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Components of the owner (see SceneObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine owned by this component; it runs at once until its first wait.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // ---- Lifecycle hooks (called by the engine; see the order above) ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Trigger contacts of a collider on this object with `other` (called after the physics step;
    /// `Stay` every step while touching). `other` lives at least until the end of the frame.
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }

    /// Mouse (or first touch) over a collider on this object, from the physics raycaster.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseDrag() {}

    /// The application went to the background (`true`) or came back (`false`).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    /// The application is about to quit (before the scenes are destroyed).
    virtual void OnApplicationQuit() {}

    /// The object's parent changed (RectTransform re-lays itself out here).
    virtual void OnTransformParentChanged() {}

    /// Whether the frame loop calls Update/FixedUpdate/LateUpdate on this component at all.
    /// Components that never use them (transforms, renderers) return false to save the calls.
    virtual bool wantsFrameHooks() const { return true; }

private:
    friend class SceneObject;
    friend class Engine;
    friend struct EngineInternal;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;        // OnDestroy ran
    int64_t liveIndex_ = -1;        // position in the engine's list of live components
    int routineCount_ = 0;          // routines this component owns that have not ended
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
}  // namespace engine
