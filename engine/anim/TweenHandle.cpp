/*
 * Each call on a handle looks its record up afresh in the current TweenPool and works on it only
 * if it is still live. Setters return a copy of the handle even when nothing was found, so a chain
 * on a dead handle runs through without effect.
 */
#include "engine/anim/TweenHandle.h"

#include <cmath>

#include "engine/anim/TweenPool.h"

namespace engine {
namespace {
// The lookup can change the pool: Find marks a record dead when its target is gone.
TweenRecord* Resolve(const TweenHandle& h) {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->Find(h) : nullptr;
}
}  // namespace

bool TweenHandle::IsActive() const {
    return Resolve(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Resolve(*this);
    return r && !r->paused;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
    if (TweenRecord* r = Resolve(*this)) {
        r->ease = ease;
        // An infinite or NaN overshoot would spread into every eased value, so it falls back to
        // the default.
        r->overshoot = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = Resolve(*this)) {
        // Any negative count means endless: −5 is stored as kEndlessLoops, 0 as 1, and 3 stays 3.
        r->loops = loops < 0 ? kEndlessLoops : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    // Begin reads this flag once to fix the change and end value, so a later switch is refused.
    if (TweenRecord* r = Resolve(*this); r && !r->started) r->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Written so that NaN fails the comparison and becomes 0, like a negative delay.
    if (TweenRecord* r = Resolve(*this); r && !r->started) r->delayLeft = seconds > 0.f ? seconds : 0.f;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    if (TweenRecord* r = Resolve(*this)) r->unscaled = unscaledTime;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenRecord* r = Resolve(*this)) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    if (TweenRecord* r = Resolve(*this)) r->onUpdate = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenRecord* r = Resolve(*this)) TweenPool::Current()->Kill(*r, complete);
}

void TweenHandle::Pause() const {
    if (TweenRecord* r = Resolve(*this)) r->paused = true;
}

void TweenHandle::Play() const {
    if (TweenRecord* r = Resolve(*this)) r->paused = false;
}

}  // namespace engine
