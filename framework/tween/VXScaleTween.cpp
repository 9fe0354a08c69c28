/*
 * Turns the eased progress of a running tween into a uniform scale on its subject. SetScaleTarget
 * fixes a start and a difference, and OnProgress interpolates from them on each step. Both CopyTo
 * overloads set the subject before the target, because the start is read from that subject.
 */
#include "framework/tween/VXScaleTween.h"

#include "engine/core/Transform.h"

namespace VX {

VXScaleTween::VXScaleTween() = default;

void VXScaleTween::SetScaleTarget(float endScale) {
    scaleTarget = endScale;
    if (VXObject* o = vxObject.get()) {
        startScale = o->Scale();
    } else if (engine::SceneObject* s = sceneObject.get()) {
        startScale = s->transform()->localScale().x;
    }
    scaleFactor = scaleTarget - startScale;
}

std::shared_ptr<VXTween> VXScaleTween::CopyTo(VXObject* subject, std::shared_ptr<VXTween> tween) {
    auto copy = std::dynamic_pointer_cast<VXScaleTween>(tween);
    // A passed tween of another kind is not used, so callers need the returned pointer.
    if (!copy) copy = std::make_shared<VXScaleTween>();
    VXTween::CopyTo(subject, copy);
    copy->SetScaleTarget(scaleTarget);
    return copy;
}

std::shared_ptr<VXTween> VXScaleTween::CopyTo(engine::SceneObject* subject, std::shared_ptr<VXTween> tween) {
    auto copy = std::dynamic_pointer_cast<VXScaleTween>(tween);
    if (!copy) copy = std::make_shared<VXScaleTween>();
    VXTween::CopyTo(subject, copy);
    copy->SetScaleTarget(scaleTarget);
    return copy;
}

void VXScaleTween::OnProgress(float progress) {
    VXTween::OnProgress(progress);
    // From 2 to 0.5 the factor is -1.5, so progress 0.5 gives 1.25.
    const float s = startScale + scaleFactor * progress;
    if (engine::SceneObject* so = sceneObject.get()) {
        so->transform()->setLocalScale({s, s, s});
    } else if (VXObject* o = vxObject.get()) {
        o->Scale(s);
        if (!o->AutoProjection()) o->Project();
    }
}

}  // namespace VX
