#pragma once
// The frame loop. One thread; each frame, in this order:
//   1. subsystems poll input (touches, mouse, keys, sensors; emulated or scripted)
//   2. a scene load asked for during the last frame is carried out
//   3. Start for every enabled component that has not started
//   4. fixed steps (as many as the accumulated scaled time holds, at most kMaxFixedSteps):
//      FixedUpdate, then subsystems' fixed step (the physics step and its trigger hooks)
//   5. subsystems dispatch events (pointer, drag and drop)
//   6. Update on every enabled component, in creation order
//   7. routines waiting for a frame, for seconds or for a condition; then subsystems' after-routines
//      work (the tween package)
//   8. LateUpdate; subsystems render; routines waiting for the end of the frame; subsystems present
//   9. objects destroyed during the frame are freed (OnDisable, then OnDestroy children first)

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
class SceneObject;

/// A part of the engine that takes part in the frame (physics, input, UI events, rendering, audio).
/// Hooks run on the main thread at the steps named in Engine.h; they may call into components.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// A short name for logs ("physics", "render").
    virtual const char* name() const = 0;
    virtual void PollInput() {}
    virtual void FixedStep() {}
    virtual void DispatchEvents() {}
    virtual void AfterRoutines() {}
    virtual void Render() {}
    virtual void Present() {}
    /// After the frame's destruction step.
    virtual void AfterFrame() {}
    /// After the active scene's objects were destroyed by a load, before the new scene wakes.
    virtual void OnSceneUnloaded() {}
};

class Engine {
public:
    static constexpr int kMaxFixedSteps = 8;

    /// Runs one frame that lasted `realSeconds` of real time.
    static void RunFrame(float realSeconds);

    /// Adds a subsystem (owned by the engine until ResetProcessState); they run in the order added.
    static Subsystem* AddSubsystem(std::unique_ptr<Subsystem> subsystem);
    /// The first subsystem of type T, or none.
    template <class T>
    static T* GetSubsystem() {
        for (auto* s : Subsystems()) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }
    static std::vector<Subsystem*> Subsystems();

    /// Wakes a dormant tree that was just attached to a scene or a live parent: every component gets
    /// Awake and OnEnable (if active and enabled) in hierarchy order, after the whole tree is awake.
    static void Wake(SceneObject* root);

    /// Tells every live component that the application is paused or resumed.
    static void SendApplicationPause(bool paused);
    /// Tells every live component that the application quits, then destroys every scene with hooks.
    static void ShutDown();

    /// Number of components taking part in the frame hooks (tests, benchmarks).
    static size_t FrameComponentCount();

    // ---- Used by SceneObject, Component and SceneManager ----
    static void OnComponentAttached(Component* c);
    static void SyncEnabledState(Component* c);
    static void RequestDestroy(class Object* o);
    static void DestroyTreeNow(SceneObject* o);
    static CoroutineId StartCoroutine(Component* owner, Coroutine routine);
    static void StopCoroutine(Component* owner, CoroutineId id);
    static void StopAllCoroutines(Component* owner);
    static void NotifySceneUnloaded();
};

}  // namespace engine
