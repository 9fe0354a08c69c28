/*
 * Runs a loader that calls a callback for consecutive order numbers, a few per tick, and reports
 * how far it has come. Set() gives the gap, orders per tick, order count and callback; Start()
 * registers the loader with VXTime, whose frames then drive it until the orders run out or End()
 * is called. The tests count the recorded orders after a known number of frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/time/VXLoader.h"
#include "framework/time/VXTime.h"
#include "tests/framework/support/FrameworkWorld.h"

namespace {

using VX::IntDelegate;
using VX::TimeSpaceType;
using VX::VoidDelegate;
using VX::VXLoader;
using VX::VXTime;

class VXLoaderTest : public fizztest::FrameworkWorld {
  protected:
    std::shared_ptr<VXLoader> loader = std::make_shared<VXLoader>();
    std::vector<int> orders;
    IntDelegate Record() {
        return IntDelegate([this](int32_t order) { orders.push_back(order); }, "Record");
    }
};

TEST_F(VXLoaderTest, RunsAFewOrdersPerTickAndReportsProgress) {
    loader->Set(0.f, 3, 10, Record());
    loader->Start();
    Frames(1);  // the registration is serviced from the next pass on
    std::vector<size_t> counts;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        counts.push_back(orders.size());
        progress.push_back(loader->Progress());
    }
    // Ten orders at three per tick leave one for the fourth tick, and the fifth adds nothing.
    // Progress is orders done over the total, so 3 / 10 after the first.
    EXPECT_EQ(counts, (std::vector<size_t>{3, 6, 9, 10, 10}));
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[3], 1.f);
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(VXLoaderTest, TheCallbackWithoutArgumentAndRestarting) {
    int calls = 0;
    loader->Set(0.25f, 2, 4, VoidDelegate([&] { ++calls; }));
    loader->Start();
    Frames(12, 0.25f);
    EXPECT_EQ(calls, 4);
    loader->Start();  // from order 0 again
    EXPECT_EQ(loader->currentOrder, 0);
    Frames(12, 0.25f);
    EXPECT_EQ(calls, 8);
}

// Only the System space holds the loader.
struct PauseCase {
    TimeSpaceType paused;
    bool held;
};
class LoaderPause : public VXLoaderTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(LoaderPause, OnlyTheSystemSpaceHoldsIt) {
    loader->Set(0.f, 1, 5, Record());
    VXTime::Pause(GetParam().paused);
    loader->Start();
    Frames(10);
    // One order per tick needs frames 2 to 6 for the five orders, so ten frames are ample unless
    // the pause holds the loader.
    EXPECT_EQ(orders.size(), GetParam().held ? 0u : 5u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderPause,
                         ::testing::Values(PauseCase{TimeSpaceType::Game, false},
                                           PauseCase{TimeSpaceType::UI, false},
                                           PauseCase{TimeSpaceType::System, true}));

TEST_F(VXLoaderTest, EndStopsEarly) {
    loader->Set(0.f, 1, 100, Record());
    loader->Start();
    Frames(4);
    loader->End();
    Frames(4);
    EXPECT_EQ(orders.size(), 3u);
}

TEST_F(VXLoaderTest, NothingToDoEndsAtOnce) {
    for (int count : {0, -3}) {
        loader->Set(0.f, 2, count, Record());
        loader->Start();
        Frames(3);
        EXPECT_TRUE(orders.empty());
        // A zero or negative count reports as complete, and no timer is left behind.
        EXPECT_EQ(loader->Progress(), 1.f);
        EXPECT_TRUE(VXTime::TimeInfoList().empty());
    }
}

TEST_F(VXLoaderTest, AnUnheldLoaderRunsToItsEnd) {
    std::weak_ptr<VXLoader> watch = loader;
    loader->Set(0.f, 1, 3, Record());
    loader->Start();
    // Drops the fixture's only strong reference. From here the running registration must keep the
    // loader alive, and release it after order 2, or the weak pointer would not expire.
    loader.reset();
    Frames(6);
    EXPECT_EQ(orders.size(), 3u);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
