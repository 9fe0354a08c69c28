/*
 * Publishes a glass entry's fields by name and lets a button binding select the matching glass in
 * the drink view.
 */
#include "game/drink/Glass.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/drink/ViewGlasses.h"

namespace game {

void Glass::Reflect(engine::TypeBuilder<Glass>& t) {
    // Data files and bindings refer to these strings, so a renamed entry no longer matches them.
    t.Field("fizz", &Glass::fizz)
        .Field("juice", &Glass::juice)
        .Field("id", &Glass::id)
        .Field("bubblePos", &Glass::bubblePos)
        .Field("killBuble", &Glass::killBuble)
        .Field("decorationPos", &Glass::decorationPos)
        .Field("button", &Glass::button)
        .Field("posJuiceStart", &Glass::posJuiceStart)
        .Field("parenDecoration", &Glass::parenDecoration)
        .Field("textBoard", &Glass::textBoard)
        .Field("viewGlass", &Glass::viewGlass)
        .Operation("ShowViewGlass", &Glass::ShowViewGlass);
}

void Glass::ShowViewGlass() {
    // The call is static, so an entry needs no reference to a ViewGlasses object.
    ViewGlasses::ShowInScene(viewGlass);
}

}  // namespace game
