/*
 * Drives components through their lifecycle, schedules routines and runs the frame. Attaching,
 * waking or enabling a component leads to SyncEnabledState, which calls the hooks that are due and
 * queues Start for RunStarts. Destroy requests only set flags and fill a queue, which is emptied
 * at the end of the frame. Hooks may re-enter nearly all of this, so the loops work by index or
 * over weak references, and state flags change before the hook they guard is called.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchStack.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// One started routine. `root` is the frame that gets destroyed and `leaf` the innermost one that
// gets resumed: when A awaits B, the root stays A while the leaf becomes B.
struct RoutineEntry {
    CoroutineId id = 0;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;  // for counting only; never dereferenced unless `owner` is alive
    Coroutine::Handle root;
    Coroutine::Handle leaf;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

struct EngineState {
    std::vector<std::unique_ptr<Subsystem>> subsystems;
    std::vector<Component*> live;  // components with frame hooks, in creation order; holes are nullptr
    size_t holes = 0;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Object>> spareDestroyQueue;  // storage for the next batch (ProcessDestroyQueue)
    std::vector<Ref<Component>> teardown;        // components of trees being destroyed (ScratchStretch)
    // Entries are held by pointer because each promise stores the address of its entry's `leaf`,
    // which must not move when this vector grows.
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    CoroutineId nextRoutineId = 1;
    int routinePassDepth = 0;
};

// Built on first use, so a call during static initialisation finds it ready.
EngineState& S() {
    static EngineState s;
    return s;
}

}  // namespace

// The engine's own access to component and object internals.
struct EngineInternal {
    // Leaves a hole instead of erasing, so the indices held by other components and by a hook pass
    // in progress stay valid.
    static void RemoveFromLive(Component* c) {
        EngineState& s = S();
        if (c->liveIndex_ >= 0) {
            s.live[static_cast<size_t>(c->liveIndex_)] = nullptr;
            c->liveIndex_ = -1;
            ++s.holes;
        }
    }

    // Closes the holes while keeping creation order: [A, null, B] becomes [A, B] and B's index
    // goes from 2 to 1. It shifts positions, so it must not run during a hook pass.
    static void CompactLive() {
        EngineState& s = S();
        if (s.holes == 0) return;
        size_t w = 0;
        for (size_t r = 0; r < s.live.size(); ++r) {
            Component* c = s.live[r];
            if (!c) continue;
            c->liveIndex_ = static_cast<int64_t>(w);
            s.live[w++] = c;
        }
        s.live.resize(w);
        s.holes = 0;
    }

    static void KillRoutine(RoutineEntry* e) {
        if (e->finished) return;
        // A coroutine may be destroyed only while suspended, so ResumeRoutine finishes the job.
        if (e->running) {  // stopped from inside itself: end it once it suspends
            e->stopRequested = true;
            return;
        }
        // Set before the frame is destroyed: destructors of its locals may ask to stop routines
        // again, and that call then returns early. The entry itself stays in the list until
        // RunRoutines erases it.
        e->finished = true;
        if (e->root) e->root.destroy();
        e->root = {};
        e->leaf = {};
        if (Component* o = e->owner.get()) --o->routineCount_;
    }

    static void ResumeRoutine(RoutineEntry* e) {
        e->running = true;
        // The leaf may change during this call: awaiting a child moves it down, and a finished
        // child moves it back to its parent and continues there.
        e->leaf.resume();
        e->running = false;
        // `running` is already false here; otherwise KillRoutine would only set the stop request
        // again.
        if (e->root.done() || e->stopRequested) {
            e->stopRequested = false;
            EngineInternal::KillRoutine(e);
        }
    }

    static bool IsReady(const CoroutineWait& w, bool endOfFrame) {
        using K = CoroutineWait::Kind;
        const int64_t frame = Time::frameCount();
        // Begun during Update of frame 7, this wait ends in the end-of-frame pass of frame 7, so
        // it is tested before the rule that bars the starting frame.
        if (w.kind == K::EndOfFrame) return endOfFrame && frame >= w.frame;
        if (endOfFrame) return false;
        // A NextFrame wait begun in frame 7 is refused while the count is 7 and granted at 8. The
        // same holds for a timed wait of zero seconds.
        if (frame <= w.frame && w.kind != K::None) return false;  // never resume in the frame the wait began
        switch (w.kind) {
            case K::None: return true;
            case K::NextFrame: return true;
            case K::ScaledTime: return Time::time() >= w.until;
            case K::RealTime: return Time::unscaledTime() >= w.until;
            case K::Until: return w.predicate && w.predicate();
            case K::While: return !w.predicate || !w.predicate();
            // A parent is not polled; its child's final awaiter resumes it directly.
            case K::Child: return false;
            case K::EndOfFrame: return false;
        }
        return false;
    }

    static void RunRoutines(bool endOfFrame) {
        EngineState& s = S();
        ++s.routinePassDepth;
        // Routines started during the pass lie beyond `n`; they have already run to their first
        // wait inside StartCoroutine.
        const size_t n = s.routines.size();
        for (size_t i = 0; i < n; ++i) {
            RoutineEntry* e = s.routines[i].get();
            if (e->finished || e->running) continue;
            Component* owner = e->owner.get();
            // Only the object's activity counts: a routine keeps running while its component is
            // merely disabled.
            if (!owner || !owner->sceneObject()->activeInHierarchy()) {
                EngineInternal::KillRoutine(e);
                continue;
            }
            if (EngineInternal::IsReady(e->leaf.promise().wait, endOfFrame)) {
                // Cleared before resuming, because the routine writes its next wait while it runs
                // and clearing afterwards would erase it.
                e->leaf.promise().wait = CoroutineWait{};
                EngineInternal::ResumeRoutine(e);
            }
        }
        --s.routinePassDepth;
        // A nested pass must not erase entries, since the outer pass still indexes the same
        // vector.
        if (s.routinePassDepth == 0) {
            std::erase_if(s.routines, [](const auto& e) { return e->finished; });
        }
    }

    static void RunStarts() {
        EngineState& s = S();
        std::vector<Ref<Component>> queue;
        // Taking the whole queue first means that a component enabled by one of these Start hooks
        // waits for the next frame.
        queue.swap(s.startQueue);
        for (auto& r : queue) {
            Component* c = r.get();
            if (!c) continue;
            c->startQueued_ = false;
            // A component disabled since it was queued is dropped here; with `startQueued_`
            // cleared, enabling it again queues it anew.
            if (c->started_ || c->destroyRequested_ || !c->enabledNotified_) continue;
            c->started_ = true;
            c->Start();
        }
    }

    template <void (Component::*Hook)()>
    static void RunFrameHook() {
        EngineState& s = S();
        const size_t n = s.live.size();  // components made during the pass wait for the next frame
        for (size_t i = 0; i < n; ++i) {
            // Fetched by index each time: a hook may make the list reallocate or turn a later
            // entry into a hole.
            Component* c = s.live[i];
            if (c && c->started_ && c->enabledNotified_ && !c->destroyRequested_) (c->*Hook)();
        }
    }

    // Flags the components of the whole tree but not its child objects; callers set the flag on
    // the root object themselves.
    static void MarkDestroyRequested(SceneObject* o) {
        o->ForEachInTree([](SceneObject* x) {
            for (const auto& c : x->components()) c->destroyRequested_ = true;
        });
    }

    static void DestroyComponentNow(Component* c) {
        SceneObject* o = c->sceneObject();
        if (c == o->transform()) {
            Log::Warning("Destroy: a transform cannot be destroyed on its own; destroy '" + o->name() + "' instead");
            return;
        }
        // The flag is cleared first, so a nested sync or teardown started by the hook cannot call
        // OnDisable a second time.
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->OnDisable();
        }
        // A component that was never awake gets no OnDestroy.
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        // The live list holds raw pointers, so the component has to leave it before the erase
        // below frees it.
        EngineInternal::RemoveFromLive(c);
        auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(o->components());
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }

    static void ProcessDestroyQueue() {
        EngineState& s = S();
        // The batch being destroyed and the queue collecting the next one trade storage each round.
        std::vector<Ref<Object>> queue = std::move(s.spareDestroyQueue);
        // Hooks run in one round may request more destruction; those requests land in the emptied
        // queue and form the next round of the same frame. The limit stops hooks that keep
        // creating and destroying objects from hanging the frame.
        for (int round = 0; round < 32 && !s.destroyQueue.empty(); ++round) {
            queue.clear();
            queue.swap(s.destroyQueue);
            for (size_t i = 0; i < queue.size(); ++i) {
                Object* o = queue[i].get();
                // The reference is empty if an earlier entry already freed this object, for
                // example a child whose parent was queued before it.
                if (!o) continue;
                if (auto* so = dynamic_cast<SceneObject*>(o)) {
                    Engine::DestroyTreeNow(so);
                } else if (auto* c = dynamic_cast<Component*>(o)) {
                    EngineInternal::DestroyComponentNow(c);
                }
            }
        }
        queue.clear();
        s.spareDestroyQueue = std::move(queue);
        if (!s.destroyQueue.empty()) {
            Log::Warning("Destroy: objects kept destroying others for 32 rounds; the rest waits for the next frame");
        }
    }

};


// ---------------------------------------------------------------------------------------------
// Objects

void Object::Destroy(Object* object) { Engine::RequestDestroy(object); }

void Engine::RequestDestroy(Object* o) {
    // The flag makes repeated requests harmless: after Destroy on an object, Destroy on one of its
    // components adds no second entry. It also keeps frame hooks from reaching the component for
    // the rest of the frame.
    if (!o || !IsAlive(o) || o->destroyRequested_) return;
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
        if (so->isTemplate()) {
            Log::Warning("Destroy: '" + so->name() + "' is a template; templates are never destroyed");
            return;
        }
        so->destroyRequested_ = true;
        EngineInternal::MarkDestroyRequested(so);
    } else {
        o->destroyRequested_ = true;
    }
    S().destroyQueue.emplace_back(o);
}

void Engine::DestroyTreeNow(SceneObject* root) {
    if (!root || !IsAlive(root)) return;
    root->destroyRequested_ = true;
    EngineInternal::MarkDestroyRequested(root);
    // Children first, each object's components in order.
    std::vector<Ref<Component>>& list = S().teardown;
    // Nested teardowns share one list as a stack; `mine.from()` is where this call's entries
    // begin.
    const ScratchStretch mine(list);
    auto collect = [&](SceneObject* o, auto& self) -> void {
        for (const auto& child : o->children()) self(child.get(), self);
        for (const auto& c : o->components()) list.emplace_back(c.get());
    };
    collect(root, collect);
    // By index: a hook may tear down another tree, which appends after ours (and may move the list).
    const size_t end = list.size();
    // Every OnDisable in the tree runs before the first OnDestroy, so no component sees a
    // neighbour destroyed while it is still being disabled.
    for (size_t i = mine.from(); i < end; ++i) {
        Component* c = list[i].get();
        if (c && c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = mine.from(); i < end; ++i) {
        Component* c = list[i].get();
        if (c && c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    // A hook may have torn down this very tree through a nested call.
    if (!IsAlive(root)) return;
    // Hooks may have added objects under the tree: take every live component out of the frame.
    root->ForEachInTree([](SceneObject* o) {
        for (const auto& c : o->components()) {
            EngineInternal::RemoveFromLive(c.get());
            if (c->routineCount_ > 0) Engine::StopAllCoroutines(c.get());
        }
    });
    // Detach hands over ownership of the tree, so the reset frees it after its hooks have run.
    std::unique_ptr<SceneObject> owned = root->Detach();
    owned.reset();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::OnComponentAttached(Component* c) {
    EngineState& s = S();
    // Listed before the sync below, so components that its Awake creates come later in the update
    // order. The index check prevents a second listing.
    if (c->liveIndex_ < 0 && c->wantsFrameHooks()) {
        c->liveIndex_ = static_cast<int64_t>(s.live.size());
        s.live.push_back(c);
    }
    SyncEnabledState(c);
}

// Brings the hooks in line with the current state and can be called repeatedly: if nothing
// changed, no hook runs.
void Engine::SyncEnabledState(Component* c) {
    if (c->destroyed_) return;
    SceneObject* o = c->sceneObject();
    if (!o || o->isDormant()) return;
    const bool active = o->activeInHierarchy();
    if (active && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Activity is read again because Awake may have disabled the component or deactivated its
    // object; OnEnable is then skipped.
    const bool want = active && c->enabled_ && !c->destroyed_ && o->activeInHierarchy();
    if (want && !c->enabledNotified_) {
        c->enabledNotified_ = true;
        // Switching off and on twice before the next frame still leaves one queue entry, and a
        // component that has started is not queued again.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            S().startQueue.emplace_back(c);
        }
        c->OnEnable();
    } else if (!want && c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->OnDisable();
    }
    if (!o->activeInHierarchy() && c->routineCount_ > 0) StopAllCoroutines(c);
}

void Engine::Wake(SceneObject* root) {
    if (!root) return;
    std::vector<Ref<Component>> list;
    // The dormant flags are cleared on the whole tree before any hook runs, since SyncEnabledState
    // ignores dormant objects and an Awake may touch any part of the tree.
    root->ForEachInTree([&](SceneObject* o) {
        o->dormant_ = false;
        o->isTemplate_ = false;
        for (const auto& c : o->components()) list.emplace_back(c.get());
    });
    EngineState& s = S();
    // A separate pass gives the whole tree its places in the update order ahead of anything the
    // hooks below create.
    for (auto& r : list) {
        Component* c = r.get();
        if (c && c->liveIndex_ < 0 && c->wantsFrameHooks()) {
            c->liveIndex_ = static_cast<int64_t>(s.live.size());
            s.live.push_back(c);
        }
    }
    for (auto& r : list) {
        if (Component* c = r.get()) SyncEnabledState(c);
    }
}

size_t Engine::FrameComponentCount() { return S().live.size() - S().holes; }

// ---------------------------------------------------------------------------------------------
// Routines

CoroutineId Engine::StartCoroutine(Component* owner, Coroutine routine) {
    // The frame belongs to this function from here on, so each early return has to destroy it.
    Coroutine::Handle h = routine.Release();
    if (!h || !owner) {
        if (h) h.destroy();
        return 0;
    }
    if (!owner->sceneObject()->activeInHierarchy() || owner->destroyed_) {
        Log::Warning("Coroutine: '" + owner->name() + "' is inactive; the routine was not started");
        h.destroy();
        return 0;
    }
    EngineState& s = S();
    auto e = std::make_unique<RoutineEntry>();
    e->id = s.nextRoutineId++;
    e->owner = owner;
    e->ownerRaw = owner;
    e->root = h;
    e->leaf = h;
    h.promise().leaf = &e->leaf;
    RoutineEntry* raw = e.get();
    s.routines.push_back(std::move(e));
    // Counted before the first run, because a routine that ends without waiting lowers the count
    // at once.
    ++owner->routineCount_;
    EngineInternal::ResumeRoutine(raw);
    // The id may belong to a routine that has already ended; stopping it then does nothing.
    return raw->id;
}

void Engine::StopCoroutine(Component* owner, CoroutineId id) {
    for (auto& e : S().routines) {
        // Both must match, so a component cannot stop another's routine by its id.
        if (e->id == id && e->ownerRaw == owner) EngineInternal::KillRoutine(e.get());
    }
}

void Engine::StopAllCoroutines(Component* owner) {
    if (owner->routineCount_ <= 0) return;
    for (auto& e : S().routines) {
        // The address alone is not enough: a new component may occupy the memory of a freed one
        // that still has entries here. The weak reference tells them apart.
        if (!e->finished && e->ownerRaw == owner && e->owner.get() == owner) EngineInternal::KillRoutine(e.get());
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

Subsystem* Engine::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
    Subsystem* raw = subsystem.get();
    S().subsystems.push_back(std::move(subsystem));
    return raw;
}

std::vector<Subsystem*> Engine::Subsystems() {
    std::vector<Subsystem*> out;
    for (auto& s : S().subsystems) out.push_back(s.get());
    return out;
}

void Engine::NotifySceneUnloaded() {
    for (size_t i = 0; i < S().subsystems.size(); ++i) S().subsystems[i]->OnSceneUnloaded();
}

void Engine::RunFrame(float realSeconds) {
    EngineState& s = S();
    auto eachSubsystem = [&](void (Subsystem::*hook)()) {
        for (size_t i = 0; i < s.subsystems.size(); ++i) (s.subsystems[i].get()->*hook)();
    };
    Time::BeginFrame(realSeconds);
    eachSubsystem(&Subsystem::PollInput);
    // Comes before RunStarts, so a component enabled during the load gets its Start in this frame.
    SceneManager::CarryOutPendingLoad();
    EngineInternal::RunStarts();
    const int steps = Time::TakeFixedSteps(kMaxFixedSteps);
    // With 0 steps FixedUpdate is skipped this frame; with 3 it runs three times before the single
    // Update.
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        EngineInternal::RunFrameHook<&Component::FixedUpdate>();
        eachSubsystem(&Subsystem::FixedStep);
        Time::EndFixedStep();
    }
    eachSubsystem(&Subsystem::DispatchEvents);
    EngineInternal::RunFrameHook<&Component::Update>();
    EngineInternal::RunRoutines(false);
    eachSubsystem(&Subsystem::AfterRoutines);
    EngineInternal::RunFrameHook<&Component::LateUpdate>();
    eachSubsystem(&Subsystem::Render);
    // Runs between Render and Present, when the image is drawn but not yet presented.
    EngineInternal::RunRoutines(true);
    eachSubsystem(&Subsystem::Present);
    // Destruction comes after the hooks and routines, so pointers they hold to objects marked for
    // destruction stay usable until here.
    EngineInternal::ProcessDestroyQueue();
    EngineInternal::CompactLive();
    eachSubsystem(&Subsystem::AfterFrame);
}

void Engine::SendApplicationPause(bool paused) {
    // Gathered first, as a hook may change the hierarchy being walked. Disabled components are
    // told too, provided they have been awake.
    std::vector<Ref<Component>> list;
    for (Scene* sc : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        for (const auto& r : sc->rootObjects()) {
            r->ForEachInTree([&](SceneObject* o) {
                for (const auto& c : o->components()) list.emplace_back(c.get());
            });
        }
    }
    for (auto& r : list) {
        if (Component* c = r.get(); c && c->awoken_) c->OnApplicationPause(paused);
    }
}

void Engine::ShutDown() {
    std::vector<Ref<Component>> list;
    for (Scene* sc : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        for (const auto& r : sc->rootObjects()) {
            r->ForEachInTree([&](SceneObject* o) {
                for (const auto& c : o->components()) list.emplace_back(c.get());
            });
        }
    }
    // All quit hooks run before the first tree is torn down, so they can still reach every scene
    // object.
    for (auto& r : list) {
        if (Component* c = r.get(); c && c->awoken_) c->OnApplicationQuit();
    }
    for (Scene* sc : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        // An OnDestroy hook may create new root objects, which the next round removes; the limit
        // ends this if hooks never stop creating.
        for (int guard = 0; guard < 8 && !sc->rootObjects().empty(); ++guard) {
            std::vector<Ref<SceneObject>> roots;
            // Copied because each teardown alters the scene's own list of roots.
            for (const auto& r : sc->rootObjects()) roots.emplace_back(r.get());
            for (auto& r : roots) DestroyTreeNow(r.get());
        }
    }
    EngineInternal::ProcessDestroyQueue();
    EngineInternal::CompactLive();
}

// Called by ResetProcessState: frees everything without running any hook.
void DropAllObjectsForReset() {
    EngineState& s = S();
    for (auto& e : s.routines) {
        // A frame that is still executing is left alone, since destroying a coroutine that is not
        // suspended is undefined behaviour.
        if (!e->finished && e->root && !e->running) e->root.destroy();
        e->finished = true;
    }
    s.routines.clear();
    // These raw pointers are dropped before the scenes free the components behind them.
    s.live.clear();
    s.holes = 0;
    s.startQueue.clear();
    s.destroyQueue.clear();
    s.spareDestroyQueue.clear();
    SceneManager::Reset();  // frees the scenes (component destructors may still use subsystems)
    while (!s.subsystems.empty()) s.subsystems.pop_back();  // newest first
    s.nextRoutineId = 1;
    Application::Reset();
    Screen::Reset();
}

}  // namespace engine
