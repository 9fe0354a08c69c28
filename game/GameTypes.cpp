#include "game/GameTypes.h"

namespace game {

void RegisterGameTypes() {}

engine::GameDefinition Definition() {
    engine::GameDefinition d;
    d.registerTypes = RegisterGameTypes;
    return d;
}

}  // namespace game
