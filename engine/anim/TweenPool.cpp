/*
 * The pool owns the tween records and moves them. Add takes a record from the free list and puts
 * its index in live_; Advance then passes each live record to Step, which captures the start value
 * on the first run, applies the eased value and ends the tween after its last loop. Ending only
 * marks a record dead and changes its generation, which cuts off its handles at once. Compact, at
 * the end of Advance, is what recycles it, so user callbacks may start or kill tweens in the
 * middle of a pass.
 */
#include "engine/anim/TweenPool.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Set by the newest pool's constructor; handles and Tweens reach the pool through it.
TweenPool* current = nullptr;
// Counts pools over the whole run, on purpose never reset: a handle kept from before a process
// reset must not name a tween of the new pool.
uint32_t nextSerial = 1;

// Brings an angle difference to within half a turn by removing whole turns: 350 becomes −10 and
// −340 becomes 20.
float Wrap180(float degrees) {
    return degrees - 360.f * std::round(degrees / 360.f);
}

// Gives an empty handle for a target that is not a component; such a target is matched by its own
// handle alone.
Handle SceneObjectOf(Object* target) {
    if (auto* c = dynamic_cast<Component*>(target)) return c->sceneObject()->handle();
    return {};
}

}  // namespace

TweenPool::TweenPool() : serial_(nextSerial++) {
    current = this;
    Grow();
}

TweenPool::~TweenPool() {
    // A newer pool may already have taken over, and its registration must survive this destructor.
    if (current == this) current = nullptr;
}

TweenPool* TweenPool::Current() {
    return current;
}

void TweenPool::Grow() {
    // Read before the chunk is added, so it is the index of the new chunk's first record.
    const uint32_t first = static_cast<uint32_t>(Capacity());
    chunks_.push_back(std::make_unique<TweenRecord[]>(kChunk));
    // Room for every record in both lists, so ending and starting tweens never reallocates them.
    free_.reserve(Capacity());
    live_.reserve(Capacity());
    // Pushed from high to low because Add takes from the back: the first chunk hands out 0, 1, 2
    // and so on.
    for (uint32_t i = static_cast<uint32_t>(kChunk); i-- > 0;) free_.push_back(first + i);
}

TweenRecord& TweenPool::Add(Object* target, TweenHandle& handle) {
    if (free_.empty()) Grow();
    const uint32_t index = free_.back();
    free_.pop_back();
    TweenRecord& r = At(index);
    // The generation must outlive the reset below. Falling back to 1 would let old handles to this
    // slot name the new tween.
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.state = TweenRecord::State::Live;
    // Remembers that there was a target, so that an empty reference later means "destroyed" and
    // not "never had one".
    r.hasTarget = target != nullptr;
    r.target = target;
    r.targetObject = target ? SceneObjectOf(target) : Handle{};
    live_.push_back(index);
    handle = TweenHandle(index, generation, serial_);
    return r;
}

bool TweenPool::TargetGone(TweenRecord& r) const {
    return r.hasTarget && !r.target.get();
}

TweenRecord* TweenPool::Find(const TweenHandle& handle) {
    // The serial is compared first because index and generation mean something only within the
    // pool that issued them.
    if (handle.pool_ != serial_ || handle.generation_ == 0 || handle.index_ >= Capacity()) return nullptr;
    TweenRecord& r = At(handle.index_);
    if (r.generation != handle.generation_ || r.state != TweenRecord::State::Live) return nullptr;
    if (TargetGone(r)) {
        MarkDead(r);
        return nullptr;
    }
    return &r;
}

// The callbacks stay in the record, since one of them may be running right now. The index also
// stays in live_ until Compact.
void TweenPool::MarkDead(TweenRecord& r) {
    r.state = TweenRecord::State::Dead;
    // On wrap-around 0 is skipped, as it is reserved for handles that name nothing.
    if (++r.generation == 0) r.generation = 1;
}

// Closes the gaps in place and keeps the start order: with 7 dead, [4, 7, 2] becomes [4, 2] and 7
// goes to the free list. It must not run while a loop over live_ or a callback is under way.
void TweenPool::Compact() {
    size_t kept = 0;
    for (uint32_t index : live_) {
        TweenRecord& r = At(index);
        if (r.state == TweenRecord::State::Live) {
            live_[kept++] = index;
            continue;
        }
        // Drop what the callbacks hold now that none of them can be running.
        r.getter = nullptr;
        r.setter = nullptr;
        r.onComplete = nullptr;
        r.onUpdate = nullptr;
        r.target = nullptr;
        r.state = TweenRecord::State::Free;
        free_.push_back(index);
    }
    live_.resize(kept);
}

