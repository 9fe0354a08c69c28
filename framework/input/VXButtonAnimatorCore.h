#pragma once
// A button's press feedback: while pressed the element shrinks a little and tints towards a hold
// colour; released, it springs back with a short decaying wobble and returns to its normal colour.
// It steps frame by frame on the UI time space, so it keeps working while Game is paused; every
// rate is per frame, not per second. The button core on the same object calls ToPressed and
// ToReleased.
//
// Hooks: Awake sets the resting colour and finds the drawable; OnDestroy ends the frame timer.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Graphic;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace VX {

/// Main thread only.
class VXButtonAnimatorCore : public engine::Component {
  public:
    /// What the frame step does (32-bit).
    enum class State : int32_t {
        None = 0,       ///< idle
        Pressing = 1,   ///< shrinking towards reducedSize
        Releasing = 2,  ///< wobbling back to size 1
    };

    /// Size while pressed.
    static constexpr float reducedSize = 0.95f;
    /// Starting amplitude of the release wobble.
    static constexpr float enlargedSize = 0.15f;

    static void Reflect(engine::TypeBuilder<VXButtonAnimatorCore>& t);

    // ---- Fields, in order (the colours, flags and targets are authored) ----
    /// Drive the colour of targetGraphic.
    bool animateColor = true;
    /// Drive the scale of targetObject.
    bool animateSize = true;
    /// Approached while pressed.
    engine::Color holdColor{0.f, 0.f, 0.f, 1.f};
    /// Resting colour, reached at the end of a release.
    engine::Color originalColor{0.f, 0.f, 0.f, 1.f};
    /// Flash colour the button core sets when its action fires.
    engine::Color activeColor{0.f, 0.f, 0.f, 1.f};
    /// Shown now (run-time state, not stored).
    engine::Color currentColor{0.f, 0.f, 0.f, 0.f};
    /// Run-time state, not stored.
    State state = State::None;
    /// Element whose colour is driven; defaults to the drawable on this object.
    engine::Ref<engine::Graphic> targetGraphic;
    /// Object whose local scale is driven.
    engine::Ref<engine::SceneObject> targetObject;
    /// Scale factor shown now.
    float currentSize = 1.f;
    /// Phase of the release wobble, radians.
    float sizeStep = 0.f;
    /// Amplitude of the release wobble.
    float sizeMag = 0.f;

    /// targetObject.
    engine::SceneObject* TargetObject() const { return targetObject.get(); }

    // ---- Operations ----
    /// Starts shrinking (nothing when already pressing).
    void ToPressed();
    /// Starts the wobble from the size and colour reached (nothing when already releasing).
    void ToReleased();
    /// currentColor = activeColor, then ToReleased().
    void OnActivate();
    /// Does nothing.
    void OnUnable();
    /// One frame: the step of the state (or the end of the timer once idle), then the size and the
    /// colour are applied.
    void Run();
    /// One frame of shrinking; idle once the size is below 0.96.
    void RunToPressed();
    /// One frame of the wobble; at rest (size 1, originalColor) once the amplitude is below 0.001.
    void RunToReleased();
    /// targetObject's local scale = currentSize on every axis (when there is a target).
    virtual void CalibrateSize();
    /// targetGraphic's colour = currentColor (when there is a target and animateColor).
    virtual void CalibrateColor();
    /// Ends the frame timer.
    void Terminate();

    /// The creation step: the resting colour (with animateColor), the default drawable, then
    /// CalibrateColor().
    void Awake() override;
    void OnDestroy() override;
    bool wantsFrameHooks() const override { return false; }

  private:
    void StartRunning();
};

}  // namespace VX
