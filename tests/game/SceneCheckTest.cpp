#include <gtest/gtest.h>

#include "engine/data/SceneFile.h"
#include "game/GameTypes.h"
#include "tests/support/TestWorld.h"

namespace {

class SceneCheck : public fizztest::TestWorld {};

// Every scene and template the game ships reads without a fault, with every asset resolving.
TEST_F(SceneCheck, EveryShippedFileIsSound) {
    fizztest::WorldOptions o;
    o.game = game::Definition();
    o.render = true;
    StartWorld(o);
    const auto faults = engine::CheckAllSceneFiles();
    for (const auto& f : faults) ADD_FAILURE() << f;
}

}  // namespace
