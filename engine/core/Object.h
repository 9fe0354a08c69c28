#pragma once
// Object identity and weak handles. Every scene object and component is an `Object` with a handle in
// one process-wide table; `Ref<T>` holds a handle and reads as none once its object is destroyed.

#include <cassert>
#include <cstdint>
#include <cstddef>
#include <string>
#include <type_traits>

namespace engine {

/// Index and generation of a slot in the object table; index 0 is "none".
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend constexpr bool operator==(const Handle&, const Handle&) = default;
};

class Object;

/// The process-wide table behind `Ref<T>`. A slot's generation changes when its object is freed,
/// so stale handles never resolve to a newer object.
class ObjectTable {
public:
    static Handle Register(Object* object);
    static void Unregister(Handle handle);
    static bool IsAlive(Handle handle);
    static Object* Resolve(Handle handle);
    /// Number of live objects (leak checks in tests).
    static size_t LiveCount();
};

/// Base of scene objects and components. Not copyable; owned by its scene, parent or object.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's handle in the object table.
    Handle handle() const { return handle_; }
    /// A number unique among the objects of this run (the handle's index and generation).
    uint64_t instanceId() const { return (uint64_t(handle_.generation) << 32) | handle_.index; }
    /// Set by Destroy; the object is freed at the end of the frame.
    bool isDestroyRequested() const { return destroyRequested_; }

    /// Destroys a scene object (with its children and components) or one component at the end of
    /// the current frame. None is ignored; asking twice is harmless.
    static void Destroy(Object* object);

protected:
    friend class SceneObject;
    friend class Engine;
    friend struct EngineInternal;
    bool destroyRequested_ = false;

private:
    Handle handle_;
};

/// A weak reference to an object: reads as none (nullptr) once the object has been destroyed.
/// Cheap to copy; comparing two refs compares the objects they name (two dead refs are equal).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) handle_ = static_cast<const Object*>(object)->handle();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The object, or nullptr once it is destroyed.
    T* get() const { return ObjectTable::IsAlive(handle_) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref: the object is none or destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    /// The handle, even when the object is gone (for identity keys).
    Handle handle() const { return handle_; }

    /// The object as another type (dynamic_cast), or none.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    Handle handle_;
};

/// Whether `p` is a live object (a raw pointer taken earlier may be stale only across frames).
inline bool IsAlive(const Object* p) { return p && ObjectTable::IsAlive(p->handle()); }

}  // namespace engine
