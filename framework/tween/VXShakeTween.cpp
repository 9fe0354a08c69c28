/*
 * Swings one coordinate or the scale of the subject about an anchor, driven by the base class's
 * per-frame step. Reset reads the anchor, so the subject and axis must be set before it runs.
 * OnProgress then computes an absolute value from anchor, phase and magnitude, so offsets do not
 * pile up from step to step; the eased progress itself goes only to the callback.
 */
#include "framework/tween/VXShakeTween.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace VX {

VXShakeTween::VXShakeTween() = default;

void VXShakeTween::SetShake(float magnitude, float frequency, float decay, Axis axis) {
    shakeAxis = axis;
    magnitudeMax = magnitudeNow = magnitude;
    shakeProgress = 0.f;
    shakeFrequency = frequency;
    shakeDecay = decay;
}

void VXShakeTween::Reset() {
    magnitudeNow = magnitudeMax;
    VXTween::Reset();
    shakeAnchor = 0.f;
    if (VXObject* o = vxObject.get()) {
        switch (shakeAxis) {
            case Axis::X:
                shakeAnchor = o->x();
                break;
            case Axis::Y:
                shakeAnchor = o->y();
                break;
            case Axis::Z:
                shakeAnchor = o->z();
                break;
            case Axis::Scale:
                shakeAnchor = o->Scale();
                break;
        }
    } else if (engine::SceneObject* s = sceneObject.get()) {
        const engine::Vector3 p = s->transform()->localPosition();
        switch (shakeAxis) {
            case Axis::X:
                shakeAnchor = p.x;
                break;
            case Axis::Y:
                shakeAnchor = p.y;
                break;
            case Axis::Z:
                shakeAnchor = p.z;
                break;
            case Axis::Scale:
                // x stands for all three components, since a step writes one value to each of
                // them.
                shakeAnchor = s->transform()->localScale().x;
                break;
        }
    }
}

std::shared_ptr<VXTween> VXShakeTween::CopyTo(VXObject* subject, std::shared_ptr<VXTween> tween) {
    auto copy = std::dynamic_pointer_cast<VXShakeTween>(tween);
    if (!copy) copy = std::make_shared<VXShakeTween>();
    // Must come before the base copy, whose virtual Reset reads shakeAxis and magnitudeMax.
    // Passing magnitudeMax, not magnitudeNow, gives a copy made in mid-shake its full strength.
    copy->SetShake(magnitudeMax, shakeFrequency, shakeDecay, shakeAxis);
    VXTween::CopyTo(subject, copy);  // its reset takes the anchor from the new subject
    return copy;
}

void VXShakeTween::OnProgress(float progress) {
    const float m = magnitudeNow * shakeDecay;
    // The cut-off yields the exact 0 that the end test below compares with. Magnitude 1 with decay
    // 0.5 gives 0.5, 0.25, 0.125, then 0.0625 becomes 0.
    magnitudeNow = m < 0.1f ? 0.f : m;
    const VX::TimeSpace* space = TimeSpace();
    // Without a time space the phase stands still, while the magnitude still decays.
    shakeProgress += shakeFrequency * (space ? space->DeltaTime : 0.f);
    currentShakeValue = shakeAnchor + std::sin(shakeProgress) * magnitudeNow;

    if (engine::SceneObject* s = sceneObject.get()) {
        engine::Transform* t = s->transform();
        engine::Vector3 p = t->localPosition();
        switch (shakeAxis) {
            case Axis::X:
                p.x = currentShakeValue;
                break;
            case Axis::Y:
                p.y = currentShakeValue;
                break;
            case Axis::Z:
                p.z = currentShakeValue;
                break;
            case Axis::Scale:
                t->setLocalScale({currentShakeValue, currentShakeValue, currentShakeValue});
                break;
        }
        // For Axis::Scale, p is still the position read above.
        t->setLocalPosition(p);
    } else if (VXObject* o = vxObject.get()) {
        switch (shakeAxis) {
            case Axis::X:
                o->x(currentShakeValue);
                break;
            case Axis::Y:
                o->y(currentShakeValue);
                break;
            case Axis::Z:
                o->z(currentShakeValue);
                break;
            case Axis::Scale:
                o->Scale(currentShakeValue);
                break;
        }
        o->Project();
    }

    VXTween::OnProgress(progress);
    // At magnitude 0 the value just applied was the anchor, so the subject is already at rest when
    // onComplete runs.
    if (magnitudeNow == 0.f) {
        OnComplete();
        Stop();
    }
}

}  // namespace VX
