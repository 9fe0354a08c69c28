#pragma once
// The tween package: start a tween with one call, shape it with the returned handle's settings.
//
//   // Carousel: slide the content to its slot, overshooting a little.
//   Tweens::LocalMoveX(content->transform(), slotX, 0.3f).SetEase(Ease::OutBack);
//   // Foam: sway the y scale by +0.3 and back, for ever, with the default ease (OutQuad).
//   foamTween = Tweens::ScaleY(foam, 0.3f, 3.f).SetRelative().SetLoops(kEndlessLoops, LoopType::Yoyo);
//   foamTween.Kill();  // stops it where it is
//   // Pour, then show the next button.
//   Tweens::LocalMove(juice, full, 3.f).SetEase(Ease::InOutSine).OnComplete([=] { next->SetActive(true); });
//
// Every tween starts its first loop in the next tween pass (step 7 of the frame, after Update and the
// routines), or when its delay has run out: that is when the start value is captured. Tweens
// advance in the order they were started, so of two tweens moving the same value the later one
// wins. Time is scaled unless SetUpdate(true). A none target gives a dead handle and no tween; a
// target destroyed later ends its tweens quietly, without touching it and without OnComplete.
// Main thread only. Needs InstallAnim(); without it every call gives a dead handle (one log line).

#include <concepts>
#include <functional>

#include "engine/anim/TweenAccessor.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;

namespace anim_detail {
template <class T>
concept ColorField = requires(T& t) {
    { t.color } -> std::convertible_to<Color>;
};
template <class T>
concept ColorProperty = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.setColor(c);
};
template <class T>
concept AlphaField = requires(T& t) {
    { t.alpha } -> std::convertible_to<float>;
};
template <class T>
concept AlphaProperty = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.setAlpha(a);
};
template <class T>
concept SizeDeltaField = requires(T& t) {
    { t.sizeDelta } -> std::convertible_to<Vector2>;
};
template <class T>
concept SizeDeltaProperty = requires(T& t, Vector2 v) {
    { t.sizeDelta() } -> std::convertible_to<Vector2>;
    t.setSizeDelta(v);
};
template <class T>
concept AnchoredPositionField = requires(T& t) {
    { t.anchoredPosition } -> std::convertible_to<Vector2>;
};
template <class T>
concept AnchoredPositionProperty = requires(T& t, Vector2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.setAnchoredPosition(v);
};
}  // namespace anim_detail

/// Something with a colour: a SpriteRenderer, an Image (a `color` field, or `color()`/`setColor`).
template <class T>
concept ColorTarget = std::derived_from<T, Object> &&
    (anim_detail::ColorField<T> || anim_detail::ColorProperty<T>);
/// Something with an alpha (a CanvasGroup), or with a colour whose alpha is faded.
template <class T>
concept AlphaTarget = std::derived_from<T, Object> &&
    (anim_detail::AlphaField<T> || anim_detail::AlphaProperty<T> || ColorTarget<T>);
/// A rectangle with a size delta (RectTransform).
template <class T>
concept SizeDeltaTarget = std::derived_from<T, Object> &&
    (anim_detail::SizeDeltaField<T> || anim_detail::SizeDeltaProperty<T>);
/// A rectangle with an anchored position (RectTransform).
template <class T>
concept AnchoredPositionTarget = std::derived_from<T, Object> &&
    (anim_detail::AnchoredPositionField<T> || anim_detail::AnchoredPositionProperty<T>);

/// All-static. Durations are in seconds; positions in the target's units; angles in degrees.
class Tweens {
  public:
    Tweens() = delete;

    // ---- Transforms ----
    /// Local position to `to`.
    static TweenHandle LocalMove(Transform* transform, Vector3 to, float seconds);
    /// One coordinate of the local position; the other two are left as they are each frame.
    static TweenHandle LocalMoveX(Transform* transform, float to, float seconds);
    static TweenHandle LocalMoveY(Transform* transform, float to, float seconds);
    static TweenHandle LocalMoveZ(Transform* transform, float to, float seconds);
    /// World position to `to`.
    static TweenHandle Move(Transform* transform, Vector3 to, float seconds);
    /// Local scale to `to` (a float: the same on all three axes).
    static TweenHandle Scale(Transform* transform, Vector3 to, float seconds);
    static TweenHandle Scale(Transform* transform, float to, float seconds);
    /// One axis of the local scale.
    static TweenHandle ScaleX(Transform* transform, float to, float seconds);
    static TweenHandle ScaleY(Transform* transform, float to, float seconds);
    static TweenHandle ScaleZ(Transform* transform, float to, float seconds);
    /// Local Euler angles to `to`; an absolute end is reached the short way round on each axis, a
    /// relative one turns by exactly that much.
    static TweenHandle LocalRotate(Transform* transform, Vector3 toDegrees, float seconds);

