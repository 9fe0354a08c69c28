/*
 * Carries the bubble and foam settings of one soda as plain data and, on SetBeverage, passes
 * itself to the current Controller, which does the work of applying them. The fields are read at
 * that moment, so a later edit shows only after another SetBeverage call.
 */
#include "game/drink/BeverageSetting.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/drink/Controller.h"

namespace game {

void BeverageSetting::Reflect(engine::TypeBuilder<BeverageSetting>& t) {
    t.Field("fastBig", &BeverageSetting::fastBig)
        .Field("fastSmall", &BeverageSetting::fastSmall)
        .Field("slowBig", &BeverageSetting::slowBig)
        .Field("slowSmall", &BeverageSetting::slowSmall)
        .Field("veryFast", &BeverageSetting::veryFast)
        .Field("soda", &BeverageSetting::soda)
        .Field("topBig", &BeverageSetting::topBig)
        .Field("topSmall", &BeverageSetting::topSmall)
        .Field("fizzSize", &BeverageSetting::fizzSize)
        .Field("colorBubble", &BeverageSetting::colorBubble)
        .Operation("SetBeverage", &BeverageSetting::SetBeverage);
}

void BeverageSetting::SetBeverage() {
    if (Controller* controller = Controller::Instance.get()) controller->SetBubble(this);
}

}  // namespace game