size_t TweenPool::LiveCount() const {
    size_t n = 0;
    for (uint32_t index : live_) {
        TweenRecord& r = chunks_[index / kChunk][index % kChunk];
        if (r.state == TweenRecord::State::Live && !TargetGone(r)) ++n;
    }
    return n;
}

// ---- Values -------------------------------------------------------------------------------------

void TweenPool::Begin(TweenRecord& r, Object* target) {
    r.started = true;
    switch (r.kind) {
        case TweenKind::Value:
        case TweenKind::Float: {
            if (r.kind == TweenKind::Value)
                r.start = r.accessor->get(target);
            else
                r.start = Vector4(r.getter ? r.getter() : 0.f, 0, 0, 0);
            // Tested before the angle case, so a relative turn of 720 degrees is kept whole and
            // not wrapped to 0.
            if (r.relative) {
                r.change = r.end;
                r.endValue = r.start + r.end;
            } else if (r.accessor && r.accessor->angles) {
                // From 350 to 10 the raw difference is −340, wrapped to 20, so the tween runs from
                // 350 to 370 and not back through 180.
                for (int i = 0; i < 4; ++i) r.change[i] = Wrap180(r.end[i] - r.start[i]);
                r.endValue = r.start + r.change;
            } else {
                r.change = r.end - r.start;
                r.endValue = r.end;
            }
            break;
        }
        case TweenKind::ShakePosition:
            r.start = Vector4(static_cast<Transform*>(target)->localPosition(), 0);
            r.shake.Begin(Random::NextUInt());
            break;
        case TweenKind::ShakeRotation:
            r.anchorRotation = static_cast<Transform*>(target)->localRotation();
            r.shake.Begin(Random::NextUInt());
            break;
        case TweenKind::Call:
            break;
    }
}

// Writes the value for a point in a given loop, where `fraction` runs from 0 to 1 within that
// loop. It changes no timing, so Step and ApplyFinal can both use it.
void TweenPool::Apply(TweenRecord& r, Object* target, int64_t loop, float fraction) {
    // Odd loops of a Yoyo run backward: a fraction of 0.25 is eased as 0.75.
    const bool backward = r.loopType == LoopType::Yoyo && (loop & 1);
    const float e = EaseValue(r.ease, backward ? 1.f - fraction : fraction, r.overshoot);
    switch (r.kind) {
        case TweenKind::Value:
        case TweenKind::Float: {
            Vector4 from = r.start;
            Vector4 to = r.endValue;
            // Each loop starts where the one before ended: with start 0 and change 5, loop 2 runs
            // from 10 to 15.
            if (r.loopType == LoopType::Incremental && loop > 0) {
                from = r.start + r.change * static_cast<float>(loop);
                to = from + r.change;
            }
            // This form lands exactly on `to` at e = 1 and on `from` at e = 0.
            const Vector4 value = from * (1.f - e) + to * e;
            if (r.kind == TweenKind::Value)
                r.accessor->set(target, value);
            else if (r.setter)
                r.setter(value.x);
            break;
        }
        case TweenKind::ShakePosition: {
            auto* t = static_cast<Transform*>(target);
            t->setLocalPosition(Vector3(r.start) + r.shake.OffsetAt(e));
            break;
        }
        case TweenKind::ShakeRotation: {
            auto* t = static_cast<Transform*>(target);
            const Vector3 offset = r.shake.OffsetAt(e);
            // A zero offset writes the captured rotation itself, without an Euler conversion or a
            // product.
            t->setLocalRotation(offset == Vector3(0) ? r.anchorRotation
                                                     : r.anchorRotation * QuaternionFromEuler(offset));
            break;
        }
        case TweenKind::Call:
            break;
    }
}

void TweenPool::ApplyFinal(TweenRecord& r, Object* target) {
    // Loops count from 0, so 3 loops end in loop 2. With 2 Yoyo loops the last one is odd and runs
    // backward, which leaves the value at its start.
    const int64_t last = r.loops < 0 ? r.loopsDone : static_cast<int64_t>(r.loops) - 1;
    Apply(r, target, last, 1.f);
}

// The natural end, reached from Step: final value, OnUpdate, then OnComplete.
void TweenPool::Finish(TweenRecord& r, Object* target) {
    // Ending the tween inside onUpdate changes the generation; comparing it afterwards keeps
    // OnComplete from running a second time.
    const uint32_t generation = r.generation;
    ApplyFinal(r, target);
    if (r.onUpdate) {
        r.onUpdate();
        if (r.generation != generation) return;  // killed (or completed) from inside
    }
    // Marked dead before the callback, so a Kill on its own handle from inside finds nothing to
    // end.
    MarkDead(r);
    if (r.onComplete) r.onComplete();
}

// ---- Control ------------------------------------------------------------------------------------

