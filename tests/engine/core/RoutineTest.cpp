/*
 * Checks how coroutines wait, nest and stop when they belong to a component. Waiter's routines
 * note what they reached in marks, and the tests run frames and then count or read those marks.
 * Time scale and running routines are engine state, so the fixture resets it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using fizztest::RunFrames;

namespace {

struct Waiter : Component {
    std::vector<std::pair<std::string, float>> marks;  // what happened, at which scaled time
    Coroutine Seconds(float s) {
        marks.emplace_back("begin", Time::time());
        co_await WaitForSeconds{s};
        marks.emplace_back("end", Time::time());
    }
    Coroutine Inner() {
        co_await WaitForNextFrame{};
        marks.emplace_back("inner", Time::time());
    }
    Coroutine Outer() {
        // Waits until Inner has run to its end, so "inner" is always noted before "outer".
        co_await Inner();
        marks.emplace_back("outer", Time::time());
    }
    Coroutine Forever() {
        for (;;) {
            co_await WaitForNextFrame{};
            marks.emplace_back("tick", 0);
        }
    }
    Coroutine StopSelf() {
        co_await WaitForNextFrame{};
        StopAllCoroutines();
        marks.emplace_back("after stop", 0);  // a routine stopped from inside runs on to its next wait
        co_await WaitForNextFrame{};
        marks.emplace_back("never", 0);
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(Routines, WaitForSecondsFollowsTheTimeScale) {
    struct Case {
        float scale;
        float seconds;
        int framesUntilDone;  // at 60 frames per second of real time
    };
    // The wait counts scaled time: 0.5 s at half speed takes 1 s of real time, or 60 frames, and
    // at double speed 0.25 s, or 15 frames.
    for (Case c : {Case{1.f, 0.5f, 30}, Case{0.5f, 0.5f, 60}, Case{2.f, 0.5f, 15}}) {
        ResetProcessState();
        Time::setTimeScale(c.scale);
        RunFrames(1);
        auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
        w->StartCoroutine(w->Seconds(c.seconds));
        int frames = 0;
        // Two marks mean that both "begin" and "end" were reached. The limit of 1000 frames stops
        // the loop if the wait never ends, and the size check below then fails.
        while (w->marks.size() < 2 && frames < 1000) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesUntilDone, 1) << "time scale " << c.scale;
        ASSERT_EQ(w->marks.size(), 2u);
        EXPECT_GE(w->marks[1].second - w->marks[0].second, c.seconds - 1e-4f);
    }
}

TEST_F(Routines, PausedTimeHoldsScaledWaits) {
    RunFrames(1);
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Seconds(0.1f));
    Time::setTimeScale(0);
    RunFrames(100);
    // Only "begin" is there: a hundred frames at scale 0 add nothing to the wait.
    EXPECT_EQ(w->marks.size(), 1u);
    Time::setTimeScale(1);
    // 0.1 s is six frames at full speed; ten leave room for rounding.
    RunFrames(10);
    EXPECT_EQ(w->marks.size(), 2u);
}

TEST_F(Routines, NestedRoutineRunsAsPartOfItsCaller) {
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Outer());
    EXPECT_TRUE(w->marks.empty());
    RunFrames(1);
    // Both marks come in a single frame, so returning from Inner to Outer costs no extra frame.
    ASSERT_EQ(w->marks.size(), 2u);
    EXPECT_EQ(w->marks[0].first, "inner");
    EXPECT_EQ(w->marks[1].first, "outer");
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerStopsIt) {
    SceneObject* o = SceneObject::Create("W");
    auto* w = o->AddComponent<Waiter>();
    w->StartCoroutine(w->Forever());
    RunFrames(3);
    // Three ticks in three frames show that the first wait had already begun at StartCoroutine.
    EXPECT_EQ(w->marks.size(), 3u);
    o->SetActive(false);
    o->SetActive(true);
    RunFrames(3);
    EXPECT_EQ(w->marks.size(), 3u);  // stopped for good: reactivating does not resume it

    w->StartCoroutine(w->Forever());
    Object::Destroy(o);
    RunFrames(3);  // must not touch the freed component
}

TEST_F(Routines, StoppingFromInsideEndsAtTheNextWait) {
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->StopSelf());
    RunFrames(3);
    // One mark proves both halves: the routine ran on after the stop, and its second wait was
    // never resumed.
    ASSERT_EQ(w->marks.size(), 1u);
    EXPECT_EQ(w->marks[0].first, "after stop");
}

TEST_F(Routines, RefusedOnAnInactiveObject) {
    SceneObject* o = SceneObject::Create("W");
    auto* w = o->AddComponent<Waiter>();
    o->SetActive(false);
    // An id of 0 reports that no routine was started.
    EXPECT_EQ(w->StartCoroutine(w->Forever()), 0u);
}

}  // namespace