    // ---- Shakes: wobble around where the target is when the shake starts, and end exactly there ----
    /// Local rotation: up to `strengthDegrees` per axis, `vibrato` swings per second (at least two
    /// segments in all), `randomness` 0–180 degrees of variation in each swing, shrinking to nothing
    /// with `fadeOut`. Linear unless SetEase. Loops repeat the same path; Yoyo loops as Restart.
    static TweenHandle ShakeRotation(Transform* transform, float seconds, Vector3 strengthDegrees,
                                     int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
    /// Local position, the same way.
    static TweenHandle ShakePosition(Transform* transform, float seconds, Vector3 strength, int vibrato = 10,
                                     float randomness = 90.f, bool fadeOut = true);

    // ---- Any value ----
    /// A float read by `getter` when the tween starts and written by `setter` every frame. With an
    /// `owner`, the tween belongs to it: it ends when the owner is destroyed and Kill(owner) ends it.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float seconds);
    static TweenHandle To(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                          float to, float seconds);
    /// Up to four floats of `target` through `accessor` (static storage: it is kept by pointer).
    static TweenHandle Custom(Object* target, const TweenAccessor& accessor, Vector4 to, float seconds);
    /// Calls `callback` after `seconds` (on the tween clock: scaled unless SetUpdate(true)).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    // ---- Graphics and rectangles (header-only, for any type of the shape named) ----
    /// The colour of a SpriteRenderer, an Image …
    template <ColorTarget T>
    static TweenHandle ColorTo(T* target, Color to, float seconds);
    /// The alpha of a CanvasGroup, or of a graphic's colour.
    template <AlphaTarget T>
    static TweenHandle Fade(T* target, float to, float seconds);
    /// A RectTransform's size delta.
    template <SizeDeltaTarget T>
    static TweenHandle SizeDelta(T* target, Vector2 to, float seconds);
    /// A RectTransform's anchored position.
    template <AnchoredPositionTarget T>
    static TweenHandle AnchoredPosition(T* target, Vector2 to, float seconds);

    // ---- Many at once ----
    /// Ends every tween of `target`: that object, or for a scene object any of its components
    /// (see TweenHandle::Kill for `complete`). Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    /// Pauses or plays every tween of `target` (as Kill). Returns how many.
    static int Pause(const Object* target);
    static int Play(const Object* target);
    /// Whether `target` (as Kill) has a running tween.
    static bool IsTweening(const Object* target);
    /// Running tweens.
    static int ActiveCount();
};

// ---- Template shortcuts -------------------------------------------------------------------------

namespace anim_detail {
template <class T>
Color ReadColor(T& t) {
    if constexpr (ColorField<T>)
        return t.color;
    else
        return t.color();
}
template <class T>
void WriteColor(T& t, Color c) {
    if constexpr (ColorField<T>)
        t.color = c;
    else
        t.setColor(c);
}
template <class T>
const TweenAccessor& ColorAccessor() {
    static const TweenAccessor accessor{
        +[](Object* o) {
            const Color c = ReadColor(*static_cast<T*>(o));
            return Vector4(c.r, c.g, c.b, c.a);
        },
        +[](Object* o, const Vector4& v) { WriteColor(*static_cast<T*>(o), Color(v.x, v.y, v.z, v.w)); },
    };
    return accessor;
}
template <class T>
const TweenAccessor& AlphaAccessor() {
    static const TweenAccessor accessor{
        +[](Object* o) {
            T& t = *static_cast<T*>(o);
            if constexpr (AlphaField<T>)
                return Vector4(t.alpha, 0, 0, 0);
            else if constexpr (AlphaProperty<T>)
                return Vector4(t.alpha(), 0, 0, 0);
            else
                return Vector4(ReadColor(t).a, 0, 0, 0);
        },
        +[](Object* o, const Vector4& v) {
            T& t = *static_cast<T*>(o);
            if constexpr (AlphaField<T>)
                t.alpha = v.x;
            else if constexpr (AlphaProperty<T>)
                t.setAlpha(v.x);
            else {
                Color c = ReadColor(t);
                c.a = v.x;
                WriteColor(t, c);
            }
        },
    };
    return accessor;
}
template <class T>
const TweenAccessor& SizeDeltaAccessor() {
    static const TweenAccessor accessor{
        +[](Object* o) {
            T& t = *static_cast<T*>(o);
            Vector2 v;
            if constexpr (SizeDeltaField<T>)
                v = t.sizeDelta;
            else
                v = t.sizeDelta();
            return Vector4(v, 0, 0);
        },
        +[](Object* o, const Vector4& v) {
            T& t = *static_cast<T*>(o);
            if constexpr (SizeDeltaField<T>)
                t.sizeDelta = Vector2(v);
            else
                t.setSizeDelta(Vector2(v));
        },
    };
    return accessor;
}
template <class T>
const TweenAccessor& AnchoredPositionAccessor() {
    static const TweenAccessor accessor{
        +[](Object* o) {
            T& t = *static_cast<T*>(o);
            Vector2 v;
            if constexpr (AnchoredPositionField<T>)
                v = t.anchoredPosition;
            else
                v = t.anchoredPosition();
            return Vector4(v, 0, 0);
        },
        +[](Object* o, const Vector4& v) {
            T& t = *static_cast<T*>(o);
            if constexpr (AnchoredPositionField<T>)
                t.anchoredPosition = Vector2(v);
            else
                t.setAnchoredPosition(Vector2(v));
        },
    };
    return accessor;
}
}  // namespace anim_detail

template <ColorTarget T>
TweenHandle Tweens::ColorTo(T* target, Color to, float seconds) {
    return Custom(target, anim_detail::ColorAccessor<T>(), Vector4(to.r, to.g, to.b, to.a), seconds);
}
template <AlphaTarget T>
TweenHandle Tweens::Fade(T* target, float to, float seconds) {
    return Custom(target, anim_detail::AlphaAccessor<T>(), Vector4(to, 0, 0, 0), seconds);
}
template <SizeDeltaTarget T>
TweenHandle Tweens::SizeDelta(T* target, Vector2 to, float seconds) {
    return Custom(target, anim_detail::SizeDeltaAccessor<T>(), Vector4(to, 0, 0), seconds);
}
template <AnchoredPositionTarget T>
TweenHandle Tweens::AnchoredPosition(T* target, Vector2 to, float seconds) {
    return Custom(target, anim_detail::AnchoredPositionAccessor<T>(), Vector4(to, 0, 0), seconds);
}

}  // namespace engine
