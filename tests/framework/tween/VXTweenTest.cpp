/*
 * Checks that tweens report progress, complete, loop, reverse and stop on exact frames, and that a
 * manager plays one tween or staggers a list. A test makes its tweens, which start themselves when
 * they have a callback, advances the world with Frames and compares what the callbacks recorded.
 * The frame counts rest on two timing rules: the first frame moves nothing, and a tween started
 * again by Start or Play spends one frame before its first step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/objects/VXObject.h"
#include "framework/time/VXTime.h"
#include "framework/tween/VXEase.h"
#include "framework/tween/VXMoveTween.h"
#include "framework/tween/VXTween.h"
#include "framework/tween/VXTweenManager.h"
#include "tests/framework/support/FrameworkWorld.h"

namespace {

using VX::EaseType;
using VX::FloatDelegate;
using VX::TimeSpaceType;
using VX::VoidDelegate;
using VX::VXTime;
using VX::VXTween;
using VX::VXTweenManager;

// 1/64 s frames add up exactly: a 1 s tween takes 64 steps.
constexpr float kStep = 1.f / 64.f;

// The delegates capture this and append to the two vectors, so tweens made through them share one
// record. A test clears the vectors between phases it wants to count apart.
class VXTweenTest : public fizztest::FrameworkWorld {
  protected:
    FloatDelegate Report() {
        return FloatDelegate([this](float v) { values.push_back(v); }, "Report");
    }
    VoidDelegate Complete() {
        return VoidDelegate([this] { completions.push_back(frame); }, "Complete");
    }
    // The first frame has no time step; a tween made before it steps from frame 2 on.
    std::shared_ptr<VXTween> Value(float duration, bool loop = false, EaseType ease = EaseType::Linear,
                                   TimeSpaceType space = TimeSpaceType::Game) {
        // Linear ease makes each reported value equal to the progress itself, which ValueTo's own
        // default would bend. The loop flag comes second in Value but last in ValueTo.
        return VXTween::ValueTo(Report(), duration, Complete(), ease, space, loop);
    }

    std::vector<float> values;
    // Holds the frame number of each completion, so a test can check when it came as well as how
    // often.
    std::vector<int> completions;
};

TEST_F(VXTweenTest, ValueToRisesToExactlyOneAndCompletesOnce) {
    auto tween = VXTween::ValueTo(Report(), 1.f, Complete());  // default ease Out
    EXPECT_EQ(tween->state, VXTween::State::Mid);
    EXPECT_FALSE(tween->isLooping);
    // 80 frames give 79 steps, 15 more than the tween needs, so a report or completion after the
    // end would show in the counts.
    Frames(80, kStep);
    ASSERT_EQ(values.size(), 64u);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
    EXPECT_EQ(values.back(), 1.f);
    EXPECT_FLOAT_EQ(values.front(), VX::VXEase::EaseOutCubic(0.f, 1.f, 1.f / 64.f));
    EXPECT_EQ(completions, (std::vector<int>{65}));  // on the step that reached 1
    EXPECT_EQ(tween->state, VXTween::State::Mid);
    EXPECT_EQ(tween->progressValue, 1.f);
}

TEST_F(VXTweenTest, ZeroDurationReportsItsProgressEveryFrameAndNeverCompletes) {
    auto tween = Value(0.f, false, EaseType::InOut);
    // Zero duration gives a rate of 0, so progress never leaves 0 and cannot reach the end.
    EXPECT_EQ(tween->progressPerSecond, 0.f);
    Frames(10, kStep);
    EXPECT_EQ(values, std::vector<float>(9, 0.f));
    EXPECT_TRUE(completions.empty());
}

TEST_F(VXTweenTest, LoopingSwingsWithoutCompleting) {
    Value(0.25f, true);  // 16 steps each way, linear
    // Steps 1 to 16 rise to 1, 17 to 32 fall to 0 and 33 to 48 rise again. values[16] is step 17,
    // already a sixteenth down, so the turning point is not reported twice.
    Frames(1 + 48, kStep);
    ASSERT_EQ(values.size(), 48u);
    EXPECT_EQ(values[15], 1.f);
    EXPECT_EQ(values[31], 0.f);
    EXPECT_EQ(values[47], 1.f);
    EXPECT_FLOAT_EQ(values[16], 15.f / 16.f);
    EXPECT_TRUE(completions.empty());
}

TEST_F(VXTweenTest, ReverseAfterCompletionRunsBackAndCompletesAgain) {
    auto tween = Value(0.25f);
    Frames(20, kStep);
    ASSERT_EQ(completions.size(), 1u);
    values.clear();
    // Reverse alone sets the finished tween moving again, without Start: 16 steps from 15/16 down
    // to 0, then a second completion.
    tween->Reverse();
    Frames(20, kStep);
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(values.back(), 0.f);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(VXTweenTest, ResetKeepsTheDirection) {
    auto tween = Value(0.25f);
    Frames(20, kStep);
    tween->Reverse();
    Frames(5, kStep);
    // Progress goes back to 0 but isReversing stays set, and 0 is where a reversed run ends.
    tween->Reset();
    EXPECT_EQ(tween->state, VXTween::State::Start);
    EXPECT_EQ(tween->progressValue, 0.f);
    EXPECT_TRUE(tween->isReversing);
    completions.clear();
    values.clear();
    tween->Start();
    Frames(2, kStep);
    EXPECT_EQ(values, (std::vector<float>{0.f}));  // completes on its first step, at 0
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(VXTweenTest, StartAfterCompletionReportsTheEndOnceMore) {
    auto tween = Value(0.25f);
    Frames(20, kStep);
    values.clear();
    // Nothing has reset the progress, so it is still 1 and the first step is already at the end:
    // one report, one more completion, then silence.
    tween->Start();
    Frames(3, kStep);
    EXPECT_EQ(values, (std::vector<float>{1.f}));
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(VXTweenTest, StopThenStartContinuesFromTheProgressReached) {
    auto tween = Value(1.f);
    Frames(17, kStep);  // 16 steps: a quarter of the way
    tween->Stop();
    EXPECT_FLOAT_EQ(tween->progressValue, 0.25f);
    Frames(10, kStep);
    EXPECT_FLOAT_EQ(tween->progressValue, 0.25f);
    tween->Start();
    // Two frames but one step, from 16/64 to 17/64.
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(tween->progressValue, 0.25f + 1.f / 64.f);
}

TEST_F(VXTweenTest, TimeSpacePauseFreezesAndScaleChangesSpeed) {
    auto ui = Value(1.f, false, EaseType::Linear, TimeSpaceType::UI);
    Frames(9, kStep);
    VXTime::Pause(TimeSpaceType::UI);
    Frames(20, kStep);
    EXPECT_FLOAT_EQ(ui->progressValue, 8.f / 64.f);
    VXTime::Resume(TimeSpaceType::UI);
    auto space = VXTime::GetTimeSpaceOf(TimeSpaceType::UI);
    space->currentScale = space->targetScale = 2.f;
    // Progress stands at 8/64 and each frame now adds 2/64, so 28 frames add exactly the missing
    // 56/64. Unlike Start, Resume costs no idle frame.
    Frames(28, kStep);  // 56 more steps' worth
    EXPECT_EQ(ui->progressValue, 1.f);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(VXTweenTest, WithoutSubjectOrCallbackStartDoesNothing) {
    auto tween = VXTween::MoveXBy(3.f);  // no subject, no onProgress
    EXPECT_EQ(tween->state, VXTween::State::Start);
    Frames(5);
    // A tween that never started must not have registered a time entry either.
    EXPECT_TRUE(VXTime::TimeInfoList().empty());
}

TEST_F(VXTweenTest, AnUnheldTweenRunsToItsEndAndIsThenReleased) {
    // The returned shared_ptr is a temporary that dies with this statement, so the next check
    // passes only if something else keeps the running tween alive. Frame 17 takes the last of its
    // 16 steps, and one more frame runs before it must be gone.
    std::weak_ptr<VXTween> watch = Value(0.25f);
    EXPECT_FALSE(watch.expired());
    Frames(18, kStep);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(watch.expired());
}

TEST_F(VXTweenTest, EveryEaseTypeStepsOnItsOwnCurve) {
    for (int32_t i = 0; i < VX::kEaseTypeCount; ++i) {
        const auto type = static_cast<EaseType>(i);
        values.clear();
        auto tween = Value(0.25f, false, type);
        // Six of the 16 steps: index 2, for example, is compared with the curve at 3/16.
        Frames(1 + 6, kStep);
        ASSERT_EQ(values.size(), 6u) << VX::EaseTypeName(type);
        const VX::EaseDelegate& curve = VX::VXEase::FunctionFor(type);
        for (size_t s = 0; s < values.size(); ++s) {
            EXPECT_EQ(values[s], curve(0.f, 1.f, static_cast<float>(s + 1) / 16.f)) << VX::EaseTypeName(type);
        }
        // The tween is only 6/16 done and writes to the shared values, so left running it would
        // add to the next type's count.
        tween->Stop();
    }
}

TEST_F(VXTweenTest, ManagerStartsAListOneAfterAnother) {
    std::vector<int> startFrames(3, -1);
    std::vector<std::shared_ptr<VXTween>> list;
    for (int i = 0; i < 3; ++i) {
        auto t = VXTween::ValueTo(FloatDelegate([this, i, &startFrames](float) {
                                      // Keeps the frame of the first report only. The ten-second
                                      // duration outlasts the test, so no tween finishes during
                                      // it.
                                      if (startFrames[i] < 0) startFrames[i] = frame;
                                  }),
                                  10.f);
        list.push_back(t);
    }
    Frames(10, kStep);
    // The tweens have been running since they were made. Without this wipe their old frames would
    // stay and the manager's starts would not be recorded.
    for (auto& f : startFrames) f = -1;
    VXTweenManager manager;
    manager.Run(list);
    manager.Start(0.25f);                                         // 16 frames apart
    for (const auto& t : list) EXPECT_EQ(t->progressValue, 0.f);  // all reset
    Frames(60, kStep);
    // The first command's wait fills in frame 10 + 1 + 16, each next one 16 frames later; a started
    // tween takes its first step in the following frame.
    EXPECT_EQ(startFrames, (std::vector<int>{28, 44, 60}));
    EXPECT_EQ(manager.sequencer->name, "Temp Tween");

    manager.Stop();
    std::vector<float> stopped;
    for (const auto& t : list) stopped.push_back(t->progressValue);
    Frames(5, kStep);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->progressValue, stopped[i]);
    manager.Start(0.f);
    for (const auto& t : list) EXPECT_EQ(t->state, VXTween::State::Mid);  // all within the call
}

TEST_F(VXTweenTest, ManagerSingleModePlaysOneTween) {
    auto tween = Value(0.25f);
    // The tween started itself when made; stopping it before any frame means a later report can
    // come only from the manager.
    tween->Stop();
    VXTweenManager manager;
    manager.Run(tween);
    Frames(5, kStep);
    EXPECT_TRUE(values.empty());  // Run does not start
    manager.Play();
    Frames(3, kStep);
    EXPECT_EQ(values.size(), 2u);
    manager.Reset();
    EXPECT_EQ(tween->progressValue, 0.f);
    VXTweenManager empty;
    empty.Start();
    empty.Play();
    empty.Stop();
    empty.Reset();  // no tween: nothing happens
}

}  // namespace
