#pragma once
// Callable values of the framework: a receiver and an operation. Two values made separately for the
// same receiver and operation compare and hash equal, so registries (timers, flashes) can be keyed
// by them. A value bound to an engine object does nothing once that object is destroyed.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace VX {

class VXSequenceCommand;

namespace detail {

// Room for any pointer to member function of a class without virtual bases (two words in the
// Itanium ABI), or for a plain function pointer.
struct OperationBytes {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};
};

// Whether `Pick` can produce a pointer to member of type P (an overload of the named operation fits).
template <class Pick, class P>
concept PicksMember = requires(Pick pick) {
    { pick.template operator()<P>() } -> std::same_as<P>;
};

template <class F, class R, class... Args>
concept CallableAs = std::is_invocable_r_v<R, F&, Args...>;

inline size_t MixHash(size_t seed, size_t value) {
    // 64-bit variant of the usual hash_combine, with a stronger finaliser.
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return seed;
}

}  // namespace detail

template <class Signature>
class Delegate;

/// A callable value: empty, a member function bound to a receiver, a free or static function, a
/// function taking its receiver first (type-registry thunks), or a lambda. Copying and calling the
/// member-function and free-function forms allocate nothing. The name is not owned: it must be a
/// string literal or text that outlives every copy (VX_BIND and VX_FUNC pass literals).
template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    using Result = R;

    /// The empty value ("none"): invoking it does nothing and returns a value-initialised R.
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// A free or static function; identity is the function pointer. A null pointer gives none.
    Delegate(R (*function)(Args...), const char* name = "") : name_(name ? name : "") {
        if (!function) return;
        std::memcpy(op_.bytes, &function, sizeof(function));
        thunk_ = &InvokeFree;
    }

    /// A lambda or other function object; it is only ever equal to itself and its copies (two
    /// values made from the same lambda expression differ). Making one allocates once; copies share it.
    template <class F>
    requires(std::is_class_v<std::remove_cvref_t<F>> && !std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             detail::CallableAs<std::remove_cvref_t<F>, R, Args...>)
        Delegate(F&& callable, const char* name = "<lambda>")
        : Delegate(nullptr, std::forward<F>(callable), name) {}

    /// A lambda that belongs to `owner`: it does nothing once `owner` is destroyed.
    template <class F>
    requires detail::CallableAs<std::remove_cvref_t<F>, R, Args...> Delegate(const engine::Object* owner,
                                                                             F&& callable,
                                                                             const char* name = "<lambda>")
        : name_(name ? name : "") {
        using Stored = std::remove_cvref_t<F>;
        auto stored = std::make_shared<Stored>(std::forward<F>(callable));
        receiver_ = stored.get();
        callable_ = std::move(stored);
        if (owner) handle_ = owner->handle();
        thunk_ = &InvokeCallable<Stored>;
    }

    /// A member function of `receiver`; identity is (receiver, function). A null receiver gives
    /// none (the name is kept). Use VX_BIND, which also picks the right overload and the name.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    static Delegate Member(T* receiver, M method, const char* name) {
        static_assert(sizeof(M) <= sizeof(detail::OperationBytes), "pointer to member too large");
        Delegate d;
        d.name_ = name ? name : "";
        if (!receiver || !method) return d;
        d.receiver_ = const_cast<std::remove_cv_t<T>*>(receiver);
        std::memcpy(d.op_.bytes, &method, sizeof(M));
        d.thunk_ = &InvokeMember<std::remove_cv_t<T>, M>;
        d.Track(receiver);
        return d;
    }

    /// A function that takes its receiver as first argument (how type-registry operations are
    /// called); identity is (receiver, function), liveness as for a member function.
    template <class T>
    static Delegate WithReceiver(T* receiver, R (*function)(T*, Args...), const char* name) {
        Delegate d;
        d.name_ = name ? name : "";
        if (!receiver || !function) return d;
        d.receiver_ = const_cast<std::remove_cv_t<T>*>(receiver);
        std::memcpy(d.op_.bytes, &function, sizeof(function));
        d.thunk_ = &InvokeWithReceiver<T>;
        d.Track(receiver);
        return d;
    }

    /// Calls the operation; does nothing (returns R{}) when empty or when the receiver is destroyed.
    R operator()(Args... args) const {
        if (!thunk_ || (handle_.index != 0 && !engine::ObjectTable::IsAlive(handle_))) return Fallback();
        return thunk_(*this, std::forward<Args>(args)...);
    }
    /// Same as calling it.
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    /// None: made empty, from a null function or a null receiver.
    bool empty() const { return thunk_ == nullptr; }
    explicit operator bool() const { return thunk_ != nullptr; }
    /// Not empty and, when bound to an engine object, that object still lives.
    bool isAlive() const { return thunk_ && (handle_.index == 0 || engine::ObjectTable::IsAlive(handle_)); }
    /// Whether the value is bound to an engine object (component or scene object) it checks.
    bool isTracked() const { return handle_.index != 0; }
    /// The operation's name for diagnostics ("Fizz::OnFinished"); empty text when none was given.
    const char* name() const { return name_; }
    /// The receiver as an engine object while it lives; none for free functions, lambdas without an
    /// owner, receivers that are not engine objects, and destroyed receivers.
    engine::Object* receiverObject() const { return engine::ObjectTable::Resolve(handle_); }

    /// Identity: same kind, receiver (and its handle), operation; lambdas by their shared object.
    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.thunk_ == b.thunk_ && a.receiver_ == b.receiver_ && a.handle_ == b.handle_ &&
               std::memcmp(a.op_.bytes, b.op_.bytes, sizeof(a.op_.bytes)) == 0;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return a.empty(); }

    /// Hash consistent with ==.
    size_t hash() const {
        uintptr_t thunkWord = 0;
        std::memcpy(&thunkWord, &thunk_, sizeof(thunk_));
        size_t h = std::hash<uintptr_t>{}(thunkWord);
        h = detail::MixHash(h, std::hash<const void*>{}(receiver_));
        uintptr_t words[sizeof(op_.bytes) / sizeof(uintptr_t)];
        std::memcpy(words, op_.bytes, sizeof(words));
        for (uintptr_t w : words) h = detail::MixHash(h, std::hash<uintptr_t>{}(w));
        h = detail::MixHash(h, (uint64_t(handle_.generation) << 32) | handle_.index);
        return h;
    }

  private:
    using Thunk = R (*)(const Delegate&, Args...);

    static R Fallback() {
        if constexpr (!std::is_void_v<R>) return R{};
    }

    template <class T>
    void Track(T* receiver) {
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<T>>) {
            handle_ = static_cast<const engine::Object*>(receiver)->handle();
        }
    }

    static R InvokeFree(const Delegate& d, Args... args) {
        R (*function)(Args...);
        std::memcpy(&function, d.op_.bytes, sizeof(function));
        return function(std::forward<Args>(args)...);
    }

    template <class T, class M>
    static R InvokeMember(const Delegate& d, Args... args) {
        M method;
        std::memcpy(&method, d.op_.bytes, sizeof(M));
        return (static_cast<T*>(d.receiver_)->*method)(std::forward<Args>(args)...);
    }

    template <class T>
    static R InvokeWithReceiver(const Delegate& d, Args... args) {
        R (*function)(T*, Args...);
        std::memcpy(&function, d.op_.bytes, sizeof(function));
        return function(static_cast<T*>(d.receiver_), std::forward<Args>(args)...);
    }

    template <class F>
    static R InvokeCallable(const Delegate& d, Args... args) {
        return static_cast<R>((*static_cast<F*>(d.receiver_))(std::forward<Args>(args)...));
    }

    Thunk thunk_ = nullptr;
    void* receiver_ = nullptr;   // the receiver, or the stored lambda
    detail::OperationBytes op_;  // member or function pointer, for calls and identity
    engine::Handle handle_;      // receiver or owner object; index 0 = not tracked
    const char* name_ = "";
    std::shared_ptr<void> callable_;  // keeps a lambda alive; empty for every other kind
};

