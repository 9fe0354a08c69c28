/*
 * Turns each public call into a pool record. The transform shortcuts pair a static accessor with
 * an end value and go through Custom, the shakes go through Shake, and To and DelayedCall fill
 * their records themselves. All of these take the record from Start, which leaves it null when no
 * pool is installed, so each caller checks it before writing settings. The group calls at the end
 * forward to the current pool and give 0 or false without one.
 */
#include "engine/anim/Tweens.h"

#include <cmath>

#include "engine/anim/TweenPool.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// An unchecked cast. It holds because the accessors below are used only by functions that take a
// Transform.
Transform* T(Object* o) {
    return static_cast<Transform*>(o);
}

// One static accessor per transform value.
const TweenAccessor kLocalPosition{
    [](Object* o) { return Vector4(T(o)->localPosition(), 0); },
    [](Object* o, const Vector4& v) { T(o)->setLocalPosition(Vector3(v)); },
};
// Carries a single axis in the x component. The setter reads the whole position again on each
// write and replaces one coordinate, so tweens on X and Y can run on the same transform together.
template <int Axis>
const TweenAccessor kLocalPositionAxis{
    [](Object* o) { return Vector4(T(o)->localPosition()[Axis], 0, 0, 0); },
    [](Object* o, const Vector4& v) {
        Vector3 p = T(o)->localPosition();
        p[Axis] = v.x;
        T(o)->setLocalPosition(p);
    },
};
const TweenAccessor kWorldPosition{
    [](Object* o) { return Vector4(T(o)->position(), 0); },
    [](Object* o, const Vector4& v) { T(o)->setPosition(Vector3(v)); },
};
const TweenAccessor kLocalScale{
    [](Object* o) { return Vector4(T(o)->localScale(), 0); },
    [](Object* o, const Vector4& v) { T(o)->setLocalScale(Vector3(v)); },
};
// Works like the position axis: the other two scale axes keep whatever value they have at the time
// of the write.
template <int Axis>
const TweenAccessor kLocalScaleAxis{
    [](Object* o) { return Vector4(T(o)->localScale()[Axis], 0, 0, 0); },
    [](Object* o, const Vector4& v) {
        Vector3 s = T(o)->localScale();
        s[Axis] = v.x;
        T(o)->setLocalScale(s);
    },
};
// The last value sets the angles flag, which makes TweenPool::Begin take the short way round for
// an absolute end.
const TweenAccessor kLocalEuler{
    [](Object* o) { return Vector4(T(o)->localEulerAngles(), 0); },
    [](Object* o, const Vector4& v) { T(o)->setLocalEulerAngles(Vector3(v)); },
    true,
};

bool toldNotInstalled = false;  // one line is enough to find the missing install

// For calls that start tweens; the group calls ask for the current pool directly and so log
// nothing.
TweenPool* PoolOrLog() {
    TweenPool* pool = TweenPool::Current();
    if (!pool && !toldNotInstalled) {
        Log::Error("Tweens: the tween package is not installed (engine::InstallAnim); nothing moves");
        toldNotInstalled = true;
        // Clears the flag at a process reset, so the next run reports a missing install again. It
        // sits inside the branch so that it is registered only when the message is logged.
        AddProcessResetHook("engine.anim.notInstalled", [] { toldNotInstalled = false; });
    }
    return pool;
}

bool Finite(const Vector4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Negative, NaN and infinite lengths become 0, which the pool treats as "end in the first step".
float Seconds(float seconds) {
    return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
}

// Takes a record and fills in what all kinds share. `record` is null exactly when there is no
// pool, and the handle is then dead. Kind-specific fields are left to the caller, who must set
// them before the next Advance.
TweenHandle Start(Object* target, TweenKind kind, float seconds, TweenRecord*& record) {
    record = nullptr;
    TweenPool* pool = PoolOrLog();
    if (!pool) return {};
    TweenHandle handle;
    record = &pool->Add(target, handle);
    record->kind = kind;
    record->duration = Seconds(seconds);
    return handle;
}

TweenHandle Shake(Transform* transform, TweenKind kind, float seconds, Vector3 strength, int vibrato,
                  float randomness, bool fadeOut) {
    // Checked before Start, so a refused call takes no record from the pool.
    if (!transform || !IsFinite(strength)) return {};
    TweenRecord* r = nullptr;
    TweenHandle h = Start(transform, kind, seconds, r);
    if (!r) return h;
    // Replaces the record's default ease, so the path is followed at an even pace unless SetEase
    // is called.
    r->ease = Ease::Linear;
    // Uses the cleaned duration from the record, not the raw argument, so the path and the tween
    // have the same length.
    r->shake.Set(r->duration, strength, vibrato, randomness, fadeOut);
    return h;
}

}  // namespace

// The common way in for accessor tweens. A missing target, an incomplete accessor or an end that
// is not finite gives a dead handle and leaves the pool untouched.
TweenHandle Tweens::Custom(Object* target, const TweenAccessor& accessor, Vector4 to, float seconds) {
    if (!target || !accessor.get || !accessor.set || !Finite(to)) return {};
    TweenRecord* r = nullptr;
    TweenHandle h = Start(target, TweenKind::Value, seconds, r);
    if (!r) return h;
    // Only the address is kept, so the accessor must live at least as long as the tween.
    r->accessor = &accessor;
    r->end = to;
    return h;
}

