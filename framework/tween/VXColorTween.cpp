/*
 * Calibration samples the subject's current colour as the start, and each progress step blends
 * from it towards endColor and writes the result back. Both prefer the managed object and
 * otherwise go through the drawable that Calibrate stored in proxyGraphic.
 */
#include "framework/tween/VXColorTween.h"

#include <algorithm>

#include "framework/objects/GraphicColor.h"

namespace VX {

VXColorTween::VXColorTween() = default;

void VXColorTween::SetColor(engine::Color color) {
    endColor = color;
}

void VXColorTween::Calibrate() {
    VXTween::Calibrate();
    if (VXObject* o = vxObject.get()) {
        startColor = o->Color();
    } else if (engine::SceneObject* s = sceneObject.get()) {
        proxyGraphic = GraphicColor::Find(s);
        GraphicColor::Get(proxyGraphic.get(), startColor);  // no drawable: startColor stays
    }
}

std::shared_ptr<VXTween> VXColorTween::CopyTo(VXObject* subject, std::shared_ptr<VXTween> tween) {
    // A null tween, or one of another class, makes the cast yield null, so a new colour tween is
    // filled instead; callers must use the returned pointer.
    auto copy = std::dynamic_pointer_cast<VXColorTween>(tween);
    if (!copy) copy = std::make_shared<VXColorTween>();
    VXTween::CopyTo(subject, copy);
    copy->startColor = startColor;
    copy->endColor = endColor;
    return copy;
}

void VXColorTween::OnProgress(float progress) {
    VXTween::OnProgress(progress);
    const engine::Color c = engine::Color::Lerp(startColor, endColor, std::clamp(progress, 0.f, 1.f));
    if (VXObject* o = vxObject.get()) {
        o->Color(c);
    } else if (sceneObject.get() && proxyGraphic.get()) {
        GraphicColor::Set(proxyGraphic.get(), c);
    }
}

}  // namespace VX
