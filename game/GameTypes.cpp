#include "game/GameTypes.h"

#include "framework/objects/FrameworkTypes.h"

namespace game {

void RegisterGameTypes() {
    VX::RegisterFrameworkTypes();
}

engine::GameDefinition Definition() {
    engine::GameDefinition d;
    d.registerTypes = RegisterGameTypes;
    return d;
}

}  // namespace game