/// No argument, no result.
using VoidDelegate = Delegate<void()>;
/// One float `value`.
using FloatDelegate = Delegate<void(float)>;
/// One 32-bit integer `value`.
using IntDelegate = Delegate<void(int32_t)>;
/// One scene object (may be none).
using SceneObjectDelegate = Delegate<void(engine::SceneObject*)>;
/// (startValue, endValue, progress) -> eased value.
using EaseDelegate = Delegate<float(float, float, float)>;
/// One sequence command, `seqCom` (the sequencer owns it).
using SeqComDelegate = Delegate<void(VXSequenceCommand*)>;

namespace detail {

// What VX_BIND yields: converts to the delegate type the context asks for, picking the overload
// of the named member function whose signature fits.
template <class T, class Pick>
class MemberBinder {
  public:
    MemberBinder(T* receiver, const char* name) : receiver_(receiver), name_(name) {}

    template <class R, class... Args>
    requires(PicksMember<Pick, R (std::remove_cv_t<T>::*)(Args...) const> ||
             (!std::is_const_v<T> && PicksMember<Pick, R (std::remove_cv_t<T>::*)(Args...)>))
    operator Delegate<R(Args...)>() const {
        using U = std::remove_cv_t<T>;
        Pick pick;
        if constexpr (!std::is_const_v<T> && PicksMember<Pick, R (U::*)(Args...)>) {
            return Delegate<R(Args...)>::Member(receiver_, pick.template operator()<R (U::*)(Args...)>(),
                                                name_);
        } else {
            return Delegate<R(Args...)>::Member(receiver_,
                                                pick.template operator()<R (U::*)(Args...) const>(), name_);
        }
    }

  private:
    T* receiver_;
    const char* name_;
};

template <class Pick, class T>
MemberBinder<T, Pick> MakeMemberBinder(T* receiver, const char* name, Pick) {
    return MemberBinder<T, Pick>(receiver, name);
}

}  // namespace detail

}  // namespace VX

/// Binds a member function: `VX::VoidDelegate d = VX_BIND(this, Fizz::OnFinished);` The name is
/// kept as written ("Fizz::OnFinished"); the overload is chosen by the delegate type asked for.
#define VX_BIND(receiver, method)                                                                     \
    ::VX::detail::MakeMemberBinder((receiver), #method,                                               \
                                   []<class VxMemberPointer>() -> VxMemberPointer requires requires { \
                                       static_cast<VxMemberPointer>(&method);                         \
                                   } { return static_cast<VxMemberPointer>(&method); })

/// A free or static function with its name: `VX::EaseDelegate e = VX_FUNC(VXEase::Linear);`
#define VX_FUNC(function) ::VX::detail::FunctionWithName(&function, #function)

namespace VX::detail {
template <class R, class... Args>
Delegate<R(Args...)> FunctionWithName(R (*function)(Args...), const char* name) {
    return Delegate<R(Args...)>(function, name);
}
}  // namespace VX::detail

template <class Signature>
struct std::hash<VX::Delegate<Signature>> {
    size_t operator()(const VX::Delegate<Signature>& d) const noexcept { return d.hash(); }
};
