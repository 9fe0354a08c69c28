/*
 * Turns pointer and selection events into a tint. The handlers only set or clear flags;
 * currentState reduces the flags and interactability to one state, and UpdateTransition fades the
 * target graphic to that state's colour. Enabling registers the object with the UI system, and
 * disabling removes it and takes the tint off.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectOn(sceneObject()).interactable; }

Selectable::State Selectable::currentState() const {
    // The order is the priority: a selected object under the pointer shows the selected colour,
    // and not being interactable overrides every flag.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (selected_) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateTransition() {
    // The graphic is looked up on each call, so a target that is replaced or destroyed needs no
    // extra handling.
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Selected: c = colors.selectedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not guarded by IsInteractable, unlike the press: an object disabled while held must still
    // drop the flag, or it would show as pressed once enabled again.
    pointerDown_ = false;
    UpdateTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTransition();
}

void Selectable::OnSelect(PointerEventData*) {
    selected_ = true;
    UpdateTransition();
}

void Selectable::OnDeselect(PointerEventData*) {
    selected_ = false;
    UpdateTransition();
}

void Selectable::OnEnable() {
    UISystem::AddSelectable(this);
    UpdateTransition();
}

void Selectable::OnDisable() {
    UISystem::RemoveSelectable(this);
    // A disabled object may get no release or exit event, so both flags are dropped here.
    pointerDown_ = pointerInside_ = false;
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    // White is the neutral tint, leaving the graphic its own colour.
    if (g && transition == Transition::ColorTint) g->CrossFadeColor(Color::White());
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace engine
