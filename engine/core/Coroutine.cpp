/*
 * Records in a suspending routine's promise what it waits for and in which frame the wait began;
 * the engine polls that record to decide when to resume.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    // The routine still reaches its final suspend, so one awaiting it continues as after a normal
    // return.
    Log::Error("Coroutine: a routine threw an exception; it stops here");
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    // The deadline is absolute: 0.8 seconds requested at time 12.5 makes it 13.3.
    h.promise().wait = {CoroutineWait::Kind::ScaledTime, double(Time::time()) + seconds, Time::frameCount(), {}};
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    h.promise().wait = {CoroutineWait::Kind::RealTime, double(Time::unscaledTime()) + seconds, Time::frameCount(), {}};
}
void WaitForNextFrame::await_suspend(Coroutine::Handle h) const {
    h.promise().wait = {CoroutineWait::Kind::NextFrame, 0, Time::frameCount(), {}};
}
void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const {
    h.promise().wait = {CoroutineWait::Kind::EndOfFrame, 0, Time::frameCount(), {}};
}
void WaitUntil::await_suspend(Coroutine::Handle h) const {
    h.promise().wait = {CoroutineWait::Kind::Until, 0, Time::frameCount(), predicate};
}
void WaitWhile::await_suspend(Coroutine::Handle h) const {
    h.promise().wait = {CoroutineWait::Kind::While, 0, Time::frameCount(), predicate};
}

}  // namespace engine
