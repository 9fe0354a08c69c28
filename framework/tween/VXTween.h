#pragma once
// The in-house tween: a progress that runs from 0 to 1 over a duration on one time space, shaped
// by an easing curve and handed every frame to OnProgress. The base class reports the eased value
// to a callback; the kinds (move, scale, colour, shake) apply it to a subject. A tween can run
// once, run backwards, or swing back and forth without end.
//
// A running tween is a per-frame timer (this tween, RunTween) of the timer service, which keeps it
// alive: a tween made by a factory and dropped by its caller runs to its end. Steps run from the
// service's pass; a tween started during a frame takes its first step in a later frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "framework/core/Delegate.h"
#include "framework/objects/VXObject.h"
#include "framework/time/TimeSpace.h"
#include "framework/time/TimeSpaceType.h"
#include "framework/tween/Axis.h"
#include "framework/tween/EaseType.h"

namespace VX {

class VXMoveTween;
class VXScaleTween;
class VXColorTween;
class VXShakeTween;

/// Held by shared_ptr. Main thread only. At most one of vxObject and sceneObject is set; the tween
/// does not own its subject (a destroyed subject counts as absent) nor its callbacks.
class VXTween : public std::enable_shared_from_this<VXTween> {
  public:
    /// Start after Reset; Mid once started or reversed (End is not used).
    enum class State : int32_t { Start = 0, Mid = 1, End = 2 };
    /// How a kind turns its target into an end value.
    enum class Type : int32_t { To = 0, By = 1, SingleTo = 2 };

    /// The construction defaults: duration 0.5, ease Out, looping. (Defined out of line, so that
    /// make_shared does not zero the whole object before the member defaults are written.)
    VXTween();
    virtual ~VXTween();
    VXTween(const VXTween&) = delete;
    VXTween& operator=(const VXTween&) = delete;

    // ---- Fields, in order ----
    State state = State::Start;
    /// Target interpretation, kept for the kinds and for copies.
    Type type = Type::To;
    /// Raw progress in [0, 1].
    float progressValue = 0.f;
    /// 1 / duration, or 0 when the duration is 0.
    float progressPerSecond = 0.f;
    /// Seconds for the full way 0 → 1 on the tween's time space.
    float duration = 0.5f;
    /// Swing back and forth without end (a bare construction loops; the factories pass isLoop).
    bool isLooping = true;
    /// The progress runs from 1 toward 0.
    bool isReversing = false;
    /// The subject when it is a managed object.
    engine::Ref<VXObject> vxObject;
    /// The subject when it is a plain scene object.
    engine::Ref<engine::SceneObject> sceneObject;
    /// Axis for single-axis kinds.
    Axis axis = Axis::X;
    /// The curve to use.
    EaseType easeType = EaseType::Out;
    /// Receives the projected value every step.
    FloatDelegate onProgress;
    /// Runs when a non-looping tween finishes.
    VoidDelegate onComplete;

  protected:
    /// The curve, looked up by Calibrate (which also keeps it as a plain function for the step):
    /// change the curve through easeType and Calibrate.
    EaseDelegate ease;

  public:
    /// The tween's time space.
    VX::TimeSpaceType _TimeSpaceType = VX::TimeSpaceType::Game;
    /// That space's record, looked up when the type is set.
    VX::TimeSpace* _TimeSpace = nullptr;

    // ---- Properties ----
    /// The stored time space type.
    VX::TimeSpaceType TimeSpaceType() const { return _TimeSpaceType; }
    /// Stores the type and looks up its record.
    void TimeSpaceType(VX::TimeSpaceType type);
    /// The held record; looked up for the stored type (Game unless set) when none is held.
    VX::TimeSpace* TimeSpace() {
        if (!_TimeSpace) TimeSpaceType(_TimeSpaceType);
        return _TimeSpace;
    }

    // ---- Operations ----
    /// A copy of this tween's common values onto `vxObject` (made as a base tween when `tween` is
    /// none), calibrated and reset; not started. Kinds copy themselves.
    virtual std::shared_ptr<VXTween> CopyTo(VXObject* vxObject, std::shared_ptr<VXTween> tween = nullptr);
    /// The same onto a scene object.
    virtual std::shared_ptr<VXTween> CopyTo(engine::SceneObject* sceneObject,
                                            std::shared_ptr<VXTween> tween = nullptr);
    /// Runs from where it is: State Mid and a per-frame timer. Without a subject and without
    /// onProgress it does nothing. Progress and direction are kept, so Start after Stop resumes.
    virtual void Start();
    /// Flips the direction and runs from the current progress.
    virtual void Reverse();
    /// Progress 0, State Start, timer removed; the direction is kept.
    virtual void Reset();
    /// Removes the timer; nothing else changes.
    virtual void Stop();

