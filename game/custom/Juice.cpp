/*
 * Reads the sprite from the button's image at the moment of selection, so a sprite changed earlier
 * is the one poured.
 */
#include "game/custom/Juice.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/custom/CreateDrinkController.h"

namespace game {

void Juice::Reflect(engine::TypeBuilder<Juice>& t) {
    t.Field("sprite", &Juice::sprite).Operation("Select", &Juice::Select);
}

void Juice::Select() {
    CreateDrinkController* c = CreateDrinkController::Instance.get();
    if (!c) return;
    engine::Image* image = sprite.get();
    // Without an image AddJuice is still called, with null.
    c->AddJuice(image ? image->sprite : nullptr);
}

}  // namespace game
