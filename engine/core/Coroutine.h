#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning `Coroutine`, started
// with Component::StartCoroutine; it runs at once until its first wait, and is resumed by the frame
// loop after Update (or at the end of the frame for WaitForEndOfFrame). It stops when its component
// is destroyed or its scene object is deactivated.
//
//   engine::Coroutine Fizz::WarnRoutine() {
//       warning->SetActive(true);
//       co_await engine::WaitForSeconds{0.8f};
//       warning->SetActive(false);
//   }

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
struct CoroutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Until, While, EndOfFrame, Child };
    Kind kind = Kind::None;
    double until = 0;        // ScaledTime / RealTime: the moment to resume
    int64_t frame = 0;       // NextFrame / EndOfFrame: the frame in which the wait began
    std::function<bool()> predicate;  // Until / While
};

class Coroutine {
public:
    struct promise_type {
        CoroutineWait wait;
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        std::coroutine_handle<promise_type>* leaf = nullptr;  // the root's innermost running routine

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    *h.promise().leaf = parent;
                    return parent;  // continue the awaiting routine at once
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    /// Awaiting a routine from another runs it as part of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        handle_.promise().parent = caller;
        handle_.promise().leaf = caller.promise().leaf;
        *caller.promise().leaf = handle_;
        caller.promise().wait = CoroutineWait{CoroutineWait::Kind::Child, 0, 0, {}};
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// Identifies a started routine for StopCoroutine; 0 is none.
using CoroutineId = uint64_t;

/// Wait `seconds` of scaled time.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait `seconds` of unscaled (real) time.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait until the next frame (after its Update).
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait until this frame has been rendered (screen capture reads the finished frame here).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait until `predicate` is true (checked once per frame, after Update).
///
/// Name the awaiter when the predicate captures anything with a destructor (a shared_ptr, a string):
///     const engine::WaitUntil answered{[request] { return request->done; }};
///     co_await answered;
/// GCC 12 destroys a lambda made inside the co_await expression itself twice.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait while `predicate` is true.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
