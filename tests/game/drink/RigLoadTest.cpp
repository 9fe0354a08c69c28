/*
 * Starts the drink rig, checks that the juice panel shows while the drinks view and the glass
 * group are hidden, then pours one glass.
 */
#include <gtest/gtest.h>

#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "tests/game/drink/DrinkRig.h"

namespace fizztest {
namespace {

class RigLoad : public DrinkRig {};

TEST_F(RigLoad, StartsInTheCarousel) {
    StartRig();
    EXPECT_TRUE(Shown("/Canvas/Main/JuicePannel"));
    EXPECT_FALSE(Shown("/Canvas/Main/Drinks"));
    EXPECT_FALSE(Shown("/Fizzs"));
    PourFirstGlass();
}

}  // namespace
}  // namespace fizztest