    // ---- Factories: each makes a tween, starts it and returns it ----
    /// A base tween without subject; onProgress receives the eased value from 0 to 1.
    static std::shared_ptr<VXTween> ValueTo(FloatDelegate onProgress, float duration = 0.5f,
                                            VoidDelegate onComplete = {}, EaseType easeType = EaseType::Out,
                                            VX::TimeSpaceType timeSpaceType = VX::TimeSpaceType::Game,
                                            bool isLoop = false);

#define VX_TWEEN_FACTORY_TAIL                                                               \
    float duration = 0.5f, VoidDelegate onComplete = {}, EaseType easeType = EaseType::Out, \
          VX::TimeSpaceType timeSpaceType = VX::TimeSpaceType::Game, bool isLoop = false,   \
          FloatDelegate onProgress = {}
    /// Moves to `moveVector` (type To).
    static std::shared_ptr<VXMoveTween> MoveTo(VXObject* vxObject, engine::Vector3 moveVector,
                                               VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveTo(engine::SceneObject* sceneObject, engine::Vector3 moveVector,
                                               VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveTo(engine::Vector3 moveVector, VX_TWEEN_FACTORY_TAIL);
    /// Moves by `moveVector` (type By).
    static std::shared_ptr<VXMoveTween> MoveBy(VXObject* vxObject, engine::Vector3 moveVector,
                                               VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveBy(engine::SceneObject* sceneObject, engine::Vector3 moveVector,
                                               VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveBy(engine::Vector3 moveVector, VX_TWEEN_FACTORY_TAIL);
    /// Moves by (amount, 0, 0).
    static std::shared_ptr<VXMoveTween> MoveXBy(VXObject* vxObject, float amount, VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveXBy(engine::SceneObject* sceneObject, float amount,
                                                VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveXBy(float amount, VX_TWEEN_FACTORY_TAIL);
    /// Moves by (0, amount, 0).
    static std::shared_ptr<VXMoveTween> MoveYBy(VXObject* vxObject, float amount, VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveYBy(engine::SceneObject* sceneObject, float amount,
                                                VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveYBy(float amount, VX_TWEEN_FACTORY_TAIL);
    /// x goes to `amount`, y and z stay (type SingleTo, axis X).
    static std::shared_ptr<VXMoveTween> MoveXTo(VXObject* vxObject, float amount, VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveXTo(engine::SceneObject* sceneObject, float amount,
                                                VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveXTo(float amount, VX_TWEEN_FACTORY_TAIL);
    /// y goes to `amount`, x and z stay (type SingleTo, axis Y).
    static std::shared_ptr<VXMoveTween> MoveYTo(VXObject* vxObject, float amount, VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveYTo(engine::SceneObject* sceneObject, float amount,
                                                VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXMoveTween> MoveYTo(float amount, VX_TWEEN_FACTORY_TAIL);
    /// Scales uniformly to `scaleTarget` from the subject's scale when the tween is made.
    static std::shared_ptr<VXScaleTween> ScaleTo(VXObject* vxObject, float scaleTarget,
                                                 VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXScaleTween> ScaleTo(engine::SceneObject* sceneObject, float scaleTarget,
                                                 VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXScaleTween> ScaleTo(float scaleTarget, VX_TWEEN_FACTORY_TAIL);
    /// Fades the colour to `colorTarget`.
    static std::shared_ptr<VXColorTween> ColorTo(VXObject* vxObject, engine::Color colorTarget,
                                                 VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXColorTween> ColorTo(engine::SceneObject* sceneObject, engine::Color colorTarget,
                                                 VX_TWEEN_FACTORY_TAIL);
    static std::shared_ptr<VXColorTween> ColorTo(engine::Color colorTarget, VX_TWEEN_FACTORY_TAIL);
#undef VX_TWEEN_FACTORY_TAIL

#define VX_SHAKE_FACTORY_TAIL                                                                      \
    float magnitude = 10.f, float frequency = 10.f, float decay = 0.9f, Axis shakeAxis = Axis::Y,  \
          VoidDelegate onComplete = {}, VX::TimeSpaceType timeSpaceType = VX::TimeSpaceType::Game, \
          FloatDelegate onProgress = {}
    /// Swings one coordinate (or the scale) around its resting value with a sine whose magnitude
    /// decays by `decay` every step; ends once it is below 0.1, at the resting value.
    static std::shared_ptr<VXShakeTween> Shake(VXObject* vxObject, VX_SHAKE_FACTORY_TAIL);
    static std::shared_ptr<VXShakeTween> Shake(engine::SceneObject* sceneObject, VX_SHAKE_FACTORY_TAIL);
    static std::shared_ptr<VXShakeTween> Shake(VX_SHAKE_FACTORY_TAIL);
#undef VX_SHAKE_FACTORY_TAIL

    /// Copies `tween` onto each object (its kind copies itself) and starts the copies one after
    /// another, `delay` seconds of Game time apart, the first `delay` after the call (0: within it).
    static std::vector<std::shared_ptr<VXTween>> SequenceTween(const std::vector<VXObject*>& objectList,
                                                               const std::shared_ptr<VXTween>& tween,
                                                               float delay = 0.15f);

  protected:
    /// The curve for easeType and the rate for duration.
    virtual void Calibrate();
    /// One step (see the class comment). Final: the per-frame timer calls it directly.
    virtual void RunTween() final;
    /// Calls onProgress with the projected value.
    virtual void OnProgress(float projectedValue);
    /// Removes the timer, then calls onComplete.
    virtual void OnComplete();

    /// Copies onComplete, onProgress, duration, easeType, isLooping, type and the time space type.
    void SetCommonVars(const VXTween& model);
    /// Sets that subject and clears the other.
    void SetSubject(VXObject* subject);
    void SetSubject(engine::SceneObject* subject);

  private:
    /// Sets the values, then Calibrate, Reset, Start (all virtual).
    void SetCalibrateStart(FloatDelegate onProgress, float duration = 0.5f, VoidDelegate onComplete = {},
                           EaseType easeType = EaseType::Out,
                           VX::TimeSpaceType timeSpaceType = VX::TimeSpaceType::Game, bool isLoop = false,
                           Type type = Type::To);
    using EaseFunction = float (*)(float, float, float);

    /// The timer's callback: identified by (this tween, RunTween).
    VoidDelegate RunTweenDelegate();
    // The step itself, called by the timer without a virtual dispatch (RunTween is final).
    static void RunTweenOf(VXTween* tween);

    EaseFunction easeCurve_ = nullptr;
    // Whether this tween's timer may be registered; only the tween itself can make its key, so
    // while this is false there is nothing to remove.
    bool mayBeRegistered_ = false;
    void RemoveTimer();
    void Register();

    static std::shared_ptr<VXMoveTween> _MoveTo(VXObject* vxObject, engine::SceneObject* sceneObject,
                                                engine::Vector3 modPosition, Type type, float duration,
                                                VoidDelegate onComplete, EaseType easeType,
                                                VX::TimeSpaceType timeSpaceType, bool isLoop,
                                                FloatDelegate onProgress, Axis _axis = Axis::X);
    static std::shared_ptr<VXScaleTween> _ScaleTo(VXObject* vxObject, engine::SceneObject* sceneObject,
                                                  float scaleTarget, float duration, VoidDelegate onComplete,
                                                  EaseType easeType, VX::TimeSpaceType timeSpaceType,
                                                  bool isLoop, FloatDelegate onProgress);
    static std::shared_ptr<VXColorTween> _ColorTo(VXObject* vxObject, engine::SceneObject* sceneObject,
                                                  engine::Color colorTarget, float duration,
                                                  VoidDelegate onComplete, EaseType easeType,
                                                  VX::TimeSpaceType timeSpaceType, bool isLoop,
                                                  FloatDelegate onProgress);
    static std::shared_ptr<VXShakeTween> _Shake(VXObject* vxObject, engine::SceneObject* sceneObject,
                                                float magnitude, float frequency, float decay, Axis shakeAxis,
                                                VoidDelegate onComplete, VX::TimeSpaceType timeSpaceType,
                                                FloatDelegate onProgress);
};

}  // namespace VX
