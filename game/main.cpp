// Fizzworks: tap a glass, it fills; tilt the phone to drink.

#include "engine/app/App.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) { return engine::RunApp(argc, argv, game::Definition()); }
