/*
 * Animates a button's size and colour as a small state machine driven by one UI timer. ToPressed
 * and ToReleased only choose the state and make sure the timer runs; Run then advances the size
 * and colour in memory and hands them to the Calibrate methods, which write them to the scene.
 * Either state can interrupt the other, as both start from the current colour. Once a step sets
 * the state to None, the next Run removes the timer.
 */
#include "framework/input/VXButtonAnimatorCore.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Delegate.h"
#include "framework/time/VXTime.h"

namespace VX {

namespace {
// Per-frame rates of the two steps.
constexpr float kPressRate = 0.3f;
constexpr float kReleaseColorRate = 0.2f;
constexpr float kWobblePhaseStep = 0.35f;
// From 0.15, the amplitude first falls below kWobbleRest on the 31st frame, which sets the length
// of a release.
constexpr float kWobbleDecay = 0.85f;
constexpr float kWobbleRest = 0.001f;
}  // namespace

void VXButtonAnimatorCore::Reflect(engine::TypeBuilder<VXButtonAnimatorCore>& t) {
    t.Field("animateColor", &VXButtonAnimatorCore::animateColor)
        .Field("animateSize", &VXButtonAnimatorCore::animateSize)
        .Field("holdColor", &VXButtonAnimatorCore::holdColor)
        .Field("originalColor", &VXButtonAnimatorCore::originalColor)
        .Field("activeColor", &VXButtonAnimatorCore::activeColor)
        .Field("targetGraphic", &VXButtonAnimatorCore::targetGraphic)
        .Field("targetObject", &VXButtonAnimatorCore::targetObject)
        .Operation("ToPressed", &VXButtonAnimatorCore::ToPressed)
        .Operation("ToReleased", &VXButtonAnimatorCore::ToReleased)
        .Operation("OnActivate", &VXButtonAnimatorCore::OnActivate)
        .Operation("OnUnable", &VXButtonAnimatorCore::OnUnable)
        .Operation("Run", &VXButtonAnimatorCore::Run)
        .Operation("RunToPressed", &VXButtonAnimatorCore::RunToPressed)
        .Operation("RunToReleased", &VXButtonAnimatorCore::RunToReleased)
        .Operation("CalibrateSize", &VXButtonAnimatorCore::CalibrateSize)
        .Operation("CalibrateColor", &VXButtonAnimatorCore::CalibrateColor)
        .Operation("Terminate", &VXButtonAnimatorCore::Terminate);
}

void VXButtonAnimatorCore::Awake() {
    // Set before CalibrateColor, which would otherwise paint the drawable with the transparent
    // default.
    if (animateColor) currentColor = originalColor;
    if (!targetGraphic) targetGraphic = GetComponent<engine::Graphic>();
    CalibrateColor();
}

void VXButtonAnimatorCore::OnDestroy() {
    Terminate();
}

void VXButtonAnimatorCore::StartRunning() {
    // One registration per callback: a press after a release re-uses the same one.
    VXTime::Add(TimeSpaceType::UI, VX_BIND(this, VXButtonAnimatorCore::Run), sceneObject(), 0.f, 0);
}

void VXButtonAnimatorCore::ToPressed() {
    if (state == State::Pressing) return;
    StartRunning();
    state = State::Pressing;
}

void VXButtonAnimatorCore::ToReleased() {
    if (state == State::Releasing) return;
    // The phase starts negative so that the wobble begins on the small side, near the pressed
    // size: the first frame has phase -0.65 and amplitude 0.1275, giving a size of about 0.923.
    sizeStep = -1.f;
    sizeMag = enlargedSize;
    StartRunning();
    state = State::Releasing;
}

void VXButtonAnimatorCore::OnActivate() {
    // Set ahead of ToReleased, which returns early during a release; the flash then still shows
    // and fades with the wobble under way.
    currentColor = activeColor;
    ToReleased();
}

void VXButtonAnimatorCore::OnUnable() {}

void VXButtonAnimatorCore::Run() {
    switch (state) {
        case State::None:
            VXTime::Remove(VX_BIND(this, VXButtonAnimatorCore::Run));
            break;
        case State::Releasing:
            RunToReleased();
            break;
        case State::Pressing:
            RunToPressed();
            break;
    }
    if (animateSize) CalibrateSize();
    if (animateColor) CalibrateColor();
}

void VXButtonAnimatorCore::RunToPressed() {
    const float s = currentSize;
    currentSize = s + (reducedSize - s) * kPressRate;
    currentColor = engine::Color::LerpUnclamped(currentColor, holdColor, kPressRate);
    // Tests the size before this step. From 1 the press ends on the sixth frame at about 0.956;
    // neither size nor colour is snapped to its goal.
    if (reducedSize - s > -0.01f) state = State::None;
}

void VXButtonAnimatorCore::RunToReleased() {
    sizeStep += kWobblePhaseStep;
    sizeMag *= kWobbleDecay;
    currentSize = 1.f + std::sin(sizeStep) * sizeMag;
    currentColor = engine::Color::LerpUnclamped(currentColor, originalColor, kReleaseColorRate);
    if (sizeMag < kWobbleRest) {
        // Sets exact resting values, since the sine and the colour blend only come close to them.
        state = State::None;
        currentSize = 1.f;
        currentColor = originalColor;
    }
}

void VXButtonAnimatorCore::CalibrateSize() {
    if (engine::SceneObject* target = TargetObject()) {
        // Replaces the target's whole local scale, so a scale other than 1 set elsewhere is lost.
        target->transform()->setLocalScale(engine::Vector3(1.f, 1.f, 1.f) * currentSize);
    }
}

void VXButtonAnimatorCore::CalibrateColor() {
    // Checked here as well as in Run, because Awake calls this method directly.
    if (!animateColor) return;
    if (engine::Graphic* g = targetGraphic.get()) g->color = currentColor;
}

void VXButtonAnimatorCore::Terminate() {
    VXTime::Remove(VX_BIND(this, VXButtonAnimatorCore::Run));
}

}  // namespace VX
