/*
 * Runs tweens frame by frame in a test world and checks three things against each other: the
 * values they write into transforms, components or plain variables, the state of their handles,
 * and how often their callbacks fire. A test builds a target, starts a tween through a shortcut,
 * advances time with Frames or Seconds and then reads the target back. Sixty frames make one
 * second, so durations and delays turn into exact frame counts. The parameterised suites put kill
 * and loop cases through the same steps. Callbacks capture the test's local variables by
 * reference, so those must outlive the tweens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using animtest::AnimTest;

namespace {

class Tweening : public AnimTest {
  protected:
    // Hands back just the transform, since that is what the shortcuts take. Tests that destroy or
    // kill by the whole object create the SceneObject themselves.
    static Transform* NewTransform(Vector3 at = {0, 0, 0}, const char* name = "Target") {
        Transform* t = SceneObject::Create(name)->transform();
        t->setLocalPosition(at);
        return t;
    }
};

// A signed difference of two angles in degrees, in (−180, 180].
float AngleBetween(float a, float b) {
    // fmod keeps the sign of a - b and leaves a result within one turn of zero, so a single
    // correction is enough. For 10 and 350 it gives -340, which becomes 20; for 350 and 10 it
    // gives 340, which becomes -20. Exactly -180 is turned into 180, so opposite angles have one
    // answer.
    float d = std::fmod(a - b, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

TEST_F(Tweening, OutBackOvershootsThenSettlesOnTheEnd) {
    Transform* content = NewTransform({0, 2, 0});
    TweenHandle move = Tweens::LocalMoveX(content, -4.f, 0.3f).SetEase(Ease::OutBack);
    // The content starts at x = 0 and moves to the negative side, so the overshoot shows up as the
    // minimum.
    float lowest = 0.f;
    int frames = 0;
    // The cap of 60 frames ends the loop even if the tween stays active; the exact count below
    // then fails instead of the test hanging.
    while (move.IsActive() && frames < 60) {
        Frames(1);
        ++frames;
        lowest = std::min(lowest, content->localPosition().x);
        EXPECT_EQ(content->localPosition().y, 2.f);  // one axis only
    }
    EXPECT_EQ(frames, 18);                        // 0.3 s
    // The move covers 4 units, so a 10 % overshoot reaches about -4.4. The limit of -4.3 leaves
    // room because frames sample the curve and may step over its peak.
    EXPECT_LT(lowest, -4.3f);                     // about 10 % past the end …
    EXPECT_EQ(content->localPosition().x, -4.f);  // … then exactly on it
    Frames(10);
    EXPECT_EQ(content->localPosition().x, -4.f);
}

// The foam: y scale +0.3 from 2, there and back over 3 s each way, for ever, with the default ease.
TEST_F(Tweening, AnEndlessYoyoStaysWithinItsBoundsAndComesBack) {
    Transform* foam = NewTransform();
    // Three different scale components, one of them zero, make it visible if ScaleY touches x or
    // z.
    foam->setLocalScale({1, 2, 0});
    // The relative offset is 2 * 0.15 = 0.3, so the scale swings between 2 and 2.3.
    TweenHandle sway =
        Tweens::ScaleY(foam, 2.f * 0.15f, 3.f).SetRelative().SetLoops(kEndlessLoops, LoopType::Yoyo);
    std::vector<float> y;
    // Twelve seconds are two full round trips of six seconds each, so a drift that builds up from
    // loop to loop would leave the bounds.
    for (int i = 0; i < 12 * 60; ++i) {
        Frames(1);
        const Vector3 s = foam->localScale();
        // ASSERT stops at the first bad frame, where EXPECT could report hundreds. The small
        // margin is for float rounding.
        ASSERT_GE(s.y, 2.f - 1e-5f) << "frame " << i;
        ASSERT_LE(s.y, 2.3f + 1e-5f) << "frame " << i;
        ASSERT_EQ(s.x, 1.f);
        ASSERT_EQ(s.z, 0.f);
        y.push_back(s.y);
    }
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way, which gives 2.225.
    const float outQuadHalf = 2.f + 0.3f * 0.75f;  // the default ease, OutQuad, halfway
    // y[i] is stored after frame i + 1 has run, hence the - 1 in each index: y[89] is the value
    // after 90 frames.
    EXPECT_NEAR(y[90 - 1], outQuadHalf, 1e-3f);    // 1.5 s, going up
    EXPECT_NEAR(y[180 - 1], 2.3f, 1e-3f);          // 3 s: the top
    EXPECT_NEAR(y[270 - 1], outQuadHalf, 1e-3f);   // 4.5 s, coming down the same curve
    EXPECT_NEAR(y[360 - 1], 2.f, 1e-3f);           // 6 s: back
    EXPECT_NEAR(y[540 - 1], 2.3f, 1e-3f);          // 9 s: the top again
    EXPECT_TRUE(sway.IsActive());
}

TEST_F(Tweening, KillWithoutCompletingLeavesTheValueWhereItIs) {
    Transform* t = NewTransform();
    int completed = 0;
    TweenHandle move = Tweens::LocalMove(t, {10, 0, 0}, 1.f).OnComplete([&] { ++completed; });
    Frames(30);
    const Vector3 halfway = t->localPosition();
    // The range check proves that the tween was really under way; otherwise the comparisons below
    // would also hold for one that had not moved or had already ended.
    ASSERT_GT(halfway.x, 1.f);
    ASSERT_LT(halfway.x, 10.f);
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(t->localPosition(), halfway);
    // Together with the first 30 frames this is two seconds, well past the one-second duration, so
    // a tween that was still running would have moved the target and completed.
    Frames(90);
    EXPECT_EQ(t->localPosition(), halfway);
    EXPECT_EQ(completed, 0);
}

// One moment at which a tween is killed: while running, before its first frame, or while its delay
// is still counting.
struct KillCase {
    const char* label;
    int framesFirst;  // frames run before the kill
    // In seconds. With 0.5 the delay lasts 30 frames, so a kill after 10 frames falls inside it.
    float delay;
};
// GoogleTest finds this by argument lookup and prints the label in failure messages instead of the
// bytes of the struct.
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.label;
}

// The parameter comes in through WithParamInterface because the fixture already brings the test
// base class; TestWithParam would add a second one.
class KillCompleting : public Tweening, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillCompleting, JumpsToTheEndAndCompletesOnce) {
    Transform* t = NewTransform({1, 1, 1});
    int completed = 0;
    TweenHandle move =
        Tweens::LocalMove(t, {5, 6, 7}, 1.f).SetDelay(GetParam().delay).OnComplete([&] { ++completed; });
    Frames(GetParam().framesFirst);
    move.Kill(true);
    // The end must be reached even when the tween has not yet written a single value, as in the
    // two cases that have not started moving.
    EXPECT_EQ(t->localPosition(), Vector3(5, 6, 7));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());
    // The tween has ended, so killing it again by handle or by target finds nothing: the count
    // returned is 0 and the completion callback does not run a second time.
    move.Kill(true);
    EXPECT_EQ(Tweens::Kill(t, true), 0);
    // Moves the target away from the end value, so that any late write by the tween would be
    // noticed.
    t->setLocalPosition({0, 0, 0});
    Frames(90);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0));  // nothing left writing it
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, KillCompleting,
                         ::testing::Values(KillCase{"Running", 20, 0.f}, KillCase{"NotStartedYet", 0, 0.f},
                                           KillCase{"InItsDelay", 10, 0.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

// Loops of one second from 0 to 1 (linear): where loop 1.25 is, and where the last loop ends.
struct LoopCase {
    const char* label;
    LoopType type;
    int loops;
    // A quarter into the second loop: Restart begins again and gives 0.25, Yoyo runs back from 1
    // and gives 0.75, Incremental goes on from 1 and gives 1.25.
    float atOneAndAQuarter;
    // Yoyo ends at 0 after an even number of loops and at 1 after an odd one; Incremental adds 1
    // for each loop, so three loops end at 3.
    float end;
};
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.label;
}

class Looping : public Tweening, public ::testing::WithParamInterface<LoopCase> {
  protected:
    // The callback keeps a reference to completed, so the caller's variable must live as long as
    // the tween. The linear ease makes the expected positions plain fractions of a loop.
    TweenHandle Start(Transform* t, int& completed) {
        return Tweens::LocalMoveX(t, 1.f, 1.f)
            .SetEase(Ease::Linear)
            .SetLoops(GetParam().loops, GetParam().type)
            .OnComplete([&completed] { ++completed; });
    }
};

TEST_P(Looping, RunsItsCountThenCompletesWhereTheLastLoopEnds) {
    const LoopCase c = GetParam();
    Transform* t = NewTransform();
    int completed = 0;
    TweenHandle h = Start(t, completed);
    Frames(75);
    EXPECT_NEAR(t->localPosition().x, c.atOneAndAQuarter, 1e-4f);
    // Stops one frame before the end. Three loops are 180 frames: 75 have run and 104 follow,
    // which makes 179. Two loops are 120 frames: 75 and 44 make 119. The single frame after the
    // checks must then be the one that completes.
    Frames(c.loops * 60 - 75 - 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsActive());
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(t->localPosition().x, c.end);
    Frames(120);
    EXPECT_EQ(completed, 1);
}

TEST_P(Looping, KillCompletingEndsWhereTheLastLoopWouldEnd) {
    Transform* t = NewTransform();
    int completed = 0;
    TweenHandle h = Start(t, completed);
    // Half a second is still inside the first loop. Yoyo2 is the telling case: the first loop
    // would end at 1, but the whole tween ends at 0, and that is what the kill must write.
    Frames(30);
    h.Kill(true);
    EXPECT_EQ(t->localPosition().x, GetParam().end);
    EXPECT_EQ(completed, 1);
}

// Yoyo appears with both an even and an odd count because that decides at which end it stops.
INSTANTIATE_TEST_SUITE_P(Types, Looping,
                         ::testing::Values(LoopCase{"Restart3", LoopType::Restart, 3, 0.25f, 1.f},
                                           LoopCase{"Yoyo2", LoopType::Yoyo, 2, 0.75f, 0.f},
                                           LoopCase{"Yoyo3", LoopType::Yoyo, 3, 0.75f, 1.f},
                                           LoopCase{"Incremental3", LoopType::Incremental, 3, 1.25f, 3.f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Tweening, AnEndlessTweenKilledCompletingEndsItsCurrentLoop) {
    Transform* foam = NewTransform();
    foam->setLocalScale({1, 2, 1});
    TweenHandle sway = Tweens::ScaleY(foam, 0.3f, 3.f).SetRelative().SetLoops(kEndlessLoops, LoopType::Yoyo);
    // The first loop goes up during seconds 0 to 3, the second comes down during seconds 3 to 6.
    // An endless tween has no last loop to jump to, so at 4 s the kill takes the end of the loop
    // down, which is the starting scale of 2.
    Seconds(4.f);  // on the way back
    sway.Kill(true);
    EXPECT_EQ(foam->localScale().y, 2.f);
}

TEST_F(Tweening, RelativeMovesAddToWhereTheTargetIsWhenTheyStart) {
    Transform* t = NewTransform({5, 0, 0});
    Tweens::LocalMoveX(t, 2.f, 0.2f).SetRelative();
    // The move lasts 12 frames, so 15 are enough to finish it.
    Frames(15);
    EXPECT_EQ(t->localPosition().x, 7.f);
    // The same offset again must start from 7, where the first move ended, and not from the
    // original 5.
    Tweens::LocalMoveX(t, 2.f, 0.2f).SetRelative();
    Frames(15);
    EXPECT_EQ(t->localPosition().x, 9.f);

    // The start is taken when the delay is over, not when the tween was made.
    Tweens::LocalMove(t, {0, 1, 0}, 0.2f).SetRelative().SetDelay(0.5f);
    // Ten of the delay's 30 frames pass before the target is moved by hand. The 40 after that
    // cover the remaining 20 and the 12 of the move. A start taken at creation would have brought
    // x back to 9.
    Frames(10);
    t->setLocalPosition({100, 0, 0});
    Frames(40);
    EXPECT_EQ(t->localPosition(), Vector3(100, 1, 0));
}

TEST_F(Tweening, ADestroyedTargetEndsItsTweensQuietly) {
    SceneObject* glass = SceneObject::Create("Glass");
    Transform* t = glass->transform();
    int completed = 0, updates = 0;
    float value = 0.f;
    auto count = [&] { ++completed; };
    // Four ways in which a tween can hang on the object: writing its transform each frame, shaking
    // it, writing an unrelated variable with the object named as target, and still waiting in a
    // delay.
    std::vector<TweenHandle> handles = {
        Tweens::LocalMove(t, {3, 0, 0}, 1.f).OnComplete(count).OnUpdate([&] { ++updates; }),
        Tweens::ShakeRotation(t, 1.f, {0, 0, 30}, 7, 45.f).OnComplete(count),
        Tweens::To(
            glass, [&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
            .OnComplete(count),
        Tweens::Scale(t, 2.f, 1.f).SetDelay(5.f).OnComplete(count),
    };
    Frames(10);
    Object::Destroy(glass);
    Frames(1);  // freed at the end of this frame
    // Taken after the frame in which the object goes, so updates up to then are allowed and later
    // ones are not.
    const int updatesThen = updates;
    const float valueThen = value;
    for (const TweenHandle& h : handles) {
        EXPECT_FALSE(h.IsActive());
        h.Kill(true);  // must not reach the freed object
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Two seconds would have finished each of the one-second tweens, had it survived.
    Frames(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(updates, updatesThen);
    EXPECT_EQ(value, valueThen);
}

TEST_F(Tweening, AShakeWobblesWithinItsStrengthAndEndsOnItsAnchor) {
    Transform* drink = NewTransform({1, 2, 3});
    // A start angle other than zero shows that the shake swings around the current rotation and
    // returns to it, not to identity.
    drink->setLocalEulerAngles({0, 0, 10});
    const Quaternion anchor = drink->localRotation();
    TweenHandle shake = Tweens::ShakeRotation(drink, 0.3f, {0, 0, 30}, 7, 45.f, true);
    float widest = 0.f;
    while (shake.IsActive()) {
        Frames(1);
        const Vector3 e = drink->localEulerAngles();
        // Euler angles may read back as 350 instead of -10, so the swing is measured as a signed
        // shortest difference.
        widest = std::max(widest, std::abs(AngleBetween(e.z, 10.f)));
        EXPECT_NEAR(AngleBetween(e.x, 0.f), 0.f, 1e-3f);
        EXPECT_NEAR(AngleBetween(e.y, 0.f), 0.f, 1e-3f);
    }
    // The lower limit rules out a shake that does nothing, which would pass the other checks.
    EXPECT_GT(widest, 5.f);
    EXPECT_LE(widest, 30.f + 1e-3f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(drink->localRotation(), anchor)), 1.f, 1e-6f);
    EXPECT_EQ(drink->localPosition(), Vector3(1, 2, 3));

    // The handle is dropped; the tween runs on without it. Its half second is exactly the 30
    // frames of the loop, so the target must be back on its anchor right afterwards.
    Tweens::ShakePosition(drink, 0.5f, {0.5f, 0.25f, 0}, 10, 90.f, false);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 p = drink->localPosition() - Vector3(1, 2, 3);
        // Each axis is held to its own strength, and an axis with zero strength must not move at
        // all.
        EXPECT_LE(std::abs(p.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(p.y), 0.25f + 1e-5f);
        EXPECT_EQ(p.z, 0.f);
    }
    EXPECT_EQ(drink->localPosition(), Vector3(1, 2, 3));
}

TEST_F(Tweening, AFadingShakeSwingsLessAtTheEnd) {
    Transform* t = NewTransform();
    Tweens::ShakePosition(t, 2.f, {1, 0, 0}, 10, 30.f, true);
    float early = 0.f, late = 0.f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float x = std::abs(t->localPosition().x);
        // Compares the widest swing in the first half second with the one in the last half second
        // of the two; the middle is ignored.
        if (i < 30) early = std::max(early, x);
        if (i >= 90) late = std::max(late, x);
    }
    EXPECT_GT(early, 0.6f);
    EXPECT_LT(late, 0.4f);
}

TEST_F(Tweening, CallbacksMayStartAndKillTweens) {
    Transform* a = NewTransform({0, 0, 0}, "A");
    Transform* b = NewTransform({0, 0, 0}, "B");
    int aCompleted = 0, chainCompleted = 0;
    TweenHandle other = Tweens::LocalMoveX(b, 10.f, 1.f);
    TweenHandle chained;
    // The handles are declared before the tweens so that the lambdas can refer to them. By the
    // time a callback runs inside Frames, the assignment has been made.
    TweenHandle first;
    first = Tweens::LocalMoveX(a, 1.f, 0.25f).OnComplete([&] {
        ++aCompleted;
        first.Kill(true);  // already ended: nothing
        other.Kill();
        chained = Tweens::LocalMoveY(a, 1.f, 0.25f).OnComplete([&] { ++chainCompleted; });
    });
    // 0.25 s is 15 frames, so the first move completes in the last of them, and the chained tween
    // has had no frame yet.
    Frames(15);
    ASSERT_EQ(aCompleted, 1);
    EXPECT_FALSE(other.IsActive());
    const float bStopped = b->localPosition().x;
    EXPECT_EQ(a->localPosition().y, 0.f);  // the chained tween waits for the next pass
    Frames(15);
    EXPECT_EQ(chainCompleted, 1);
    EXPECT_EQ(a->localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(b->localPosition().x, bStopped);
    EXPECT_EQ(aCompleted, 1);

    // An update callback that kills its own tween: no more updates, no completion.
    int updates = 0, completed = 0;
    TweenHandle self;
    self = Tweens::LocalMoveZ(a, 5.f, 1.f)
               .OnUpdate([&] {
                   ++updates;
                   // Kills the tween from within its own first update; over the 30 frames below
                   // the count must therefore stay at 1.
                   self.Kill();
               })
               .OnComplete([&] { ++completed; });
    Frames(30);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(Tweening, AnOldHandleNeverControlsTheTweenThatReusesItsRecord) {
    Transform* t = NewTransform();
    TweenHandle old = Tweens::LocalMoveX(t, 1.f, 1.f);
    old.Kill();
    Frames(1);  // the record goes back to the pool
    TweenHandle fresh = Tweens::LocalMoveY(t, 1.f, 0.5f);
    // Both calls go through the stale handle. If they reached the new tween, it would jump to its
    // end or stop; if they revived the old one, x would end at 1.
    old.Kill(true);
    old.Pause();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    Frames(30);
    EXPECT_EQ(t->localPosition(), Vector3(0, 1, 0));
}

TEST_F(Tweening, TheLaterOfTwoTweensOnOneValueWins) {
    // The carousel retargets from wherever the content is; the first move must not snap back when it ends.
    Transform* content = NewTransform();
    Tweens::LocalMoveX(content, -4.f, 0.3f).SetEase(Ease::OutBack);
    // The first move has run 6 of its 18 frames when the second starts, so both write x for the
    // next 12 frames.
    Frames(6);
    Tweens::LocalMoveX(content, -8.f, 0.3f).SetEase(Ease::OutBack);
    float previous = content->localPosition().x;
    // OutBack turns round after its peak, so the steady fall is checked for the first ten frames
    // and not for the whole move.
    for (int i = 0; i < 10; ++i) {  // the later move heads for −8 on its own curve
        Frames(1);
        EXPECT_LT(content->localPosition().x, previous);
        previous = content->localPosition().x;
    }
    Frames(2);  // the first move ends in this frame: its last write must not show
    EXPECT_LT(content->localPosition().x, -8.f);  // the later one's overshoot
    Frames(30);
    EXPECT_EQ(content->localPosition().x, -8.f);
}

TEST_F(Tweening, UnscaledTweensRunWhileTimeIsStoppedAndPausedOnesHold) {
    Transform* scaled = NewTransform({0, 0, 0}, "Scaled");
    Transform* unscaled = NewTransform({0, 0, 0}, "Unscaled");
    Transform* held = NewTransform({0, 0, 0}, "Held");
    Tweens::LocalMoveX(scaled, 1.f, 0.5f);
    // SetUpdate(true) makes the tween count unscaled time, so a time scale of 0 does not hold it.
    Tweens::LocalMoveX(unscaled, 1.f, 0.5f).SetUpdate(true);
    TweenHandle pausable = Tweens::LocalMoveX(held, 1.f, 0.5f).SetUpdate(true);
    // Paused before any frame has run, so the value must stay at its start although unscaled time
    // goes on.
    pausable.Pause();
    EXPECT_FALSE(pausable.IsPlaying());
    Time::setTimeScale(0.f);
    // 40 frames are more than the 30 each move needs, so a tween still at 0 is really held and not
    // just slow.
    Frames(40);
    EXPECT_EQ(scaled->localPosition().x, 0.f);
    EXPECT_EQ(unscaled->localPosition().x, 1.f);
    EXPECT_EQ(held->localPosition().x, 0.f);
    pausable.Play();
    Frames(40);
    EXPECT_EQ(held->localPosition().x, 1.f);
    Time::setTimeScale(1.f);
    Frames(40);
    EXPECT_EQ(scaled->localPosition().x, 1.f);
}

TEST_F(Tweening, KillByTargetEndsTheTweensOfAnObjectAndItsComponents) {
    SceneObject* glass = SceneObject::Create("Glass");
    Transform* other = NewTransform({0, 0, 0}, "Other");
    float level = 0.f;
    Tweens::LocalMove(glass->transform(), {1, 1, 1}, 1.f);
    // Writes a plain variable, but names the glass's transform as target, so it counts among the
    // tweens of the glass.
    Tweens::To(
        glass->transform(), [&] { return level; }, [&](float v) { level = v; }, 1.f, 1.f);
    TweenHandle keeps = Tweens::LocalMoveX(other, 1.f, 1.f);
    Frames(5);
    EXPECT_TRUE(Tweens::IsTweening(glass));
    EXPECT_TRUE(Tweens::IsTweening(glass->transform()));
    // Pause, Play and Kill return how many tweens they reached: the move and the float tween, but
    // not the one on the other object.
    EXPECT_EQ(Tweens::Pause(glass), 2);
    EXPECT_EQ(Tweens::Play(glass), 2);
    EXPECT_EQ(Tweens::Kill(glass), 2);
    EXPECT_FALSE(Tweens::IsTweening(glass));
    EXPECT_TRUE(keeps.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(Tweening, AbsoluteRotationTakesTheShortWayRoundAndRelativeTurnsFully) {
    Transform* t = NewTransform();
    t->setLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 1.f).SetEase(Ease::Linear);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The short way from 350 to 10 is +20 degrees, so the distance from the start stays
        // between 0 and 20. Going the long way, 340 degrees backwards, would give negative values
        // at once.
        const float fromStart = AngleBetween(t->localEulerAngles().z, 350.f);
        EXPECT_GE(fromStart, -1e-3f);
        EXPECT_LE(fromStart, 20.f + 1e-3f);
    }
    EXPECT_NEAR(AngleBetween(t->localEulerAngles().z, 10.f), 0.f, 1e-3f);

    t->setLocalEulerAngles({0, 0, 0});
    Tweens::LocalRotate(t, {0, 0, 720}, 1.f).SetEase(Ease::Linear).SetRelative();
    // A quarter of two full turns is 180 degrees. Taken the short way, 720 degrees would be no
    // turn at all.
    Frames(15);
    EXPECT_NEAR(AngleBetween(t->localEulerAngles().z, 180.f), 0.f, 1e-2f);
}

TEST_F(Tweening, AnyFloatAndDelayedCalls) {
    float level = 30.f;
    Tweens::To([&] { return level; }, [&](float v) { level = v; }, 130.f, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    int called = 0;
    Tweens::DelayedCall(0.5f, [&] { ++called; });
    // One frame short of the half second that both the delay and the delayed call last, so neither
    // may have acted yet.
    Frames(29);
    EXPECT_EQ(level, 30.f);
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1);
    // Frame 60 is 0.5 s into the tween itself: 30 + 100 * 0.5 = 80. Its end comes at frame 90.
    Frames(30);
    EXPECT_NEAR(level, 80.f, 1e-3f);
    Frames(60);
    EXPECT_EQ(level, 130.f);
    EXPECT_EQ(called, 1);
}

// Stand-ins of the shapes the shortcuts accept: a colour field, alpha and size through properties.
struct TintedThing : Component {
    Color color = Color::White();
};
struct FadedGroup : Component {
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    float alpha_ = 1.f;
};
struct Rectangle : Component {
    Vector2 sizeDelta() const { return size_; }
    void setSizeDelta(Vector2 s) { size_ = s; }
    // A public field here and a getter with a setter for the size: the shortcuts have to work with
    // both forms.
    Vector2 anchoredPosition{0, 0};
    Vector2 size_{100, 30};
};

TEST_F(Tweening, ColoursAlphasAndRectanglesThroughTheirFieldsOrProperties) {
    SceneObject* o = SceneObject::Create("Panel");
    auto* tint = o->AddComponent<TintedThing>();
    auto* group = o->AddComponent<FadedGroup>();
    auto* rect = o->AddComponent<Rectangle>();
    Tweens::ColorTo(tint, Color(1, 0, 0, 0.5f), 1.f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0.f, 1.f).SetEase(Ease::Linear);
    Tweens::SizeDelta(rect, {100, 250}, 1.f).SetEase(Ease::Linear);
    Tweens::AnchoredPosition(rect, {0, -1500}, 1.f).SetRelative().SetEase(Ease::Linear);
    Frames(30);
    // Halfway on a linear ease: green goes from 1 to 0 and alpha from 1 to 0.5, giving 0.5 and
    // 0.75. The height below goes from 30 to 250, giving 30 + 110 = 140.
    EXPECT_NEAR(tint->color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect->sizeDelta().y, 140.f, 1e-3f);
    Frames(30);
    EXPECT_EQ(tint->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 250));
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, -1500));
    // A graphic's alpha fades through its colour.
    Tweens::Fade(tint, 1.f, 0.5f);
    Frames(30);
    EXPECT_EQ(tint->color, Color(1, 0, 0, 1));
}

TEST_F(Tweening, NoneTargetsAndBadValuesStartNothing) {
    EXPECT_FALSE(Tweens::LocalMove(nullptr, {1, 1, 1}, 1.f).IsActive());
    Transform* t = NewTransform();
    EXPECT_FALSE(Tweens::LocalMoveX(t, NAN, 1.f).IsActive());
    // An empty getter leaves no way to read a start value, so no tween is made.
    EXPECT_FALSE(Tweens::To(
                     std::function<float()>{}, [](float) {}, 1.f, 1.f)
                     .IsActive());
    // A zero or negative duration lands on the end at the first pass.
    Tweens::LocalMoveX(t, 4.f, -1.f);
    Frames(1);
    EXPECT_EQ(t->localPosition().x, 4.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Runs outside the fixture, so it resets the process state and registers the core types itself.
TEST(TweensWithoutInstall, NothingMovesAndOneLineIsLogged) {
    ResetProcessState();
    RegisterCoreTypes();
    std::vector<std::string> lines;
    // Collects log lines of any level, so one unrelated message would also fail the count below.
    Log::AddListener([&](const LogLine& l) { lines.push_back(l.text); });
    Transform* t = SceneObject::Create("T")->transform();
    EXPECT_FALSE(Tweens::LocalMoveX(t, 1.f, 0.1f).IsActive());
    EXPECT_FALSE(Tweens::Scale(t, 2.f, 0.1f).IsActive());
    // Ten frames are more than the 6 that a 0.1 s move would need.
    for (int i = 0; i < 10; ++i) Engine::RunFrame(animtest::kFrame);
    EXPECT_EQ(t->localPosition().x, 0.f);
    // Two tweens were refused, yet the message appears once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("InstallAnim"), std::string::npos);
    ResetProcessState();
}

}  // namespace
