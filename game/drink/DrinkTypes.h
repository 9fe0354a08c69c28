#pragma once
// Registration of the drink scene's types (main menu, carousel, liquid, tilt, add-ins) and of the
// review prompt they call, with the reset of their statics.

namespace game {

/// Adds every drink-scene component and NReview to the type registry and registers the reset hook
/// "game.drink" that puts their statics back to program start. Harmless to call again.
void RegisterDrinkTypes();

}  // namespace game
