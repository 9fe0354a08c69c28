// The button core's press, release, leave and hold timing, delayed actions and their lock, the
// input lock, Manual sends by name, actions set from code, and the collider mouse path.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "framework/input/VXButtonCore.h"
#include "framework/input/VXClickSound.h"
#include "framework/input/VXInput.h"
#include "framework/time/VXTime.h"
#include "tests/framework/input/ButtonWorld.h"

using namespace engine;
using VX::VXButtonCore;
using VX::VXInput;

namespace fizztest {
namespace {

// Follows a button through press, release, leave and hold in frames of 1/60 s and counts on a
// probe which actions ran. CodedButton sets the click and, if wanted, the hold from code; pointer
// calls then drive the button while Frames lets its hold and delay timers run. A press engages the
// button until a release, a leave or the hold ends it, and later events of the same press must run
// nothing. Other tests set locks, send operations by name, reach the button through a collider and
// terminate it in mid-press.
class ButtonPress : public ButtonWorld {
  protected:
    // A Coded button with a click and a hold action on a probe.
    VXButtonCore* CodedButton(VXButtonCore::InteractMode mode = VXButtonCore::InteractMode::OnClick,
                              bool withHold = true) {
        // Each call makes a new probe, so the counts start at zero even when a test builds several
        // buttons in turn.
        probe = AddProbe();
        VXButtonCore* b = AddButton("Button", {0, 0});
        b->interactMode = mode;
        b->sceneObject()->SetActive(true);
        // Setting a delegate also switches the button from Auto to Coded, so no target or method
        // name has to be authored.
        b->SetActionDelegate(VX_BIND(probe, ButtonProbe::Click));
        if (withHold) b->SetHoldDelegate(VX_BIND(probe, ButtonProbe::Hold));
        return b;
    }
    ButtonProbe* probe = nullptr;
};

TEST_F(ButtonPress, ReleaseWithinTheHoldTimeClicksOnceAndNeverHolds) {
    VXButtonCore* b = CodedButton();
    const Vector2 p = ScreenOf(b->sceneObject());
    PointerDown(p);
    EXPECT_TRUE(b->IsEngaged());
    EXPECT_EQ(probe->clicks, 0) << "OnClick runs on release";
    // Ten frames are about 0.17 s, short of the 0.25 s for a hold.
    Frames(10);
    PointerUp(p);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FALSE(b->IsEngaged());
    // Forty frames are about 0.67 s, so a hold timer that outlived the release would have fired by
    // now.
    Frames(40);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->holds, 0);
    EXPECT_EQ(clickSounds(), (std::vector<std::string>{"NormalClick"}))
        << "one sound per press, no random pitch";
}

TEST_F(ButtonPress, HoldingAQuarterSecondRunsTheHoldAndTheLaterReleaseRunsNothing) {
    VXButtonCore* b = CodedButton();
    const Vector2 p = ScreenOf(b->sceneObject());
    PointerDown(p);
    int frames = 0;
    // The cap turns a hold that never comes into a failed check instead of an endless loop.
    while (probe->holds == 0 && frames < 40) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(probe->holds, 1);
    // 0.25 s of Game time at 1/60 s a frame, counted from the first pass after the press.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    // The hold itself ends the press while the pointer is still down, which is why the release
    // further below finds nothing to run.
    EXPECT_FALSE(b->IsEngaged());
    Frames(30);
    PointerUp(p);
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_EQ(probe->holds, 1);
}

TEST_F(ButtonPress, OnDownClicksAtThePressAndHoldsWhenKeptDown) {
    VXButtonCore* b = CodedButton(VXButtonCore::InteractMode::OnDown);
    const Vector2 p = ScreenOf(b->sceneObject());
    PointerDown(p);
    EXPECT_EQ(probe->clicks, 1);
    // The click at the press does not use the press up: the button stays engaged, and after 20
    // frames, about 0.33 s, the hold runs too.
    Frames(20);
    EXPECT_EQ(probe->holds, 1);
    PointerUp(p);
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(ButtonPress, LeavingSoonAfterThePressCountsAsAClickLaterItCancels) {
    struct Case {
        int framesBeforeLeaving;  // 1/60 s each
        int clicks;
    };
    // Leaving after 6 frames is 0.1 s and still clicks; after 18 frames it is 0.3 s and cancels.
    for (const Case c : {Case{6, 1}, Case{18, 0}}) {
        SCOPED_TRACE(c.framesBeforeLeaving);
        // Made without a hold, because 18 frames exceed the 15 of a hold, which would end the
        // press before the pointer leaves.
        VXButtonCore* b = CodedButton(VXButtonCore::InteractMode::OnClick, false);
        const Vector2 p = ScreenOf(b->sceneObject());
        PointerDown(p);
        // One frame fewer, as PointerMove takes a frame of its own.
        Frames(c.framesBeforeLeaving - 1);
        PointerMove(ScreenOfCanvas({0, 700}));  // off the button: it exits
        EXPECT_EQ(probe->clicks, c.clicks);
        EXPECT_FALSE(b->IsEngaged());
        PointerUp(ScreenOfCanvas({0, 700}));
        Frames(5);
        EXPECT_EQ(probe->clicks, c.clicks) << "the release after leaving runs nothing";
        // Both objects go before the next case, or its button would share the spot with this one.
        // The frame lets the destruction take effect.
        Object::Destroy(b->sceneObject());
        Object::Destroy(probe->sceneObject());
        Frames(1);
    }
}

TEST_F(ButtonPress, DelayedActionRunsLaterAndIgnoresPressesMeanwhile) {
    VXButtonCore* b = CodedButton(VXButtonCore::InteractMode::OnClick, false);
    b->executeDelay = true;
    Press(b->sceneObject());
    EXPECT_EQ(probe->clicks, 0);
    // The pending action locks the button from inside. IsInteractable is false although neither
    // its owner nor VXInput has locked it.
    EXPECT_TRUE(b->isInteralLocked);
    EXPECT_FALSE(b->IsInteractable());
    Press(b->sceneObject(), 2);  // within the 0.2 s
    EXPECT_FALSE(b->IsEngaged()) << "ignored";
    int frames = 4;  // the second press, counted from the first release
    while (probe->clicks == 0 && frames < 40) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(probe->clicks, 1);
    // 0.2 s at 60 frames a second is 12 frames; the upper bound leaves two frames for when the
    // timer starts and is checked.
    EXPECT_GE(frames, 12);  // 0.2 s after the release
    EXPECT_LE(frames, 14);
    EXPECT_FALSE(b->isInteralLocked);
    Frames(30);
    EXPECT_EQ(probe->clicks, 1) << "the second press ran nothing";
    EXPECT_EQ(clickSounds().size(), 1u) << "an ignored press is silent";
    Press(b->sceneObject());
    Frames(20);
    EXPECT_EQ(probe->clicks, 2) << "usable again once the action ran";
}

TEST_F(ButtonPress, AQuickTapOnADelayedOnDownButtonNeverRunsItsHold) {
    // The release comes while the button is locked by its own pending action; it must still end
    // the press, or the hold would run after the finger has lifted.
    VXButtonCore* b = CodedButton(VXButtonCore::InteractMode::OnDown, true);
    b->executeDelay = true;
    Press(b->sceneObject(), 2);
    EXPECT_FALSE(b->IsEngaged());
    // About 0.67 s, past both the 0.2 s delay and the 0.25 s hold, so one click and no hold is the
    // final result.
    Frames(40);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->holds, 0);
}

TEST_F(ButtonPress, TheInputLockDecidesWhichButtonsReact) {
    probe = AddProbe();
    // Both buttons report to the same probe, so the count is set back to zero before each press.
    // They stand 500 units apart, which keeps a press on one from reaching the other.
    auto make = [&](const std::string& name, Vector2 at, bool popUp) {
        VXButtonCore* b = AddButton(name, at);
        b->isPopUp = popUp;
        b->sceneObject()->SetActive(true);
        b->SetActionDelegate(VX_BIND(probe, ButtonProbe::Click));
        return b;
    };
    VXButtonCore* plain = make("Plain", {-250, 0}, false);
    VXButtonCore* popUp = make("PopUp", {250, 0}, true);
    struct Case {
        const char* name;
        // A plain function pointer, which a lambda converts to only without captures; the object
        // for the single lock is therefore passed in.
        void (*lock)(SceneObject* plainObject);
        bool plainReacts, popUpReacts;
    };
    const Case cases[] = {
        {"None", [](SceneObject*) { VXInput::Unlock(); }, true, true},
        {"All", [](SceneObject*) { VXInput::Lock(); }, false, false},
        {"PopUp", [](SceneObject*) { VXInput::LockForPopUp(); }, false, true},
        {"Exception", [](SceneObject* o) { VXInput::LockForSingle(o); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No unlock comes between the rows: each call has to replace the lock of the row before.
        c.lock(plain->sceneObject());
        probe->clicks = 0;
        Press(plain->sceneObject());
        EXPECT_EQ(probe->clicks, c.plainReacts ? 1 : 0);
        probe->clicks = 0;
        Press(popUp->sceneObject());
        EXPECT_EQ(probe->clicks, c.popUpReacts ? 1 : 0);
    }
    VXInput::Unlock();
    // The button's own flag counts even while the global input lock is open.
    plain->isLocked = true;
    probe->clicks = 0;
    Press(plain->sceneObject());
    EXPECT_EQ(probe->clicks, 0) << "locked by its owner";
    popUp->SetExclusiveLock();
    EXPECT_TRUE(popUp->IsInteractable());
    // The exclusive lock of one button shuts the other out, here even with true as the second
    // argument.
    EXPECT_FALSE(VXInput::IsUnlockedLockedFor(plain->sceneObject(), true));
}

TEST_F(ButtonPress, ALockThatComesUpWhileHeldEndsThePressWithoutAnAction) {
    VXButtonCore* b = CodedButton();
    const Vector2 p = ScreenOf(b->sceneObject());
    PointerDown(p);
    VXInput::Lock();
    Frames(3);
    PointerUp(p);
    EXPECT_FALSE(b->IsEngaged());
    // Unlocked before the wait on purpose: a hold timer still running would now meet no lock and
    // would run its action during the 30 frames.
    VXInput::Unlock();
    Frames(30);
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_EQ(probe->holds, 0);
}

TEST_F(ButtonPress, ManualSendsTheOperationToEveryComponentThatHasIt) {
    SceneObject* target = SceneObject::Create("Target");
    auto* first = target->AddComponent<ButtonProbe>();
    auto* other = target->AddComponent<OtherProbe>();
    VXButtonCore* b = AddButton("Manual", {0, 0});
    // Manual mode needs just a target and an operation name. No class is given, since the name
    // goes to all components of the target.
    b->editMode = VXButtonCore::EditMode::Manual;
    b->clickTarget = target;
    b->actionMethodName = "Click";
    b->holdTarget = target;
    b->holdMethodName = "Ping";
    b->sceneObject()->SetActive(true);

    Press(b->sceneObject());
    EXPECT_EQ(first->clicks, 1);
    EXPECT_EQ(other->clicks, 1);
    EXPECT_EQ(other->pings, 0);

    // A Manual hold has no delegate; it still runs.
    Press(b->sceneObject(), 20);
    EXPECT_EQ(other->pings, 1);
    // Still 1: the hold has used up the second press, so its release sends no Click.
    EXPECT_EQ(first->clicks, 1);

    b->actionMethodName = "NoSuchOperation";
    // Taken before the press, so that the comparison covers only what an unknown name might log.
    const size_t logged = logs().size();
    Press(b->sceneObject());
    EXPECT_EQ(first->clicks + other->clicks, 2);
    EXPECT_EQ(logs().size(), logged) << "nothing reported";
}

TEST_F(ButtonPress, ActionsFromCodeSwitchToCodedExceptTheDragAndDisengageCallbacks) {
    probe = AddProbe();
    VXButtonCore* b = AddButton("Button", {0, 0});
    b->sceneObject()->SetActive(true);
    EXPECT_EQ(b->editMode, VXButtonCore::EditMode::Auto);
    b->SetDragEndDelegate([] {});
    b->SetDragEndNoDropDelegate([] {});
    int disengaged = 0;
    b->SetDisengageDelegate([&disengaged] { ++disengaged; });
    EXPECT_EQ(b->editMode, VXButtonCore::EditMode::Auto);

    // The IntDelegate wrapper selects the overload with a parameter; the 7 is kept and handed to
    // Add at the press.
    b->SetActionDelegate(VX::IntDelegate(VX_BIND(probe, ButtonProbe::Add)), 7);
    EXPECT_EQ(b->editMode, VXButtonCore::EditMode::Coded);
    Press(b->sceneObject());
    EXPECT_EQ(probe->added, 7);
    // The disengage callback was set while the button was in Auto and survives the switch to
    // Coded.
    EXPECT_EQ(disengaged, 1);
    b->SetActionDelegate(VX_BIND(probe, ButtonProbe::Click));
    // A new click action clears the one of the other kind. Otherwise one press could run both, and
    // added would grow to 14.
    EXPECT_TRUE(b->actionIntDelegate.empty());
    Press(b->sceneObject());
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->added, 7);
    EXPECT_FALSE(b->HasHoldFunction());
    b->SetHoldDelegate(VX::IntDelegate(VX_BIND(probe, ButtonProbe::Add)), 2);
    EXPECT_TRUE(b->HasHoldFunction());
}

TEST_F(ButtonPress, ColliderButtonsPressOnMouseDownAndCancelWhenTheMouseLeaves) {
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    probe = AddProbe();
    SceneObject* world = SceneObject::Create("WorldButton");
    // Kept inactive until the collider and the core are both in place, so they come up together.
    world->SetActive(false);
    world->AddComponent<BoxCollider2D>()->setSize({2, 2});
    auto* b = world->AddComponent<VXButtonCore>();
    world->SetActive(true);
    b->SetActionDelegate(VX_BIND(probe, ButtonProbe::Click));
    Frames(2);

    const Vector2 centre{270, 480};
    PointerDown(centre);
    EXPECT_TRUE(b->IsEngaged());
    PointerUp(centre);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(clickSounds().size(), 1u);

    PointerDown(centre);
    PointerMove({20, 20});  // off the collider
    // Here leaving cancels at once. On the interface path a leave this soon after the press would
    // have counted as a click.
    EXPECT_FALSE(b->IsEngaged());
    PointerUp({20, 20});
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(ButtonPress, TerminateEndsTheButtonsTimersAndDestroysIt) {
    VXButtonCore* b = CodedButton();
    // The Ref can still be asked whether the object lives; the raw pointer b must not be used once
    // the object is destroyed.
    Ref<SceneObject> o = b->sceneObject();
    PointerDown(ScreenOf(o.get()));
    ASSERT_TRUE(VX::VXTime::HasTimer(VX_BIND(b, VXButtonCore::VXOnHold)));
    b->Terminate();
    // The timer has to go inside Terminate itself, since the object lives on until the next frame.
    EXPECT_FALSE(VX::VXTime::HasTimer(VX_BIND(b, VXButtonCore::VXOnHold)));
    Frames(1);
    EXPECT_FALSE(o.alive());
    Frames(30);
    // The probe sits on an object of its own, so it can be read after the button is gone.
    EXPECT_EQ(probe->holds, 0);
}

}  // namespace
}  // namespace fizztest
