/*
 * Tests two kinds of singleton: a plain object made and initialised on first read, and a component
 * that lives on its own object in the persistent scene. The small classes at the top each exercise
 * one situation, such as nested initialisation or asking for the instance during its creation. For
 * components the tests follow who becomes the live instance when there are several, and what
 * happens after it is destroyed. Losers go at the end of a frame, so a frame is run before
 * checking that they are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/core/VXAppStart.h"
#include "framework/core/VXCore.h"
#include "framework/core/VXSingleton.h"
#include "tests/framework/support/FrameworkWorld.h"

namespace fizztest {

class CountedService : public VX::VXSingleton<CountedService> {
  public:
    static inline int initializations = 0;
    bool nestedWasIgnored = false;

  protected:
    void OnInitialize() override {
        // Counted before the nested call, so a second run would push the count past 1 and leave
        // nestedWasIgnored false.
        ++initializations;
        Initialize();  // nested: does nothing
        nestedWasIgnored = initializations == 1;
    }
};

class Keeper : public VX::ComponentSingleton<Keeper> {
  public:
    int value = 0;
};

class FirstComeKeeper : public VX::ComponentSingleton<FirstComeKeeper> {
  public:
    // Reverses the usual outcome: the live instance stays and the newcomer goes.
    bool NeverReplace() const override { return true; }
};

// Asks for its own instance while it is being made.
class CuriousKeeper : public VX::ComponentSingleton<CuriousKeeper> {
  public:
    CuriousKeeper* seen = nullptr;
    void Awake() override {
        ComponentSingleton::Awake();
        // Runs while the outer Instance call is still making this object, so it must return the
        // object itself rather than wait or make another.
        seen = Instance();
    }
};

class Waiter : public engine::Component {
  public:
    Keeper* got = nullptr;
    int64_t gotInFrame = -1;
    engine::Coroutine Wait() {
        // Suspends until a Keeper is live, then yields it; the frame number records when that
        // happened.
        got = co_await Keeper::WaitInstance();
        gotInFrame = engine::Time::frameCount();
    }
};

}  // namespace fizztest

namespace {

using fizztest::CountedService;
using fizztest::FirstComeKeeper;
using fizztest::Keeper;

class SingletonTest : public fizztest::FrameworkWorld {
  protected:
    void SetUp() override {
        FrameworkWorld::SetUp();
        // Static, so it would otherwise carry over from the test before.
        CountedService::initializations = 0;
    }
};

TEST_F(SingletonTest, PlainSingletonIsMadeAndInitialisedOnceOnFirstRead) {
    EXPECT_FALSE(CountedService::HasBeenInitialized());
    CountedService* s = CountedService::Singleton();
    EXPECT_TRUE(CountedService::HasBeenInitialized());
    EXPECT_EQ(CountedService::initializations, 1);
    EXPECT_TRUE(s->nestedWasIgnored);
    // Once the first read has initialised it, explicit calls change nothing.
    CountedService::Initialize();
    CountedService::Initialize();
    EXPECT_EQ(CountedService::Singleton(), s);
    EXPECT_EQ(CountedService::initializations, 1);
}

TEST_F(SingletonTest, CoreSetsTheFrameRateAndKeepsTheScreenOnOnce) {
    VX::VXSingleton<VX::VXCore>::Initialize();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    // Both settings are moved away from the core's values, so a second initialisation would show
    // by putting them back.
    engine::Application::setTargetFrameRate(30);
    engine::Screen::setSleepTimeout(engine::Screen::SystemSetting);
    VX::VXSingleton<VX::VXCore>::Initialize();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::SystemSetting);
}

TEST_F(SingletonTest, AppStartInitialisesTheCoreBeforeItsFirstFrameOnlyOnce) {
    engine::SceneObject::Create("Start")->AddComponent<VX::VXAppStart>();
    // Adding the component is not enough; the core is initialised when the first frame runs.
    EXPECT_FALSE(VX::VXSingleton<VX::VXCore>::HasBeenInitialized());
    Frames(1);
    EXPECT_TRUE(VX::VXSingleton<VX::VXCore>::HasBeenInitialized());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // A rate the core does not set: a second start component that initialised again would bring
    // back 60.
    engine::Application::setTargetFrameRate(24);
    engine::SceneObject::Create("Later")->AddComponent<VX::VXAppStart>();
    Frames(2);
    EXPECT_EQ(engine::Application::targetFrameRate(), 24);
}

TEST_F(SingletonTest, InstanceIsMadeOnDemandAndSurvivesSceneLoads) {
    // TryInstance only looks and never creates, so nothing exists until Instance is called.
    EXPECT_EQ(Keeper::TryInstance(), nullptr);
    EXPECT_FALSE(Keeper::Instantiated());
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->sceneObject()->name(), "[Singleton] fizztest::Keeper");
    // Objects in the persistent scene outlive scene loads.
    EXPECT_EQ(k->sceneObject()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_TRUE(Keeper::Instantiated());
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsFoundAndRenamed) {
    engine::SceneObject* authored = engine::SceneObject::Create("Authored");
    Keeper* k = authored->AddComponent<Keeper>();
    // Renaming and moving to the persistent scene happen as the component is added, before anyone
    // asks for the instance.
    EXPECT_EQ(authored->name(), "[Singleton] fizztest::Keeper");
    EXPECT_EQ(authored->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(Keeper::TryInstance(), nullptr);  // found on the first Instance
    EXPECT_EQ(Keeper::Instance(), k);
}

TEST_F(SingletonTest, ANewcomerReplacesTheLiveInstance) {
    Keeper* first = Keeper::Instance();
    // Turns null once the object is destroyed, which shows that the loser's whole object goes and
    // not just its component.
    engine::Ref<engine::SceneObject> firstObject = first->sceneObject();
    // A live instance already exists, so the newcomer takes over at once; the old object lasts
    // until the frame ends.
    Keeper* second = engine::SceneObject::Create("Later")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), second);
    Frames(1);
    EXPECT_EQ(firstObject.get(), nullptr);
    EXPECT_EQ(Keeper::Instance(), second);  // replacing did not trip the quitting guard
    EXPECT_TRUE(LogTexts(engine::LogLevel::Warning).empty());
}

TEST_F(SingletonTest, NeverReplaceMakesTheNewcomerGiveWay) {
    FirstComeKeeper* first = FirstComeKeeper::Instance();
    engine::Ref<engine::SceneObject> newcomer = engine::SceneObject::Create("Later");
    newcomer->AddComponent<FirstComeKeeper>();
    // The newcomer's object is destroyed at the end of this frame.
    Frames(1);
    EXPECT_EQ(newcomer.get(), nullptr);
    EXPECT_EQ(FirstComeKeeper::Instance(), first);
}

TEST_F(SingletonTest, DestroyingTheLiveInstanceStopsRecreation) {
    Keeper* k = Keeper::Instance();
    // Losing the live instance without a successor is taken as the application quitting, so later
    // requests get null and a warning.
    engine::Object::Destroy(k->sceneObject());
    Frames(1);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_EQ(
        LogTexts(engine::LogLevel::Warning),
        (std::vector<std::string>{"[Singleton] Instance 'fizztest::Keeper' already destroyed on application "
                                  "quit. Won't create again - returning null."}));
    EXPECT_EQ(Keeper::NewInstance(), nullptr);  // no live instance: the guard stays
}

TEST_F(SingletonTest, NewInstanceReplacesTheComponentOnTheSameObject) {
    Keeper* old = Keeper::Instance();
    // Marks the old component; the 0 read below proves the new one is a fresh object and not a
    // reset or copy.
    old->value = 7;
    engine::Ref<engine::SceneObject> object = old->sceneObject();
    Keeper* fresh = Keeper::NewInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(fresh->sceneObject(), object.get());
    // Removes the old component only. Until then both sit on the same object.
    Frames(1);
    ASSERT_NE(object.get(), nullptr);  // the shared object survives the old component
    EXPECT_EQ(object->GetComponents<Keeper>().size(), 1u);
    EXPECT_EQ(Keeper::Instance(), fresh);
}

TEST_F(SingletonTest, NotPlayingLogsAndMakesNothing) {
    // Outside play, asking reports an error and returns null instead of creating an object.
    engine::Application::setPlaying(false);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_EQ(
        LogTexts(engine::LogLevel::Error),
        (std::vector<std::string>{"[Singleton] fizztest::Keeper instance but Application not playing"}));
}

TEST_F(SingletonTest, TwoInScenesIsReported) {
    auto dormant = engine::SceneObject::CreateDormant("Twice");
    dormant->AddComponent<Keeper>();
    dormant->AddComponent<Keeper>();
    // Without waking, neither Keeper had a chance to replace the other, so the search made by
    // Instance finds both. It logs the error and still returns one.
    engine::SceneManager::GetActiveScene()->AddRoot(std::move(dormant));  // no creation hooks ran
    EXPECT_NE(Keeper::Instance(), nullptr);
    EXPECT_EQ(LogTexts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[Singleton] Something went really wrong - there should never be more than 1 "
                  "singleton ! Reopening the scene might fix it."}));
}

TEST_F(SingletonTest, AskingFromItsOwnCreationDoesNotDeadlock) {
    fizztest::CuriousKeeper* k = fizztest::CuriousKeeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->seen, k);
}

TEST_F(SingletonTest, WaitInstanceCompletesInTheFrameTheInstanceAppears) {
    auto* waiter = engine::SceneObject::Create("W")->AddComponent<fizztest::Waiter>();
    waiter->StartCoroutine(waiter->Wait());
    Frames(3);
    EXPECT_EQ(waiter->got, nullptr);
    // Made between frames, after three have run, so the waiter resumes in the next one, frame 4.
    Keeper* k = Keeper::Instance();
    Frames(1);
    EXPECT_EQ(waiter->got, k);
    EXPECT_EQ(waiter->gotInFrame, 4);
}

}  // namespace
