/*
 * Drives the timer and flash service frame by frame and compares the frames in which callbacks
 * ran. Probes write their label and the current frame number into a shared log, and the tests read
 * it back with FramesOf(). A registration is known to the service at once, but the list that a
 * pass walks is rebuilt after the walk, so a new timer waits for the following pass. Each time
 * space has its own scale and pause state, which decide how much of a frame's time its timers and
 * flashes gather.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "framework/time/VXTime.h"
#include "tests/framework/support/FrameworkWorld.h"

namespace {

using VX::TimeSpaceType;
using VX::VoidDelegate;
using VX::VXTime;

// Callback receivers that write "<name>@<frame>" into a shared log.
struct Log {
    std::vector<std::string> lines;
    // Points at the fixture's frame counter and is read on each Note(), so it must be set before a
    // callback can run.
    const int* frame = nullptr;
    void Note(const std::string& what) { lines.push_back(what + "@" + std::to_string(*frame)); }
};

// Delegates made here hold the probe's address, so a probe must stay in place while it is
// registered. Bind only after MakeProbe() has returned the probe into its final variable.
struct Probe {
    std::string label;
    Log* log = nullptr;
    int hits = 0;
    std::function<void()> onHit;  // extra work inside the callback
    void Tick() {
        ++hits;
        log->Note(label);
        // Runs after the hit is counted and logged, so onHit sees hits == 1 during the first
        // firing, and the log keeps a firing even if onHit removes the timer.
        if (onHit) onHit();
    }
    void On() { log->Note(label + ".on"); }
    void Off() { log->Note(label + ".off"); }
    void Done() { log->Note(label + ".done"); }
    VoidDelegate tick() { return VX_BIND(this, Probe::Tick); }
    VoidDelegate on() { return VX_BIND(this, Probe::On); }
    VoidDelegate off() { return VX_BIND(this, Probe::Off); }
    VoidDelegate done() { return VX_BIND(this, Probe::Done); }
};

class VXTimeTest : public fizztest::FrameworkWorld {
  protected:
    void SetUp() override {
        FrameworkWorld::SetUp();
        log.frame = &frame;
    }
    Probe MakeProbe(std::string label) {
        Probe p;
        p.label = std::move(label);
        p.log = &log;
        return p;
    }
    std::vector<int> FramesOf(const std::string& what) const {
        std::vector<int> out;
        for (const auto& l : log.lines) {
            const auto at = l.find('@');
            // The part before the '@' must match in full: "f" does not pick up "f.off@3", while
            // "f.off" yields 3 from it.
            if (l.substr(0, at) == what) out.push_back(std::stoi(l.substr(at + 1)));
        }
        return out;
    }
    // The method name does not tell probes apart, as their ticks are all listed as Probe::Tick; a
    // test that checks order has to give its timers different origin objects.
    static std::vector<std::string> ListedMethods() {
        std::vector<std::string> out;
        for (const auto& info : VXTime::TimeInfoList())
            out.push_back(info.baseObject + ":" + info.methodName);
        return out;
    }
    Log log;
};

// Frame 1 has a time step of 0 and rebuilds the lists; a timer registered before it is serviced
// from frame 2 on.
struct ScheduleCase {
    const char* name;
    float gap;
    int repeat;
    float scale;  // of the Game space, in force from the start
    float step;   // frame time
    int frames;
    std::vector<int> firingFrames;
};

class TimerSchedule : public VXTimeTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(TimerSchedule, FiresOnTheExpectedFrames) {
    const ScheduleCase& c = GetParam();
    auto space = VXTime::GetTimeSpaceOf(TimeSpaceType::Game);
    space->currentScale = space->targetScale = c.scale;
    Probe p = MakeProbe("t");
    VXTime::Add(p.tick(), c.gap, c.repeat);
    Frames(c.frames, c.step);
    EXPECT_EQ(FramesOf("t"), c.firingFrames);
    // A timer is gone once it has fired its full count, as RepeatTwice has after frames 3 and 5.
    // Counts of zero or less do not run out, and neither does a gap of 0, which ignores the count.
    const bool stillRegistered =
        c.repeat <= 0 || c.gap == 0.f || static_cast<int>(c.firingFrames.size()) < c.repeat;
    EXPECT_EQ(VXTime::HasTimer(p.tick()), stillRegistered);
}

// In RepeatTwice frame 2 brings the gathered time to 0.25 s and frame 3 to 0.5 s, which fires and
// starts again from 0, so the second firing falls in frame 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerSchedule,
    ::testing::Values(
        // A gap of 0 fires in every pass, whatever the repeat count says.
        ScheduleCase{"GapZeroIgnoresRepeat", 0.f, 3, 1.f, 0.25f, 6, {2, 3, 4, 5, 6}},
        ScheduleCase{"RepeatOnceThenRemoved", 0.5f, 1, 1.f, 0.25f, 8, {3}},
        ScheduleCase{"RepeatTwice", 0.5f, 2, 1.f, 0.25f, 10, {3, 5}},
        ScheduleCase{"RepeatZeroIsEndless", 0.5f, 0, 1.f, 0.25f, 9, {3, 5, 7, 9}},
        ScheduleCase{"NegativeRepeatIsEndless", 0.5f, -1, 1.f, 0.25f, 7, {3, 5, 7}},
        // 0.3 s frames on a 0.5 s gap: the excess at a firing is dropped (0.6 → 0), so it fires every
        // second frame instead of catching up.
        ScheduleCase{"RemainderDropped", 0.5f, 0, 1.f, 0.3f, 9, {3, 5, 7, 9}},
        // A frame longer than the gap still fires once per pass.
        ScheduleCase{"AtMostOncePerPass", 0.2f, 0, 1.f, 0.3f, 5, {2, 3, 4, 5}},
        // Scale 0.5: 0.15 s of game time per 0.3 s frame; the 0.5 s gap fills on the fourth pass.
        ScheduleCase{"HalfScale", 0.5f, 0, 0.5f, 0.3f, 10, {5, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VXTimeTest, ServiceIsMadeOnFirstUseAndSurvivesSceneLoads) {
    VXTime* service = VXTime::Singleton();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(VXTime::Singleton(), service);
    engine::SceneObject* object = VXTime::parentObject.get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), "VX Time");
    EXPECT_EQ(object->scene(), engine::SceneManager::PersistentScene());
    // The casts rely on the enum values running from 0 to kTimeSpaceTypeCount - 1 without a gap.
    for (int i = 0; i < VX::kTimeSpaceTypeCount; ++i) {
        auto s = VXTime::GetTimeSpaceOf(static_cast<TimeSpaceType>(i));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->currentScale, 1.f);
        EXPECT_EQ(s->targetScale, 1.f);
        EXPECT_EQ(s->scaleChangeFactor, 2.f);
        EXPECT_FALSE(s->IsPaused);
    }
    // The getter hands out the service's own record, not a copy, which is why tests can change
    // scales through it.
    EXPECT_EQ(VXTime::GetTimeSpaceOf(TimeSpaceType::Game), service->gameTimeSpace);
}

TEST_F(VXTimeTest, LosingTheServiceObjectStartsAFreshService) {
    Probe p = MakeProbe("t");
    VXTime::Add(p.tick(), 0.f, 0);
    VXTime::Pause(TimeSpaceType::UI);
    Frames(2);
    engine::Object::Destroy(VXTime::parentObject.get());
    Frames(1);
    // Existing() only looks, while Singleton() would create a new service. The timer and the UI
    // pause lived in the lost service, so both are gone.
    EXPECT_EQ(VXTime::Existing(), nullptr);
    EXPECT_FALSE(VXTime::HasTimer(p.tick()));  // asking does not make a service
    EXPECT_FALSE(VXTime::IsPausedFor(TimeSpaceType::UI));
    EXPECT_TRUE(VXTime::TimeInfoList().empty());
    const int hitsBefore = p.hits;
    Frames(3);
    EXPECT_EQ(p.hits, hitsBefore);
}

TEST_F(VXTimeTest, ReRegistrationRestartsTheRecordAndKeepsItsPlace) {
    Probe a = MakeProbe("a"), b = MakeProbe("b");
    VXTime::Add(a.tick(), 0.5f, 0);
    VXTime::Add(b.tick(), 10.f, 0);
    Frames(3, 0.2f);  // a has 0.4 s of 0.5
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    VXTime::Add(TimeSpaceType::UI, a.tick(), owner, 0.f, 7);  // new gap, space, origin, count
    Frames(2, 0.2f);
    // a fires in frame 4 without the wait of a new registration, because its record is already in
    // the list. It also stays ahead of b there.
    EXPECT_EQ(FramesOf("a"), (std::vector<int>{4, 5}));  // every frame now, from zero
    EXPECT_EQ(ListedMethods(), (std::vector<std::string>{"Owner:Probe::Tick", "VX Time:Probe::Tick"}));
    VXTime::Pause(TimeSpaceType::Game);
    Frames(1, 0.2f);
    EXPECT_EQ(FramesOf("a").size(), 3u);  // it is on the UI space now
}

TEST_F(VXTimeTest, RegistryOrderReusesTheLastFreedSlotFirst) {
    Probe a = MakeProbe("a"), b = MakeProbe("b"), c = MakeProbe("c"), d = MakeProbe("d"), e = MakeProbe("e");
    engine::SceneObject* objects[] = {engine::SceneObject::Create("A"), engine::SceneObject::Create("B"),
                                      engine::SceneObject::Create("C"), engine::SceneObject::Create("D"),
                                      engine::SceneObject::Create("E")};
    Probe* probes[] = {&a, &b, &c, &d, &e};
    // Objects named A to E serve as origins so that the list shows which timer sits in which slot.
    auto add = [&](int i) { VXTime::Add(TimeSpaceType::Game, probes[i]->tick(), objects[i], 1.f, 0); };
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& info : VXTime::TimeInfoList()) out.push_back(info.baseObject);
        return out;
    };
    add(0), add(1), add(2);
    VXTime::Remove(b.tick());
    add(3);  // takes B's slot
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "D", "C"}));
    // The slots now hold A, D and C at 0, 1 and 2. Removing A and then C frees 0 and 2, and the
    // last one freed is filled first, so E lands in 2 and A returns to 0.
    VXTime::Remove(a.tick());
    VXTime::Remove(c.tick());
    add(4);  // C was freed last
    add(0);  // then A's slot
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "D", "E"}));
}

TEST_F(VXTimeTest, RegistrationsFirstFireInThePassAfterTheNextRebuild) {
    Probe first = MakeProbe("first"), late = MakeProbe("late");
    VXTime::Add(first.tick(), 0.f, 0);
    first.onHit = [&] {
        if (first.hits == 1) VXTime::Add(late.tick(), 0.f, 0);
    };
    Frames(4);
    EXPECT_EQ(FramesOf("first"), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(FramesOf("late"), (std::vector<int>{3, 4}));  // made during frame 2's pass
}

// A callback that renews its own registration: the firing in progress counts against the renewal.
struct RenewalCase {
    int renewedRepeat;
    int totalFirings;
};
class SelfRenewal : public VXTimeTest, public ::testing::WithParamInterface<RenewalCase> {};

TEST_P(SelfRenewal, TheRunningFiringCountsAgainstTheRenewal) {
    Probe p = MakeProbe("t");
    VXTime::Add(p.tick(), 0.25f, 0);
    p.onHit = [&] {
        // The first registration is endless, so the total comes from the renewal alone. With a
        // renewed count of 1 the firing in progress uses it up, and the timer is removed after a
        // single hit.
        if (p.hits == 1) VXTime::Add(p.tick(), 0.25f, GetParam().renewedRepeat);
    };
    Frames(30, 0.25f);
    EXPECT_EQ(p.hits, GetParam().totalFirings);
    EXPECT_FALSE(VXTime::HasTimer(p.tick()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SelfRenewal,
                         ::testing::Values(RenewalCase{1, 1}, RenewalCase{2, 2}, RenewalCase{4, 4}));

TEST_F(VXTimeTest, CallbacksMayRemoveThemselvesAndOthersDuringThePass) {
    Probe a = MakeProbe("a"), b = MakeProbe("b"), c = MakeProbe("c"), f = MakeProbe("f");
    VXTime::Add(a.tick(), 0.f, 0);
    VXTime::Add(b.tick(), 0.f, 3);
    VXTime::Add(c.tick(), 0.f, 0);
    // The 0.01 s phase is shorter than a 1/60 s frame, so this flash switches in each pass: off in
    // frame 2, and on again in frame 3 had b not removed it. Timers run before flashes, so the
    // removal gets there first.
    VXTime::Flash(f.on(), f.off(), 0.01f, 0, {});
    Frames(2);
    // In frame 3, b removes itself, the later c, and the flash; a already ran.
    b.onHit = [&] {
        if (*log.frame != 3) return;
        VXTime::Remove(b.tick());
        VXTime::Remove(c.tick());
        VXTime::Remove(f.on());
    };
    Frames(3);
    EXPECT_EQ(FramesOf("a"), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(FramesOf("b"), (std::vector<int>{2, 3}));
    EXPECT_EQ(FramesOf("c"), (std::vector<int>{2}));
    EXPECT_EQ(FramesOf("f.off"), (std::vector<int>{2, 3}));  // frame 3: once, by the removal
    EXPECT_EQ(FramesOf("f.on"), (std::vector<int>{0}));
}

TEST_F(VXTimeTest, RemoveAllInsideACallbackEndsThePass) {
    Probe a = MakeProbe("a"), b = MakeProbe("b"), c = MakeProbe("c"), f = MakeProbe("f"),
          late = MakeProbe("late");
    VXTime::Add(a.tick(), 0.f, 0);
    VXTime::Add(b.tick(), 0.f, 0);
    VXTime::Add(c.tick(), 0.f, 0);
    VXTime::Flash(f.on(), f.off(), 0.001f, 0, {});
    Frames(1);
    // Set after frame 1, before the first firing. RemoveAll() stops the walk, so c, later in the
    // list, misses frame 2, and the flash, though past its 0.001 s, is not switched.
    b.onHit = [&] {
        VXTime::RemoveAll();
        VXTime::Add(late.tick(), 0.f, 0);  // registered after the wipe, it lives on
    };
    Frames(3);
    EXPECT_EQ(FramesOf("a"), (std::vector<int>{2}));
    EXPECT_EQ(FramesOf("b"), (std::vector<int>{2}));
    EXPECT_TRUE(FramesOf("c").empty());
    EXPECT_TRUE(FramesOf("f.off").empty());  // no flash serviced, no flashOff from RemoveAll
    EXPECT_EQ(FramesOf("late"), (std::vector<int>{3, 4}));
    EXPECT_EQ(ListedMethods(), (std::vector<std::string>{"VX Time:Probe::Tick"}));
}

TEST_F(VXTimeTest, PauseKeepsAccumulatedTimeAndDeltaTime) {
    Probe p = MakeProbe("t");
    VXTime::Add(p.tick(), 0.5f, 0);
    Frames(2, 0.3f);  // 0.3 s accumulated in frame 2
    // The 0.3 s gathered in frame 2 must outlast the pause: frame 6 adds 0.3 s, reaching 0.6 s and
    // passing the 0.5 s gap. From zero it would not have fired.
    VXTime::Pause(TimeSpaceType::Game);
    EXPECT_TRUE(VXTime::IsPausedFor(TimeSpaceType::Game));
    Frames(3, 0.3f);
    EXPECT_FLOAT_EQ(VXTime::DeltaTime(), 0.3f);  // a paused space still reports its step
    EXPECT_TRUE(FramesOf("t").empty());
    VXTime::Resume(TimeSpaceType::Game);
    Frames(1, 0.3f);
    EXPECT_EQ(FramesOf("t"), (std::vector<int>{6}));
    VXTime::PauseAll();
    for (int i = 0; i < VX::kTimeSpaceTypeCount; ++i)
        EXPECT_TRUE(VXTime::IsPausedFor(static_cast<TimeSpaceType>(i)));
    VXTime::ResumeAll();
    for (int i = 0; i < VX::kTimeSpaceTypeCount; ++i)
        EXPECT_FALSE(VXTime::IsPausedFor(static_cast<TimeSpaceType>(i)));
}

TEST_F(VXTimeTest, TimeScaleEasesTowardItsTargetAndSnaps) {
    VXTime::SetTimeScale(TimeSpaceType::Game, 0.f, 2.f);
    auto game = VXTime::GetTimeSpaceOf(TimeSpaceType::Game);
    auto ui = VXTime::GetTimeSpaceOf(TimeSpaceType::UI);
    Frames(2);  // frame 1 has no time step
    // The step is distance times factor times frame time: 1 * 2 / 60 off the scale of 1, about
    // 0.9667. The space's DeltaTime already uses this new scale.
    EXPECT_NEAR(game->currentScale, 1.f - 2.f / 60.f, 1e-6);
    EXPECT_NEAR(game->DeltaTime, game->currentScale / 60.f, 1e-7);
    EXPECT_EQ(ui->currentScale, 1.f);
    float previous = game->currentScale;
    int frames = 0;
    // The cap ends the loop if the scale fails to snap. At 2/60 of the distance per frame it takes
    // about 136 frames to fall from 1 to below 0.01, hence the bound of 100 below.
    while (game->currentScale != 0.f && frames < 1000) {
        Frames(1);
        ++frames;
        if (game->currentScale != 0.f) {
            // Each frame removes 2/60 of the remaining distance.
            EXPECT_NEAR(game->currentScale, previous * (1.f - 2.f / 60.f), 1e-5);
            previous = game->currentScale;
        }
    }
    EXPECT_EQ(game->currentScale, 0.f);
    EXPECT_LT(previous, 0.01f);  // the last value before the snap was within 0.01
    EXPECT_GT(frames, 100);
    EXPECT_EQ(VXTime::DeltaTime(), 0.f);
}

TEST_F(VXTimeTest, FlashPhasesAndCompletion) {
    Probe f = MakeProbe("f");
    VXTime::Flash(f.on(), f.off(), 0.5f, 2, f.done());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"f.on@0"}));  // the first on-phase begins in the call
    Frames(12, 0.25f);
    // 0.25 s frames from frame 2: off at 0.5 s (frame 3), on at 1.0 s (5), off at 1.5 s (7) followed
    // by the completion and one more flashOff.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"f.on@0", "f.off@3", "f.on@5", "f.off@7", "f.done@7", "f.off@7"}));
    EXPECT_FALSE(VXTime::HasFlash(f.on()));
}

TEST_F(VXTimeTest, EndlessFlashTogglesUntilRemoved) {
    Probe f = MakeProbe("f");
    VXTime::Flash(TimeSpaceType::UI, f.on(), f.off(), 0.25f, 0, f.done());
    Frames(6, 0.25f);
    EXPECT_EQ(FramesOf("f.on"), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(FramesOf("f.off"), (std::vector<int>{2, 4, 6}));
    VXTime::Remove(f.on());
    // Removal runs flashOff even though frame 6 had just switched the flash off, so flashOff must
    // tolerate a second call in a row. The completion callback does not run on removal.
    EXPECT_EQ(FramesOf("f.off").size(), 4u);  // removal runs flashOff once
    Frames(4, 0.25f);
    EXPECT_EQ(FramesOf("f.on").size(), 3u);
    EXPECT_TRUE(FramesOf("f.done").empty());
}

TEST_F(VXTimeTest, ReRegisteredFlashKeepsItsAccumulatedTime) {
    Probe f = MakeProbe("f");
    VXTime::Flash(f.on(), f.off(), 1.f, 0, {});
    Frames(3, 0.25f);                              // 0.5 s accumulated
    VXTime::Flash(f.on(), f.off(), 0.75f, 0, {});  // on again at once, 0.5 of 0.75 already there
    Frames(1, 0.25f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"f.on@0", "f.on@3", "f.off@4"}));
}

TEST_F(VXTimeTest, RemoveTakesTheTimerBeforeTheFlashOfTheSameCallback) {
    Probe p = MakeProbe("p");
    VXTime::Add(p.on(), 100.f, 0);
    VXTime::Flash(p.on(), p.off(), 100.f, 0, {});
    // Timers and flashes are kept apart, so one callback can key both. Each Remove() takes one of
    // them, so ending both needs two calls.
    VXTime::Remove(p.on());
    EXPECT_FALSE(VXTime::HasTimer(p.on()));
    EXPECT_TRUE(VXTime::HasFlash(p.on()));
    EXPECT_TRUE(FramesOf("p.off").empty());
    VXTime::Remove(p.on());
    EXPECT_FALSE(VXTime::HasFlash(p.on()));
    EXPECT_EQ(FramesOf("p.off").size(), 1u);
    VXTime::Remove(p.on());  // neither: harmless
    // No frame has run since the registrations changed, so the request to rebuild the list is
    // still pending.
    EXPECT_TRUE(VXTime::mustCalibrate);
}

TEST_F(VXTimeTest, RemoveFromObjectTakesEverythingOfThatOrigin) {
    Probe a = MakeProbe("a"), b = MakeProbe("b"), f = MakeProbe("f"), g = MakeProbe("g");
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    VXTime::Add(a.tick(), 0.f, 0);                // origin: the service's object
    VXTime::Flash(f.on(), f.off(), 10.f, 0, {});  // likewise
    VXTime::Add(TimeSpaceType::Game, b.tick(), owner, 0.f, 0);
    VXTime::Flash(TimeSpaceType::Game, g.on(), g.off(), owner, 10.f, 0, {});
    VXTime::RemoveFromObject(VXTime::parentObject.get());
    EXPECT_FALSE(VXTime::HasTimer(a.tick()));
    EXPECT_FALSE(VXTime::HasFlash(f.on()));
    // The 10 s phase cannot come due here, as no frame runs, so this flashOff can only come from
    // the removal.
    EXPECT_EQ(FramesOf("f.off").size(), 1u);
    EXPECT_TRUE(VXTime::HasTimer(b.tick()));
    EXPECT_TRUE(VXTime::HasFlash(g.on()));
    VXTime::RemoveFromObject(owner);
    EXPECT_FALSE(VXTime::HasTimer(b.tick()));
    EXPECT_FALSE(VXTime::HasFlash(g.on()));
    EXPECT_EQ(FramesOf("g.off").size(), 1u);
}

TEST_F(VXTimeTest, SpaceRemovalsTakeTheirSpacesAndRebuildAtOnce) {
    Probe game = MakeProbe("game"), ui = MakeProbe("ui"), sys = MakeProbe("sys"), net = MakeProbe("net");
    Probe gameFlash = MakeProbe("gf"), uiFlash = MakeProbe("uf");
    VXTime::Add(TimeSpaceType::Game, game.tick(), 1.f, 0);
    VXTime::Add(TimeSpaceType::UI, ui.tick(), 1.f, 0);
    VXTime::Add(TimeSpaceType::System, sys.tick(), 1.f, 0);
    VXTime::Add(TimeSpaceType::Net, net.tick(), 1.f, 0);
    VXTime::Flash(TimeSpaceType::Game, gameFlash.on(), gameFlash.off(), 1.f, 0, {});
    VXTime::Flash(TimeSpaceType::UI, uiFlash.on(), uiFlash.off(), 1.f, 0, {});
    Frames(1);
    VXTime::RemoveGameTimers();
    // The list holds timers only, so four timers less the Game one leave 3, whatever flashes are
    // registered. This removal rebuilds the list itself instead of waiting for a pass.
    EXPECT_EQ(VXTime::TimeInfoList().size(), 3u);  // no frame needed
    EXPECT_TRUE(VXTime::HasFlash(uiFlash.on()));
    EXPECT_EQ(FramesOf("gf.off").size(), 1u);
    VXTime::RemoveGameAndUITimers();
    EXPECT_EQ(VXTime::TimeInfoList().size(), 2u);
    EXPECT_FALSE(VXTime::HasTimer(ui.tick()));
    EXPECT_FALSE(VXTime::HasFlash(uiFlash.on()));
    EXPECT_TRUE(VXTime::HasTimer(sys.tick()));
    EXPECT_TRUE(VXTime::HasTimer(net.tick()));
}

TEST_F(VXTimeTest, SpaceRemovalDuringThePassKeepsWalkingTheOldList) {
    Probe a = MakeProbe("a"), b = MakeProbe("b"), ui = MakeProbe("ui");
    VXTime::Add(a.tick(), 0.f, 0);
    VXTime::Add(b.tick(), 0.f, 0);
    VXTime::Add(TimeSpaceType::UI, ui.tick(), 0.f, 0);
    Frames(1);
    // a removes the Game timers, itself included, in the middle of frame 2's walk. The list is
    // rebuilt at once, but the walk goes on over the old one: b is skipped as removed, and ui is
    // still served once in that frame.
    a.onHit = [&] { VXTime::RemoveGameTimers(); };
    Frames(2);
    EXPECT_EQ(FramesOf("a"), (std::vector<int>{2}));
    EXPECT_TRUE(FramesOf("b").empty());  // removed, skipped
    EXPECT_EQ(FramesOf("ui"), (std::vector<int>{2, 3}));
}

TEST_F(VXTimeTest, TimeInfoListNamesOriginsAndOperations) {
    Probe a = MakeProbe("a");
    Probe f = MakeProbe("f");
    // An explicit null origin is listed as an empty name; the overload without an origin would
    // record the service's object instead.
    VXTime::Add(TimeSpaceType::Game, a.tick(), nullptr, 0.75f, 0);
    VXTime::Flash(f.on(), f.off(), 1.f, 0, {});
    EXPECT_TRUE(VXTime::TimeInfoList().empty());  // the list is rebuilt by the next pass
    Frames(1);
    const auto infos = VXTime::TimeInfoList();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].baseObject, "");
    EXPECT_EQ(infos[0].methodName, "Probe::Tick");
    EXPECT_FLOAT_EQ(infos[0].timeGap, 0.75f);
}

TEST_F(VXTimeTest, DestroyedReceiversDoNothing) {
    struct Counter : engine::Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    engine::SceneObject* o = engine::SceneObject::Create("C");
    auto* counter = o->AddComponent<Counter>();
    // The receiver is an engine component, so its delegate can tell that it has been destroyed.
    // counter must not be read after that; the last frames pass if nothing is called on it.
    VXTime::Add(VoidDelegate(VX_BIND(counter, Counter::Hit)), 0.f, 0);
    Frames(2);
    EXPECT_EQ(counter->hits, 1);
    engine::Object::Destroy(o);
    Frames(3);  // the timer keeps its record but calls nothing
}

}  // namespace
