// The factory operations of VXTween: each kind in its three subject forms (managed object, scene
// object, none), sharing one builder per family.

#include <utility>

#include "engine/core/Transform.h"
#include "framework/tween/VXColorTween.h"
#include "framework/tween/VXMoveTween.h"
#include "framework/tween/VXScaleTween.h"
#include "framework/tween/VXShakeTween.h"
#include "framework/tween/VXTween.h"

namespace VX {

// ---- Builders ----

std::shared_ptr<VXMoveTween> VXTween::_MoveTo(VXObject* vxObject, engine::SceneObject* sceneObject,
                                              engine::Vector3 modPosition, Type type, float duration,
                                              VoidDelegate onComplete, EaseType easeType,
                                              VX::TimeSpaceType timeSpaceType, bool isLoop,
                                              FloatDelegate onProgress, Axis _axis) {
    auto tween = std::make_shared<VXMoveTween>();
    tween->axis = _axis;
    // With no subject the start stays at the zero vector, and the end is worked out from there.
    engine::Vector3 start(0.f);
    // The managed object wins if both pointers are set; the callers below pass at most one. A null
    // pointer given to a subject form enters neither branch, which builds the same tween as the
    // form without a subject.
    if (vxObject) {
        start = vxObject->Position();  // the stored coordinates, without the first fill
        tween->SetSubject(vxObject);
    } else if (sceneObject) {
        // Local space: the vector given for a scene object is measured from its parent, not from
        // the world origin.
        start = sceneObject->transform()->localPosition();
        tween->SetSubject(sceneObject);
    }
    // The start is the position at the time of this call. GetEndVector needs it as well as the
    // type, since a relative move ends at a place that depends on where it began. SetTarget also
    // keeps the difference: a start of (2, 3, 0) and an end of (10, 3, 0) give a modVector of (8,
    // 0, 0).
    tween->SetTarget(start, VXMoveTween::GetEndVector(start, modPosition, type, _axis));
    // The progress delegate comes first here and the completion delegate third, unlike the
    // builder's own parameter order. Both are moved from, so neither may be used below this call.
    tween->SetCalibrateStart(std::move(onProgress), duration, std::move(onComplete), easeType, timeSpaceType,
                             isLoop, type);
    return tween;
}

std::shared_ptr<VXScaleTween> VXTween::_ScaleTo(VXObject* vxObject, engine::SceneObject* sceneObject,
                                                float scaleTarget, float duration, VoidDelegate onComplete,
                                                EaseType easeType, VX::TimeSpaceType timeSpaceType,
                                                bool isLoop, FloatDelegate onProgress) {
    auto tween = std::make_shared<VXScaleTween>();
    // Same precedence as in _MoveTo, but the subject's current scale is not read here; only the
    // target is handed on.
    if (vxObject) {
        tween->SetSubject(vxObject);
    } else if (sceneObject) {
        tween->SetSubject(sceneObject);
    }
    tween->SetScaleTarget(scaleTarget);
    // The type is fixed to To, so the scale target is an absolute value and this family has no
    // relative form.
    tween->SetCalibrateStart(std::move(onProgress), duration, std::move(onComplete), easeType, timeSpaceType,
                             isLoop, Type::To);
    return tween;
}

std::shared_ptr<VXColorTween> VXTween::_ColorTo(VXObject* vxObject, engine::SceneObject* sceneObject,
                                                engine::Color colorTarget, float duration,
                                                VoidDelegate onComplete, EaseType easeType,
                                                VX::TimeSpaceType timeSpaceType, bool isLoop,
                                                FloatDelegate onProgress) {
    auto tween = std::make_shared<VXColorTween>();
    if (vxObject) {
        tween->SetSubject(vxObject);
    } else if (sceneObject) {
        tween->SetSubject(sceneObject);
    }
    // The target colour is written straight into the field, where the scale goes through a setter,
    // and no start colour is taken from the subject here.
    tween->endColor = colorTarget;
    tween->SetCalibrateStart(std::move(onProgress), duration, std::move(onComplete), easeType, timeSpaceType,
                             isLoop, Type::To);
    return tween;
}

std::shared_ptr<VXShakeTween> VXTween::_Shake(VXObject* vxObject, engine::SceneObject* sceneObject,
                                              float magnitude, float frequency, float decay, Axis shakeAxis,
                                              VoidDelegate onComplete, VX::TimeSpaceType timeSpaceType,
                                              FloatDelegate onProgress) {
    auto tween = std::make_shared<VXShakeTween>();
    if (vxObject) {
        tween->SetSubject(vxObject);
    } else if (sceneObject) {
        tween->SetSubject(sceneObject);
    }
    tween->shakeFrequency = frequency;
    tween->shakeDecay = decay;
    tween->shakeAxis = shakeAxis;
    // Both magnitudes begin equal, so a magnitude of 10 gives a maximum of 10 and a current value
    // of 10: the shake opens at full strength, and the maximum holds the opening value apart from
    // the current one.
    tween->magnitudeMax = tween->magnitudeNow = magnitude;
    tween->shakeProgress = 0.f;
    // Duration 0 keeps the base progress at 0: the shake ends by its magnitude, not by progress.
    tween->SetCalibrateStart(std::move(onProgress), 0.f, std::move(onComplete), EaseType::Linear,
                             timeSpaceType, false, Type::To);
    return tween;
}

// ---- Moves ----

#define VX_TWEEN_TAIL_PARAMS                                                                     \
    float duration, VoidDelegate onComplete, EaseType easeType, VX::TimeSpaceType timeSpaceType, \
        bool isLoop, FloatDelegate onProgress
// Expands to parameter names, so it works only inside a function whose parameters come from
// VX_TWEEN_TAIL_PARAMS. It moves both delegates, so a body may use it once. The order must match
// the builders' parameters from duration to onProgress; _MoveTo takes the axis after these, which
// is why the single-axis moves add it behind the macro.
#define VX_TWEEN_TAIL_ARGS \
    duration, std::move(onComplete), easeType, timeSpaceType, isLoop, std::move(onProgress)

std::shared_ptr<VXMoveTween> VXTween::MoveTo(VXObject* vxObject, engine::Vector3 moveVector,
                                             VX_TWEEN_TAIL_PARAMS) {
    // No axis is given, so the default in the declaration of _MoveTo applies; MoveBy, MoveXBy and
    // MoveYBy rely on it too.
    return _MoveTo(vxObject, nullptr, moveVector, Type::To, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXMoveTween> VXTween::MoveTo(engine::SceneObject* sceneObject, engine::Vector3 moveVector,
                                             VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, sceneObject, moveVector, Type::To, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXMoveTween> VXTween::MoveTo(engine::Vector3 moveVector, VX_TWEEN_TAIL_PARAMS) {
    // With no subject to read a position back from, the place to find a step's vector is the
    // tween's own currentVector.
    return _MoveTo(nullptr, nullptr, moveVector, Type::To, VX_TWEEN_TAIL_ARGS);
}

std::shared_ptr<VXMoveTween> VXTween::MoveBy(VXObject* vxObject, engine::Vector3 moveVector,
                                             VX_TWEEN_TAIL_PARAMS) {
    // By makes moveVector an offset from the start that _MoveTo reads, so two identical calls made
    // at different positions get different ends.
    return _MoveTo(vxObject, nullptr, moveVector, Type::By, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXMoveTween> VXTween::MoveBy(engine::SceneObject* sceneObject, engine::Vector3 moveVector,
                                             VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, sceneObject, moveVector, Type::By, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXMoveTween> VXTween::MoveBy(engine::Vector3 moveVector, VX_TWEEN_TAIL_PARAMS) {
    // An offset from the zero start is the same vector as a destination, so without a subject
    // MoveBy and MoveTo reach the same end; only the type passed on differs.
    return _MoveTo(nullptr, nullptr, moveVector, Type::By, VX_TWEEN_TAIL_ARGS);
}

std::shared_ptr<VXMoveTween> VXTween::MoveXBy(VXObject* vxObject, float amount, VX_TWEEN_TAIL_PARAMS) {
    // The zeros are offsets here, so y and z stay as they were and no axis is needed: from (2, 3,
    // 0) an amount of 5 leads to (7, 3, 0).
    return _MoveTo(vxObject, nullptr, {amount, 0.f, 0.f}, Type::By, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXMoveTween> VXTween::MoveXBy(engine::SceneObject* sceneObject, float amount,
                                              VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, sceneObject, {amount, 0.f, 0.f}, Type::By, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXMoveTween> VXTween::MoveXBy(float amount, VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, nullptr, {amount, 0.f, 0.f}, Type::By, VX_TWEEN_TAIL_ARGS);
}

std::shared_ptr<VXMoveTween> VXTween::MoveYBy(VXObject* vxObject, float amount, VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(vxObject, nullptr, {0.f, amount, 0.f}, Type::By, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXMoveTween> VXTween::MoveYBy(engine::SceneObject* sceneObject, float amount,
                                              VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, sceneObject, {0.f, amount, 0.f}, Type::By, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXMoveTween> VXTween::MoveYBy(float amount, VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, nullptr, {0.f, amount, 0.f}, Type::By, VX_TWEEN_TAIL_ARGS);
}

std::shared_ptr<VXMoveTween> VXTween::MoveXTo(VXObject* vxObject, float amount, VX_TWEEN_TAIL_PARAMS) {
    // The zeros are not coordinates here. With plain To they would be destinations and pull y and
    // z to 0; SingleTo with Axis::X marks x as the one component meant, so from (2, 3, 0) an
    // amount of 10 is to end at (10, 3, 0).
    return _MoveTo(vxObject, nullptr, {amount, 0.f, 0.f}, Type::SingleTo, VX_TWEEN_TAIL_ARGS, Axis::X);
}
std::shared_ptr<VXMoveTween> VXTween::MoveXTo(engine::SceneObject* sceneObject, float amount,
                                              VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, sceneObject, {amount, 0.f, 0.f}, Type::SingleTo, VX_TWEEN_TAIL_ARGS, Axis::X);
}
std::shared_ptr<VXMoveTween> VXTween::MoveXTo(float amount, VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, nullptr, {amount, 0.f, 0.f}, Type::SingleTo, VX_TWEEN_TAIL_ARGS, Axis::X);
}

std::shared_ptr<VXMoveTween> VXTween::MoveYTo(VXObject* vxObject, float amount, VX_TWEEN_TAIL_PARAMS) {
    // The amount sits in the y slot and must agree with Axis::Y; putting it in another slot would
    // leave the marked component at 0.
    return _MoveTo(vxObject, nullptr, {0.f, amount, 0.f}, Type::SingleTo, VX_TWEEN_TAIL_ARGS, Axis::Y);
}
std::shared_ptr<VXMoveTween> VXTween::MoveYTo(engine::SceneObject* sceneObject, float amount,
                                              VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, sceneObject, {0.f, amount, 0.f}, Type::SingleTo, VX_TWEEN_TAIL_ARGS, Axis::Y);
}
std::shared_ptr<VXMoveTween> VXTween::MoveYTo(float amount, VX_TWEEN_TAIL_PARAMS) {
    return _MoveTo(nullptr, nullptr, {0.f, amount, 0.f}, Type::SingleTo, VX_TWEEN_TAIL_ARGS, Axis::Y);
}

// ---- Scale and colour ----

std::shared_ptr<VXScaleTween> VXTween::ScaleTo(VXObject* vxObject, float scaleTarget, VX_TWEEN_TAIL_PARAMS) {
    return _ScaleTo(vxObject, nullptr, scaleTarget, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXScaleTween> VXTween::ScaleTo(engine::SceneObject* sceneObject, float scaleTarget,
                                               VX_TWEEN_TAIL_PARAMS) {
    return _ScaleTo(nullptr, sceneObject, scaleTarget, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXScaleTween> VXTween::ScaleTo(float scaleTarget, VX_TWEEN_TAIL_PARAMS) {
    return _ScaleTo(nullptr, nullptr, scaleTarget, VX_TWEEN_TAIL_ARGS);
}

std::shared_ptr<VXColorTween> VXTween::ColorTo(VXObject* vxObject, engine::Color colorTarget,
                                               VX_TWEEN_TAIL_PARAMS) {
    return _ColorTo(vxObject, nullptr, colorTarget, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXColorTween> VXTween::ColorTo(engine::SceneObject* sceneObject, engine::Color colorTarget,
                                               VX_TWEEN_TAIL_PARAMS) {
    return _ColorTo(nullptr, sceneObject, colorTarget, VX_TWEEN_TAIL_ARGS);
}
std::shared_ptr<VXColorTween> VXTween::ColorTo(engine::Color colorTarget, VX_TWEEN_TAIL_PARAMS) {
    // With neither pointer set no SetSubject call is made, so the builder gives the tween just its
    // target colour, timing and delegates.
    return _ColorTo(nullptr, nullptr, colorTarget, VX_TWEEN_TAIL_ARGS);
}

#undef VX_TWEEN_TAIL_PARAMS
#undef VX_TWEEN_TAIL_ARGS

// ---- Shake ----

std::shared_ptr<VXShakeTween> VXTween::Shake(VXObject* vxObject, float magnitude, float frequency,
                                             float decay, Axis shakeAxis, VoidDelegate onComplete,
                                             VX::TimeSpaceType timeSpaceType, FloatDelegate onProgress) {
    // A shake has no duration, easing or loop to pass, so the shared tail does not fit and the
    // delegates are moved by hand. timeSpaceType stands between the two, in the order _Shake
    // expects.
    return _Shake(vxObject, nullptr, magnitude, frequency, decay, shakeAxis, std::move(onComplete),
                  timeSpaceType, std::move(onProgress));
}
std::shared_ptr<VXShakeTween> VXTween::Shake(engine::SceneObject* sceneObject, float magnitude,
                                             float frequency, float decay, Axis shakeAxis,
                                             VoidDelegate onComplete, VX::TimeSpaceType timeSpaceType,
                                             FloatDelegate onProgress) {
    return _Shake(nullptr, sceneObject, magnitude, frequency, decay, shakeAxis, std::move(onComplete),
                  timeSpaceType, std::move(onProgress));
}
std::shared_ptr<VXShakeTween> VXTween::Shake(float magnitude, float frequency, float decay, Axis shakeAxis,
                                             VoidDelegate onComplete, VX::TimeSpaceType timeSpaceType,
                                             FloatDelegate onProgress) {
    // Magnitude, frequency and decay are all floats, so the compiler accepts them in a wrong
    // order; keep the sequence of _Shake.
    return _Shake(nullptr, nullptr, magnitude, frequency, decay, shakeAxis, std::move(onComplete),
                  timeSpaceType, std::move(onProgress));
}

}  // namespace VX
