#pragma once
// One tween in the pool: what it moves, how, and where it is. Records are reused, never freed
// while the pool lives, so a reference to one stays valid through callbacks.

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/anim/ShakePath.h"
#include "engine/anim/TweenAccessor.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

/// What a record moves.
enum class TweenKind : uint8_t {
    Value,          // through a TweenAccessor
    Float,          // through a getter and a setter
    ShakePosition,  // local position around its anchor
    ShakeRotation,  // local rotation around its anchor
    Call,           // moves nothing: a timer for OnComplete
};

/// Owned by the pool; read and written only by the pool and the handle.
struct TweenRecord {
    enum class State : uint8_t { Free, Live, Dead };

    uint32_t generation = 1;
    State state = State::Free;
    TweenKind kind = TweenKind::Value;
    bool hasTarget = false;
    bool started = false;
    bool paused = false;
    bool relative = false;
    bool unscaled = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    int loops = 1;  // kEndlessLoops for ever
    int64_t loopsDone = 0;
    float duration = 0.f;   // seconds of one loop
    float delayLeft = 0.f;  // seconds
    float position = 0.f;   // seconds into the current loop

    Ref<Object> target;   // what is moved (none for Float without owner and Call)
    Handle targetObject;  // the scene object of a component target, for killing by object
    const TweenAccessor* accessor = nullptr;
    Vector4 start{0};     // captured when the tween starts
    Vector4 end{0};       // as given: the end, or the change when relative
    Vector4 change{0};    // endValue − start, fixed when the tween starts
    Vector4 endValue{0};  // where the first loop ends
    Quaternion anchorRotation{1, 0, 0, 0};
    ShakePath shake;

    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

}  // namespace engine
