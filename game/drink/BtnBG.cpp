/*
 * Applies one background choice: the index goes to the preferences and the picture to the current
 * Controller.
 */
#include "game/drink/BtnBG.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "game/drink/Controller.h"

namespace game {

void BtnBG::Reflect(engine::TypeBuilder<BtnBG>& t) {
    t.Field("image", &BtnBG::image)
        .Field("isSunLight", &BtnBG::isSunLight)
        .Field("index", &BtnBG::index)
        .Operation("SetBG", &BtnBG::SetBG);
}

void BtnBG::SetBG() {
    // Stored before the controller is looked up, so the choice is kept for Controller::LoadBG even
    // when no controller exists now.
    engine::Preferences::SetInt(Controller::kBackgroundKey, index);
    Controller* controller = Controller::Instance.get();
    if (!controller) return;
    engine::Image* picture = image.get();
    controller->SetBG(picture ? picture->sprite : nullptr, isSunLight);
}

}  // namespace game
