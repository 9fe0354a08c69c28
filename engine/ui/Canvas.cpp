/*
 * Finds a canvas's place among its parents and lays a root canvas over the screen. An enabled
 * canvas is registered with UISystem and laid out at once; disabling it removes it. Layout takes
 * the scale from an enabled scaler first, and nested canvases read that scale from their root.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = sceneObject()->parent(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (SceneObject* o = sceneObject()->parent(); o; o = o->parent()) {
        // No early exit: each enabled canvas found higher up replaces the last, so the topmost
        // wins. Disabled ones are skipped.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    }
    return root;
}

float Canvas::effectiveScale() const {
    const Canvas* root = rootCanvas();
    return root->scaleFactor > 0 ? root->scaleFactor : 1.f;
}

void Canvas::UpdateRootLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        // Warns once per canvas, however often the layout is repeated.
        if (!warned_) {
            warned_ = true;
            Log::Warning("Canvas: '" + name() + "' has no RectTransform; give its object {\"type\": \"RectTransform\"}");
        }
        return;
    }
    if (!isRootCanvas()) return;
    // The result is stored in the field, where effectiveScale finds it for nested canvases.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scaleFactor = scaler->ScaleFor(Vector2(float(Screen::width()), float(Screen::height())));
    const float s = scaleFactor > 0 ? scaleFactor : 1.f;
    const float w = float(Screen::width()), h = float(Screen::height());
    // On a 1080 x 1920 screen at scale 2, the rectangle is 540 x 960 units, centred at pixel (540,
    // 960).
    rt->SetRootLayout({w / s, h / s}, {w * 0.5f, h * 0.5f, 0.f}, s);
}

void Canvas::OnEnable() {
    UISystem::AddCanvas(this);
    UpdateRootLayout();
}

void Canvas::OnDisable() { UISystem::RemoveCanvas(this); }

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

}  // namespace engine
