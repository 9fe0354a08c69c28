/*
 * Checks how VXSequencer runs queued commands: after what delay, in which order, and how locking,
 * clearing and pausing change that. Commands mostly append a label to a shared list, and the tests
 * advance the world with Frames and compare the list, sometimes with the frame in which each
 * command ran. A delay started between frames begins to count one frame later, while one started
 * by a running command counts from the next frame. A zero delay on an idle sequencer involves no
 * frame at all, because the command runs inside Add.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/time/VXTime.h"
#include "framework/tween/VXSequencer.h"
#include "tests/framework/support/FrameworkWorld.h"

namespace {

using VX::SeqComDelegate;
using VX::TimeSpaceType;
using VX::VoidDelegate;
using VX::VXSequenceCommand;
using VX::VXSequencer;
using VX::VXTime;

// 1/64 s frames add up exactly in single precision: a 0.35 s wait fills on its 23rd frame.
constexpr float kStep = 1.f / 64.f;

class VXSequencerTest : public fizztest::FrameworkWorld {
  protected:
    void SetUp() override {
        FrameworkWorld::SetUp();
        // Created after the base world is set up. With no second argument the sequencer starts
        // resolving as soon as a command is added.
        sequencer = std::make_shared<VXSequencer>("Test");
    }

    // A command body that writes "<label>@<frame>".
    VoidDelegate Note(std::string label) {
        return VoidDelegate([this, label] { runs.push_back(label + "@" + std::to_string(frame)); }, "Note");
    }
    // Strips the frame numbers for tests that care only about order. An entry without '@' is kept
    // whole, since find then returns npos, so handlers may push bare labels too.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const auto& r : runs) out.push_back(r.substr(0, r.find('@')));
        return out;
    }

    std::shared_ptr<VXSequencer> sequencer;
    std::vector<std::string> runs;
};

TEST_F(VXSequencerTest, DefaultDelaysRunOneAfterAnother) {
    sequencer->Add(Note("a"));
    sequencer->Add(Note("b"));
    sequencer->Add(Note("c"));
    // The first Add has already started the wait, before any frame has run.
    EXPECT_EQ(sequencer->state, VXSequencer::State::Resolving);
    Frames(80, kStep);
    // The first wait fills after 23 frames of time (frames 2–24); each next wait starts in the
    // frame after the previous command ran.
    EXPECT_EQ(runs, (std::vector<std::string>{"a@24", "b@47", "c@70"}));
    EXPECT_EQ(sequencer->state, VXSequencer::State::Ready);
    EXPECT_EQ(sequencer->CurrentCommand(), nullptr);
    EXPECT_TRUE(VXTime::TimeInfoList().empty());  // its timer is gone
}

// With nothing ahead of it and no delay, the command runs synchronously, hence frame 0. The queue
// is empty again by the time Add returns, so callers must expect the handler's effects right
// there.
TEST_F(VXSequencerTest, ZeroDelayOnAnIdleSequencerRunsInsideAdd) {
    sequencer->Add(Note("now"), 0.f);
    EXPECT_EQ(runs, (std::vector<std::string>{"now@0"}));
    EXPECT_EQ(sequencer->state, VXSequencer::State::Ready);
    EXPECT_TRUE(sequencer->commandList.empty());
}

// a1 is added first and its wait has begun, yet b0 and e0 overtake it: waiting at the front gives
// no hold on the place. Five waits of 7 frames fit well within the 60.
TEST_F(VXSequencerTest, LowerPrioritiesRunFirstAndEqualOnesInOrder) {
    sequencer->Add(Note("a1"), 0.1f, 1);
    sequencer->Add(Note("b0"), 0.1f, 0);
    sequencer->Add(Note("c1"), 0.1f, 1);
    sequencer->Add(Note("d2"), 0.1f, 2);
    sequencer->Add(Note("e0"), 0.1f, 0);
    Frames(60, kStep);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"b0", "e0", "a1", "c1", "d2"}));
}

// What a running command's handler adds or inserts goes behind it.
struct DuringRunCase {
    const char* name;
    // Selects Insert instead of Add. The priority below is then not used.
    bool insert;
    int priority;
    std::vector<std::string> order;
};
class SequencerDuringRun : public VXSequencerTest, public ::testing::WithParamInterface<DuringRunCase> {};

TEST_P(SequencerDuringRun, NewCommandGoesBehindTheRunningOne) {
    const DuringRunCase& c = GetParam();
    sequencer->Add(VoidDelegate(
                       [this, &c] {
                           // Queues the new command while this one is still executing, the moment
                           // at which the queue's front is the running command itself.
                           runs.push_back("running");
                           if (c.insert) {
                               sequencer->Insert(
                                   SeqComDelegate([this](VXSequenceCommand*) { runs.push_back("new"); }),
                                   0.1f);
                           } else {
                               sequencer->Add(Note("new"), 0.1f, c.priority);
                           }
                       },
                       "Running"),
                   0.1f, 0);
    sequencer->Add(Note("old1"), 0.1f, 1);
    sequencer->Add(Note("old2"), 0.1f, 1);
    Frames(60, kStep);
    EXPECT_EQ(Labels(), c.order);
}

// Added with priority 0, the new command passes the old ones of priority 1. With priority 1 it
// goes behind its equals. Inserted, it comes directly after the running command.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequencerDuringRun,
    ::testing::Values(DuringRunCase{"AddedPriorityZero", false, 0, {"running", "new", "old1", "old2"}},
                      DuringRunCase{"AddedPriorityOne", false, 1, {"running", "old1", "old2", "new"}},
                      DuringRunCase{"Inserted", true, 1, {"running", "new", "old1", "old2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VXSequencerTest, InsertOnAnIdleQueueGoesToTheFront) {
    // The second argument turns autoStart off, so both commands can be queued before anything
    // begins.
    auto seq = std::make_shared<VXSequencer>("Manual", false);
    seq->Add(Note("a"), 0.1f);
    seq->Insert(SeqComDelegate([this](VXSequenceCommand*) { runs.push_back("first"); }), 0.1f);
    Frames(30, kStep);
    EXPECT_TRUE(runs.empty());  // without autoStart nothing runs until Resolve
    seq->Resolve();
    Frames(30, kStep);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"first", "a"}));
}

TEST_F(VXSequencerTest, LockingCommandHoldsTheSequenceUntilUnlocked) {
    std::shared_ptr<VXSequenceCommand> locked;
    sequencer->Add(SeqComDelegate([&](VXSequenceCommand* c) {
                       runs.push_back("lock@" + std::to_string(frame));
                       // Keeps the command alive after its handler returns, so that the test can
                       // unlock it later.
                       locked = c->shared_from_this();
                   }),
                   0.1f, true);
    sequencer->Add(Note("next"), 0.25f);
    Frames(60, kStep);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"lock"}));
    // The lock command ran once and the sequence then stopped. 60 frames are ample for the next
    // 0.25 s delay, so a delay counting during the lock would show here.
    EXPECT_EQ(sequencer->state, VXSequencer::State::Locked);
    const int unlockFrame = frame;
    locked->Unlock();
    locked->Unlock();  // a second call does nothing
    EXPECT_EQ(sequencer->state, VXSequencer::State::Resolving);
    Frames(30, kStep);
    // The next command's own 0.25 s delay (16 frames) starts at the unlock.
    EXPECT_EQ(runs.back(), "next@" + std::to_string(unlockFrame + 1 + 16));
}

// A lock with nothing queued behind it has nothing to hold back, so the sequencer reports Ready
// and accepts further commands as usual.
TEST_F(VXSequencerTest, LockingLastCommandLeavesItReady) {
    std::shared_ptr<VXSequenceCommand> locked;
    sequencer->Add(SeqComDelegate([&](VXSequenceCommand* c) { locked = c->shared_from_this(); }), 0.f, true);
    EXPECT_EQ(sequencer->state, VXSequencer::State::Ready);
    sequencer->Add(Note("after"), 0.25f);
    Frames(20, kStep);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"after"}));
    // A late unlock of the finished lock changes nothing.
    sequencer->Add(Note("pending"), 0.25f);
    Frames(8, kStep);
    locked->Unlock();
    // 8 + 9 frames are exactly the 1 + 16 that the delay needs. Had the late unlock restarted the
    // wait, the command would miss the last frame.
    Frames(9, kStep);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"after", "pending"}));
}

// The unlock arrives before the handler has returned, while the command is still being executed.
// The sequence must move on without running it again or staying locked.
TEST_F(VXSequencerTest, UnlockInsideItsOwnExecutionJustContinues) {
    int lockRuns = 0;
    sequencer->Add(SeqComDelegate([&](VXSequenceCommand* c) {
                       ++lockRuns;
                       c->Unlock();
                   }),
                   0.f, true);
    EXPECT_EQ(lockRuns, 1);
    sequencer->Add(SeqComDelegate([&](VXSequenceCommand* c) {
                       ++lockRuns;
                       c->Unlock();
                   }),
                   0.f, true);
    // Runs inside Add only if the lock before it was fully released.
    sequencer->Add(Note("then"), 0.f);
    EXPECT_EQ(lockRuns, 2);  // each locking command ran once
    EXPECT_EQ(Labels(), (std::vector<std::string>{"then"}));
    EXPECT_EQ(sequencer->state, VXSequencer::State::Ready);
}

// The delay counts game time. 8 steps pass before the pause and 8 after it, so the command runs in
// frame 9 + 30 + 8 = 47.
TEST_F(VXSequencerTest, PausingTheGameSpaceHoldsAPendingDelay) {
    sequencer->Add(Note("a"), 0.25f);  // 16 frames
    Frames(9, kStep);                  // 8 frames of time
    VXTime::Pause(TimeSpaceType::Game);
    Frames(30, kStep);
    EXPECT_TRUE(runs.empty());
    VXTime::Resume(TimeSpaceType::Game);
    Frames(8, kStep);
    EXPECT_EQ(runs, (std::vector<std::string>{"a@47"}));
}

TEST_F(VXSequencerTest, ClearCancelsThePendingDelay) {
    sequencer->Add(Note("a"), 0.1f);
    sequencer->Add(Note("b"), 0.1f);
    // Two steps into a wait of seven, so the clear meets a running timer and not just a queue.
    Frames(3, kStep);
    sequencer->Clear();
    EXPECT_EQ(sequencer->state, VXSequencer::State::Ready);
    EXPECT_TRUE(sequencer->commandList.empty());
    Frames(40, kStep);
    EXPECT_TRUE(runs.empty());
    sequencer->Clear();  // of an empty sequencer: harmless
}

// After the handler returns, the sequencer still has to finish off the command that ran. It must
// not mistake the new front command for that one and drop it, nor bring back the cleared one.
TEST_F(VXSequencerTest, ClearThenAddInsideAHandlerKeepsTheNewCommand) {
    sequencer->Add(VoidDelegate(
                       [this] {
                           runs.push_back("first");
                           sequencer->Clear();
                           sequencer->Add(Note("fresh"), 0.1f);
                       },
                       "Reset"),
                   0.1f);
    sequencer->Add(Note("dropped"), 0.1f);
    Frames(40, kStep);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"first", "fresh"}));
}

TEST_F(VXSequencerTest, AnUnheldSequencerLivesUntilItsLastCommandHasRun) {
    // Watches the sequencer without owning it. Note captures the fixture and not the sequencer, so
    // the handlers do not extend its life either.
    std::weak_ptr<VXSequencer> watch = sequencer;
    sequencer->Add(Note("a"), 0.1f);
    sequencer->Add(Note("b"), 0.1f);
    sequencer.reset();
    // The fixture's pointer is gone, but pending commands keep the sequencer alive. It is released
    // once the queue has run dry.
    EXPECT_FALSE(watch.expired());
    Frames(40, kStep);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(watch.expired());
}

// Uses a command on its own, outside a sequencer. It has two callbacks, one given the command and
// one without arguments, and Execute calls both.
TEST_F(VXSequencerTest, CommandsCallBothCallbacksAndHaveDefaults) {
    int both = 0;
    auto command = std::make_shared<VXSequenceCommand>(SeqComDelegate([&](VXSequenceCommand* c) {
        EXPECT_EQ(c->name, "Untitled Command");
        ++both;
    }));
    EXPECT_EQ(command->priority, 1);
    EXPECT_EQ(command->delay, 0.f);
    EXPECT_FALSE(command->lockSequence);
    command->onVoidExecute = VoidDelegate([&] { both += 10; });
    command->Execute();
    // Adding 1 in one callback and 10 in the other makes 11 the only total that means each ran
    // exactly once.
    EXPECT_EQ(both, 11);
    command->Unlock();  // no unlock set: nothing
}

}  // namespace
