/*
 * Forwards the selection of a decoration button to the current CreateDrinkController together with
 * the button's template; while no controller exists, selecting does nothing.
 */
#include "game/custom/Decoration.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/custom/CreateDrinkController.h"

namespace game {

void Decoration::Reflect(engine::TypeBuilder<Decoration>& t) {
    t.Field("decorationTemplate", &Decoration::decorationTemplate).Operation("Select", &Decoration::Select);
}

void Decoration::Select() {
    if (CreateDrinkController* c = CreateDrinkController::Instance.get()) c->AddDecoration(decorationTemplate.get());
}

}  // namespace game
