#include "game/GameTypes.h"

#include "framework/objects/FrameworkTypes.h"
#include "services/ServiceTypes.h"

namespace game {

void RegisterGameTypes() {
    VX::RegisterFrameworkTypes();
    services::RegisterServiceTypes();
}

engine::GameDefinition Definition() {
    engine::GameDefinition d;
    d.registerTypes = RegisterGameTypes;
    return d;
}

}  // namespace game
