#include "game/GameTypes.h"

#include "framework/objects/FrameworkTypes.h"
#include "game/drink/DrinkTypes.h"
#include "services/ServiceTypes.h"

namespace game {

void RegisterGameTypes() {
    VX::RegisterFrameworkTypes();
    RegisterDrinkTypes();
    services::RegisterServiceTypes();
}

engine::GameDefinition Definition() {
    engine::GameDefinition d;
    d.registerTypes = RegisterGameTypes;
    return d;
}

}  // namespace game
