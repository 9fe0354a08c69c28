#include "game/GameTypes.h"

#include "audio/AudioTypes.h"
#include "common/skin/SkinUI.h"
#include "framework/input/InputTypes.h"
#include "framework/objects/FrameworkTypes.h"
#include "game/custom/CustomTypes.h"
#include "game/drink/DrinkTypes.h"
#include "services/ServiceTypes.h"

namespace game {

void RegisterGameTypes() {
    VX::RegisterFrameworkTypes();
    VX::RegisterInputTypes();
    RegisterAudioTypes();
    common::RegisterSkinTypes();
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
