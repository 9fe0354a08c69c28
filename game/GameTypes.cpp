/*
 * Gathers the type registrations of the framework, the game's areas and the services into one
 * function, and hands that function to the engine inside a GameDefinition.
 */
#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"

#include "audio/AudioTypes.h"
#include "common/skin/SkinUI.h"
#include "framework/input/InputTypes.h"
#include "framework/objects/FrameworkTypes.h"
#include "game/custom/CustomTypes.h"
#include "game/SceneLoader.h"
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
    engine::TypeRegistry::Add<SceneLoader>();
}

engine::GameDefinition Definition() {
    engine::GameDefinition d;
    // Stores the function without calling it; nothing is registered by building the definition.
    d.registerTypes = RegisterGameTypes;
    return d;
}

}  // namespace game
