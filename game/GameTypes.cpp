#include "game/GameTypes.h"

#include "audio/AudioTypes.h"
#include "framework/objects/FrameworkTypes.h"
#include "game/custom/CustomTypes.h"
#include "game/drink/DrinkTypes.h"
#include "services/ServiceTypes.h"

namespace game {

void RegisterGameTypes() {
    VX::RegisterFrameworkTypes();
    RegisterAudioTypes();
    RegisterDrinkTypes();
    RegisterCustomTypes();
    services::RegisterServiceTypes();
}

engine::GameDefinition Definition() {
    engine::GameDefinition d;
    d.registerTypes = RegisterGameTypes;
    return d;
}

}  // namespace game
