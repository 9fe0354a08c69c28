#pragma once
// Everything the game adds to the engine: its component and record types, and the reset hooks of
// its statics. The app, the tests and the tools call it once the engine runs.

#include "engine/app/Runtime.h"

namespace game {

/// Registers every type of the framework and the game.
void RegisterGameTypes();

/// The game as the engine's runtime takes it.
engine::GameDefinition Definition();

}  // namespace game
