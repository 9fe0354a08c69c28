/*
 * Runs the onClick listeners: a left pointer click goes through Click, so pointer and direct calls
 * obey the same active and interactable check.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    Click();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Selectable>().Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
}

}  // namespace engine
