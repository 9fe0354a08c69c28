#pragma once
// A button: a click (down and up on it, no drag in between) while it is interactable runs its
// onClick listeners — calls bound in data first, then listeners added in code.

#include "engine/reflect/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    /// Runs onClick as a click would (when active and interactable).
    void Click();

    void OnPointerClick(PointerEventData& data) override;

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
