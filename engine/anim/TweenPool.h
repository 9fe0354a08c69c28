#pragma once
// Every tween of the process: records in fixed chunks (never moved, so callbacks may start tweens
// while others run), a list of live ones in start order, and a free list. Once the pool has grown
// to the most tweens alive at once, starting, advancing and ending tweens allocate nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/anim/TweenRecord.h"

namespace engine {

class TweenPool {
  public:
    /// Becomes the current pool (the one Tweens uses) until it is destroyed.
    TweenPool();
    ~TweenPool();
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    /// The pool of the installed tween package, or none (see InstallAnim).
    static TweenPool* Current();

    /// A fresh live record (settings at their defaults) targeting `target` (may be none), and its
    /// handle. The record is first advanced in the next Advance.
    TweenRecord& Add(Object* target, TweenHandle& handle);

    /// The live record a handle names, or none. A record whose target is gone is ended quietly here.
    TweenRecord* Find(const TweenHandle& handle);

    /// Ends a live record (see TweenHandle::Kill).
    void Kill(TweenRecord& record, bool complete);
    /// Ends every live tween of `target`: the object itself, or, for a scene object, any of its
    /// components. Returns how many.
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    /// Pauses (or plays) every live tween of `target`; returns how many.
    int SetPausedTarget(const Object* target, bool paused);
    /// Whether `target` has a live tween.
    bool HasTweens(const Object* target);

    /// Moves every live tween by this frame's scaled or unscaled seconds, in start order; tweens
    /// started during the pass wait for the next one.
    void Advance(float scaledSeconds, float unscaledSeconds);

    /// Live tweens whose target (if any) still exists.
    size_t LiveCount() const;
    /// Records made so far (the pool's high-water mark).
    size_t Capacity() const { return chunks_.size() * kChunk; }

  private:
    static constexpr size_t kChunk = 128;

    TweenRecord& At(uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }
    bool TargetGone(TweenRecord& r) const;
    bool Matches(TweenRecord& r, const Object* target) const;
    void Grow();
    void MarkDead(TweenRecord& r);
    void Compact();
    // `target` is the record's live target (none for tweens without one).
    void Step(TweenRecord& r, Object* target, float seconds);
    void Begin(TweenRecord& r, Object* target);
    void Apply(TweenRecord& r, Object* target, int64_t loop, float fraction);
    void ApplyFinal(TweenRecord& r, Object* target);
    void Finish(TweenRecord& r, Object* target);

    uint32_t serial_ = 0;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::vector<uint32_t> live_;  // record indices in start order; dead ones until Compact
    std::vector<uint32_t> free_;

    friend class TweenHandle;
};

}  // namespace engine
