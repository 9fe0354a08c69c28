#include "game/GameTypes.h"

#include "audio/AudioTypes.h"
#include "framework/objects/FrameworkTypes.h"
#include "game/drink/DrinkTypes.h"
#include "services/ServiceTypes.h"

namespace game {

void RegisterGameTypes() {
    VX::RegisterFrameworkTypes();
    RegisterAudioTypes();
    RegisterDrinkTypes();
    services::RegisterServiceTypes();
}

engine::GameDefinition Definition() {
    engine::GameDefinition d;
    d.registerTypes = RegisterGameTypes;
    return d;
}

}  // namespace game
