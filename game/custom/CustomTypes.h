#pragma once
// The custom drinks' and the table view's types: the drink record and its store, the creator and
// its item buttons, drag and drop, and the table; and the reset hook of their statics.

namespace game {

/// Registers every type of game/custom and game/table, and the hook that resets their statics.
void RegisterCustomTypes();

}  // namespace game