// The unused fourth component is 0 here and in the accessor's getter, so its change is 0 as well.
TweenHandle Tweens::LocalMove(Transform* t, Vector3 to, float s) {
    return Custom(t, kLocalPosition, Vector4(to, 0), s);
}
TweenHandle Tweens::LocalMoveX(Transform* t, float to, float s) {
    return Custom(t, kLocalPositionAxis<0>, Vector4(to, 0, 0, 0), s);
}
TweenHandle Tweens::LocalMoveY(Transform* t, float to, float s) {
    return Custom(t, kLocalPositionAxis<1>, Vector4(to, 0, 0, 0), s);
}
TweenHandle Tweens::LocalMoveZ(Transform* t, float to, float s) {
    return Custom(t, kLocalPositionAxis<2>, Vector4(to, 0, 0, 0), s);
}
TweenHandle Tweens::Move(Transform* t, Vector3 to, float s) {
    return Custom(t, kWorldPosition, Vector4(to, 0), s);
}
TweenHandle Tweens::Scale(Transform* t, Vector3 to, float s) {
    return Custom(t, kLocalScale, Vector4(to, 0), s);
}
// One number fills all three axes, but each axis starts from its own current scale: (1, 2, 1) to 3
// changes by (2, 1, 2).
TweenHandle Tweens::Scale(Transform* t, float to, float s) {
    return Custom(t, kLocalScale, Vector4(to, to, to, 0), s);
}
TweenHandle Tweens::ScaleX(Transform* t, float to, float s) {
    return Custom(t, kLocalScaleAxis<0>, Vector4(to, 0, 0, 0), s);
}
TweenHandle Tweens::ScaleY(Transform* t, float to, float s) {
    return Custom(t, kLocalScaleAxis<1>, Vector4(to, 0, 0, 0), s);
}
TweenHandle Tweens::ScaleZ(Transform* t, float to, float s) {
    return Custom(t, kLocalScaleAxis<2>, Vector4(to, 0, 0, 0), s);
}
// The end is stored as given; it is compared with the current angles only when the tween starts.
TweenHandle Tweens::LocalRotate(Transform* t, Vector3 to, float s) {
    return Custom(t, kLocalEuler, Vector4(to, 0), s);
}

TweenHandle Tweens::ShakeRotation(Transform* transform, float seconds, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return Shake(transform, TweenKind::ShakeRotation, seconds, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::ShakePosition(Transform* transform, float seconds, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return Shake(transform, TweenKind::ShakePosition, seconds, strength, vibrato, randomness, fadeOut);
}

// Without an owner nothing ends the tween when an object is destroyed. Whatever the two functions
// capture must stay valid until the tween ends or is killed.
TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float seconds) {
    return To(nullptr, std::move(getter), std::move(setter), to, seconds);
}

// A null owner is accepted and means the same as the overload without one.
TweenHandle Tweens::To(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                       float to, float seconds) {
    if (!getter || !setter || !std::isfinite(to)) return {};
    TweenRecord* r = nullptr;
    TweenHandle h = Start(owner, TweenKind::Float, seconds, r);
    if (!r) return h;
    // The record holds both functions until the Compact after the tween ends, so their captures
    // can outlive the last setter call by a while.
    r->getter = std::move(getter);
    r->setter = std::move(setter);
    r->end = Vector4(to, 0, 0, 0);
    return h;
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    TweenRecord* r = nullptr;
    TweenHandle h = Start(nullptr, TweenKind::Call, seconds, r);
    if (r) r->onComplete = std::move(callback);
    return h;
}

// A null target ends nothing; ending everything takes an explicit KillAll.
int Tweens::Kill(const Object* target, bool complete) {
    TweenPool* pool = TweenPool::Current();
    return pool && target ? pool->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenPool* pool = TweenPool::Current();
    return pool ? pool->KillAll(complete) : 0;
}

// Affects only tweens that exist now; one started later on the same target runs normally.
int Tweens::Pause(const Object* target) {
    TweenPool* pool = TweenPool::Current();
    return pool && target ? pool->SetPausedTarget(target, true) : 0;
}

int Tweens::Play(const Object* target) {
    TweenPool* pool = TweenPool::Current();
    return pool && target ? pool->SetPausedTarget(target, false) : 0;
}

// Paused and waiting tweens count too, since they are still live.
bool Tweens::IsTweening(const Object* target) {
    TweenPool* pool = TweenPool::Current();
    return pool && target && pool->HasTweens(target);
}

// Counts by walking the live list on each call, and leaves out tweens whose target is gone but
// which no pass has ended yet.
int Tweens::ActiveCount() {
    TweenPool* pool = TweenPool::Current();
    return pool ? static_cast<int>(pool->LiveCount()) : 0;
}

}  // namespace engine
