/*
 * Hands one soda's template, fizz height and fizz position to the current drink creator when
 * SelectSoda runs; without a creator the call does nothing.
 */
#include "game/custom/Soda.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/custom/CreateDrinkController.h"

namespace game {

void Soda::Reflect(engine::TypeBuilder<Soda>& t) {
    t.Field("template", &Soda::template_)
        .Field("fizzSize", &Soda::fizzSize)
        .Field("fizzY", &Soda::fizzY)
        .Operation("SelectSoda", &Soda::SelectSoda);
}

void Soda::SelectSoda() {
    if (CreateDrinkController* c = CreateDrinkController::Instance.get()) c->AddSoda(template_.get(), fizzSize, fizzY);
}

}  // namespace game