void TweenPool::Kill(TweenRecord& r, bool complete) {
    if (r.state != TweenRecord::State::Live) return;
    if (!complete || TargetGone(r)) {
        MarkDead(r);
        return;
    }
    Object* target = r.target.get();
    // A tween still waiting has no end value yet. Begin works it out first: a relative +2 on a
    // value of 5 must land on 7.
    if (!r.started) Begin(r, target);
    ApplyFinal(r, target);
    MarkDead(r);
    if (r.onComplete) r.onComplete();
}

bool TweenPool::Matches(TweenRecord& r, const Object* target) const {
    if (r.state != TweenRecord::State::Live || !target) return false;
    const Handle h = target->handle();
    // A tween on a component matches both that component and its scene object, but not the
    // object's other components.
    return r.target.handle() == h || r.targetObject == h;
}

int TweenPool::KillTarget(const Object* target, bool complete) {
    int n = 0;
    // By index and up to the count at the start: callbacks may start tweens.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        // The index is read from live_ on each turn, because a callback that starts a tween can
        // make the pool grow and reallocate the list.
        TweenRecord& r = At(live_[i]);
        if (!Matches(r, target)) continue;
        Kill(r, complete);
        ++n;
    }
    return n;
}

int TweenPool::KillAll(bool complete) {
    int n = 0;
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = At(live_[i]);
        // Tweens ended earlier stay listed until Compact; skipping them keeps them out of the
        // count.
        if (r.state != TweenRecord::State::Live) continue;
        Kill(r, complete);
        ++n;
    }
    return n;
}

int TweenPool::SetPausedTarget(const Object* target, bool paused) {
    int n = 0;
    // No callback runs in this loop, so live_ cannot change under the iterator.
    for (uint32_t index : live_) {
        TweenRecord& r = At(index);
        if (!Matches(r, target) || TargetGone(r)) continue;
        r.paused = paused;
        ++n;
    }
    return n;
}

bool TweenPool::HasTweens(const Object* target) {
    for (uint32_t index : live_) {
        TweenRecord& r = At(index);
        if (Matches(r, target) && !TargetGone(r)) return true;
    }
    return false;
}

// ---- The pass -----------------------------------------------------------------------------------

void TweenPool::Step(TweenRecord& r, Object* target, float seconds) {
    if (!r.started) {
        if (r.delayLeft > 0.f) {
            r.delayLeft -= seconds;
            if (r.delayLeft > 0.f) return;
            // With 0.01 s of delay left and a 0.016 s frame, the tween already moves by 0.006 s.
            seconds = -r.delayLeft;  // what is left of this frame after the delay
            r.delayLeft = 0.f;
        }
        Begin(r, target);
    }
    r.position += seconds;
    // Without a length there is nothing to divide by: the tween ends in its first step after the
    // delay, even if set to loop for ever.
    if (!(r.duration > 0.f)) {
        Finish(r, target);
        return;
    }
    // Frame steps summed in floats fall a hair short of round durations (18 × 1/60 < 0.3): a loop
    // that is within a few microseconds of its end has ended.
    constexpr float kSlack = 1e-5f;
    if (r.position + kSlack >= r.duration) {
        // A long frame can pass several loops at once: position 0.65 with duration 0.3 gives 2
        // whole loops and leaves 0.05.
        const double whole = std::floor((static_cast<double>(r.position) + kSlack) / r.duration);
        const int64_t passed = static_cast<int64_t>(whole);
        if (r.loops >= 0 && r.loopsDone + passed >= r.loops) {
            Finish(r, target);
            return;
        }
        r.loopsDone += passed;
        r.position = static_cast<float>(r.position - whole * r.duration);
        // The slack can count a loop that is not quite over, which leaves a tiny negative rest; it
        // becomes 0.
        if (r.position < 0.f || r.position >= r.duration) r.position = 0.f;
    }
    const uint32_t generation = r.generation;
    Apply(r, target, r.loopsDone, r.position / r.duration);
    // The setter called by Apply may have ended this tween, and then OnUpdate must not follow.
    if (r.onUpdate && r.generation == generation) r.onUpdate();
}

void TweenPool::Advance(float scaledSeconds, float unscaledSeconds) {
    // Tweens started by callbacks are appended past this count, so they wait for the next pass.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = At(live_[i]);
        if (r.state != TweenRecord::State::Live) continue;
        // Objects are freed only at the end of a frame, so the pointer holds for this step.
        Object* target = r.target.get();
        // Tested before the pause, so a paused tween whose target is gone is ended too.
        if (r.hasTarget && !target) {
            MarkDead(r);  // quietly: no callback, nothing touched
            continue;
        }
        if (r.paused) continue;
        Step(r, target, r.unscaled ? unscaledSeconds : scaledSeconds);
    }
    Compact();
}

}  // namespace engine
