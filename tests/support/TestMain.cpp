// The main of every test program: the environment the engine needs to run without a display or a
// sound card, unless the caller set something else, then the test cases.

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("ALSOFT_CONF")) setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("FIZZWORKS_TEST", "1", 0);
    // Mesa's software renderer draws on the test's own thread: tests run many at a time already, and
    // the leak checker's stop-the-world at exit is not safe against a pool of driver threads.
    setenv("LP_NUM_THREADS", "0", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
