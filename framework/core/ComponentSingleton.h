#pragma once
// A component type of which at most one instance lives: found in the loaded scenes or made on
// demand, surviving scene loads, the newest instance replacing an older one (unless NeverReplace),
// and not made again once the live instance has been destroyed (the application is quitting).

#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/SafeDestroyExtension.h"

namespace VX {

/// T derives from ComponentSingleton<T>. Everything runs on the main thread except that Instance
/// holds a per-type lock around its lookup and creation. A T that overrides Awake or OnDestroy
/// calls the base hook first.
template <class T>
class ComponentSingleton : public engine::Component {
  public:
    /// The live instance: found in the loaded scenes, or made on a new scene object
    /// "[Singleton] <full type name>" that survives scene loads (only while the application plays).
    /// None, with a warning, once the live instance has been destroyed.
    static T* Instance() {
        RegisterStatics();
        if (_applicationIsQuitting) {
            engine::Log::Warning(
                "[Singleton] Instance '" + FullTypeName() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!Live()) {
            const std::vector<T*> found = LiveInScenes();
            _instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong - there should never be more than 1 singleton ! "
                    "Reopening the scene might fix it.");
                return _instance.get();
            }
            if (!_instance) {
                if (engine::Application::isPlaying()) {
                    engine::SceneObject* object =
                        engine::SceneObject::Create("[Singleton] " + FullTypeName());
                    T* made = object->template AddComponent<T>();
                    _instance = made;
                    object->DontDestroyOnLoad();
                } else {
                    engine::Log::Error("[Singleton] " + FullTypeName() +
                                       " instance but Application not playing");
                }
            }
        }
        return _instance.get();
    }

    /// The stored instance as it is (none once destroyed); never makes one.
    static T* TryInstance() { return _instance.get(); }

    /// Whether a live instance is stored.
    static bool Instantiated() { return Live() != nullptr; }

    /// Awaitable in a routine (`T* t = co_await T::WaitInstance();`): completes, with the instance,
    /// in the first frame in which a live instance is stored (checked once per frame).
    static auto WaitInstance() {
        struct Awaiter {
            engine::WaitUntil until{[] { return Instantiated(); }};
            bool await_ready() const { return until.await_ready(); }
            void await_suspend(engine::Coroutine::Handle h) const { until.await_suspend(h); }
            T* await_resume() const { return Live(); }
        };
        return Awaiter{};
    }

    /// Replaces a live instance by a new T on the same scene object (the old one is destroyed at
    /// the end of the frame) and clears the quitting guard; then returns Instance. With no live
    /// instance it only returns Instance (the guard stays).
    static T* NewInstance() {
        RegisterStatics();
        if (T* old = Live()) {
            engine::SceneObject* object = old->sceneObject();
            SafeDestroyExtension::SafeDestroy(old);
            _applicationIsQuitting = false;
            // The old one is on its way out: the newcomer must not take it for a rival and destroy
            // the scene object they share.
            _instance = nullptr;
            _instance = object->template AddComponent<T>();
        }
        return Instance();
    }

    /// Whether a newcomer gives way to a live instance instead of replacing it.
    virtual bool NeverReplace() const { return false; }

    /// Creation: gives way (destroying its own scene object) or replaces the live instance, then
    /// names its scene object after the type and keeps it across scene loads.
    void Awake() override {
        RegisterStatics();
        T* self = static_cast<T*>(this);
        T* live = Live();
        if (live && live != self) {
            if (NeverReplace()) {
                engine::Object::Destroy(sceneObject());
                return;
            }
            engine::Object::Destroy(live->sceneObject());
            _instance = self;
        }
        sceneObject()->setName("[Singleton] " + FullTypeName());
        sceneObject()->DontDestroyOnLoad();
    }

    /// Destroying the live instance sets the quitting guard.
    void OnDestroy() override {
        if (_instance.handle() == handle()) _applicationIsQuitting = true;
    }

  protected:
    static inline engine::Ref<T> _instance;
    // Re-entrant, like the lock it stands for: a T whose creation asks for Instance must not deadlock.
    static inline std::recursive_mutex _lock;
    static inline bool _applicationIsQuitting = false;

  private:
    static std::string FullTypeName() { return engine::TypeRegistry::FullName(typeid(T)); }

    // The stored instance unless it is none or on its way out.
    static T* Live() {
        T* t = _instance.get();
        return t && !t->isDestroyRequested() ? t : nullptr;
    }

    static std::vector<T*> LiveInScenes() {
        std::vector<T*> out;
        for (T* t : engine::FindObjectsOfType<T>()) {
            if (!t->isDestroyRequested()) out.push_back(t);
        }
        return out;
    }

    static void RegisterStatics() {
        static const bool registered = [] {
            engine::AddProcessResetHook(std::string("VX.componentSingleton.") + typeid(T).name(), [] {
                _instance = nullptr;
                _applicationIsQuitting = false;
            });
            return true;
        }();
        (void)registered;
    }
};

}  // namespace VX
