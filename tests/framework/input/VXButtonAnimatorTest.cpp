// The button animator: the press shrink and the release wobble step by step, on the UI time space,
// with the flags that keep it off the scale or the colour; and the button core driving it.

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/input/VXButtonAnimatorCore.h"
#include "framework/input/VXButtonCore.h"
#include "framework/time/VXTime.h"
#include "tests/framework/input/ButtonWorld.h"

using namespace engine;
using VX::VXButtonAnimatorCore;
using VX::VXButtonCore;
using State = VX::VXButtonAnimatorCore::State;

namespace fizztest {
namespace {

// Drives the button animator in two ways: by calling Run() directly, where one call is one step,
// and by letting Frames() run its timer. MakeAnimator builds an element whose image starts grey,
// so a colour that was written can be told from one left alone. ToPressed and ToReleased choose
// the state, and Run moves size and colour on from there until the state is None. The tests
// compare the animator's own values with what reached the transform and the image. The last test
// puts a VXButtonCore on the same element and lets pointer events start the animation.
const Color kOriginal{1, 1, 1, 1};
const Color kHold{0, 0, 0, 1};
const Color kActive{1, 0, 0, 1};

class ButtonAnimator : public ButtonWorld {
  protected:
    // An animator on an element, driving its own image and scale.
    VXButtonAnimatorCore* MakeAnimator(bool animateColor = true, bool animateSize = true) {
        // A second call within one test replaces element and image, so from then on Scale() reads
        // the new element.
        element = AddElement("Animated", {0, 0});
        image = element->GetComponent<Image>();
        image->color = Color{0.5f, 0.5f, 0.5f, 1};
        auto* a = element->AddComponent<VXButtonAnimatorCore>();
        a->animateColor = animateColor;
        a->animateSize = animateSize;
        a->originalColor = kOriginal;
        a->holdColor = kHold;
        a->activeColor = kActive;
        // The fields are filled before SetActive(true), since the image is expected to show
        // originalColor as soon as this method returns, without a step.
        a->targetObject = element;
        element->SetActive(true);
        return a;
    }
    // Run() until the state is None; returns the number of steps that ran.
    static int StepsToRest(VXButtonAnimatorCore* a, int limit = 100) {
        // The limit keeps a state that never reaches None from hanging the test. Called at rest,
        // this returns 0.
        int n = 0;
        while (a->state != State::None && n < limit) {
            a->Run();
            ++n;
        }
        return n;
    }
    float Scale() const { return element->transform()->localScale().x; }
    SceneObject* element = nullptr;
    Image* image = nullptr;
};

TEST_F(ButtonAnimator, ThePressEndsOnItsSixthStep) {
    VXButtonAnimatorCore* a = MakeAnimator();
    EXPECT_EQ(image->color, kOriginal) << "the resting colour is shown at creation";
    a->ToPressed();
    EXPECT_EQ(a->state, State::Pressing);
    for (int i = 0; i < 5; ++i) a->Run();
    EXPECT_EQ(a->state, State::Pressing);
    a->Run();
    EXPECT_EQ(a->state, State::None);
    EXPECT_NEAR(a->currentSize, 0.956f, 0.001f);
    EXPECT_NEAR(Scale(), a->currentSize, 1e-6f);
    // Each step covers 30 % of the way that is left, so after six steps 0.7^6 = 0.118 of it
    // remains. Red goes from 1 in kOriginal towards 0 in kHold and is therefore expected at about
    // 0.118.
    const float towardsHold = 1.f - std::pow(0.7f, 6.f);  // about 88 %
    EXPECT_NEAR(a->currentColor.r, 1.f - towardsHold, 1e-4f);
    EXPECT_NEAR(image->color.r, a->currentColor.r, 1e-6f);
    // Reaching None does not yet end the timer; that takes one more Run. Without this assertion
    // the check after that Run would also pass if no timer had ever been started.
    ASSERT_TRUE(VX::VXTime::HasTimer(VX_BIND(a, VXButtonAnimatorCore::Run)));
    a->Run();  // idle: the timer ends, the values stay
    EXPECT_FALSE(VX::VXTime::HasTimer(VX_BIND(a, VXButtonAnimatorCore::Run)));
    EXPECT_NEAR(a->currentSize, 0.956f, 0.001f);
}

TEST_F(ButtonAnimator, TheReleaseWobbleLasts31StepsAndEndsAtRest) {
    VXButtonAnimatorCore* a = MakeAnimator();
    a->ToPressed();
    StepsToRest(a);
    a->ToReleased();
    // ToReleased only sets up the wobble. The first Run then moves the phase from -1 to -0.65,
    // where the size lies below 1.
    EXPECT_EQ(a->sizeStep, -1.f);
    EXPECT_EQ(a->sizeMag, VXButtonAnimatorCore::enlargedSize);
    a->Run();
    EXPECT_LT(a->currentSize, 1.f) << "the wobble starts below 1 (phase -1 + 0.35)";
    bool wentAbove = false;
    // Starts at 1 for the Run above. StepsToRest would not do here, because the size has to be
    // looked at after each step.
    int steps = 1;
    while (a->state != State::None && steps < 100) {
        a->Run();
        wentAbove = wentAbove || a->currentSize > 1.f;
        ++steps;
    }
    EXPECT_EQ(steps, 31);
    EXPECT_TRUE(wentAbove);
    // Compared exactly: the last step has to assign the resting values, as closing a fraction of
    // the gap would leave a remainder.
    EXPECT_EQ(a->currentSize, 1.f);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_EQ(a->currentColor, kOriginal);
    EXPECT_EQ(image->color, kOriginal);
}

TEST_F(ButtonAnimator, AQuickTapReleasesFromWhereThePressGotAndEndsAtRest) {
    VXButtonAnimatorCore* a = MakeAnimator();
    a->ToPressed();
    a->Run();
    a->Run();
    // Two of the six press steps have run, so the release interrupts the press. ToReleased itself
    // must not move the size, or the button would jump.
    const float reached = a->currentSize;
    a->ToReleased();
    EXPECT_EQ(a->currentSize, reached);
    StepsToRest(a);
    EXPECT_EQ(a->currentSize, 1.f);
    EXPECT_EQ(a->currentColor, kOriginal);
    a->ToReleased();
    a->ToReleased();  // already releasing: the wobble is not restarted
    a->Run();
    EXPECT_NEAR(a->sizeStep, -1.f + 0.35f, 1e-6f);
}

TEST_F(ButtonAnimator, RunsFrameByFrameWhileTheGameTimeSpaceIsPaused) {
    VXButtonAnimatorCore* a = MakeAnimator();
    VX::VXTime::Pause(VX::TimeSpaceType::Game);
    a->ToPressed();
    // Ten frames cover the six steps of the press, and the forty below cover the 31 of the
    // release. A timer on Game time would leave the state at Pressing.
    Frames(10);
    EXPECT_EQ(a->state, State::None);
    EXPECT_NEAR(Scale(), 0.956f, 0.001f);
    a->ToReleased();
    Frames(40);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_EQ(image->color, kOriginal);
}

TEST_F(ButtonAnimator, FlagsKeepItOffTheScaleOrTheColour) {
    {
        VXButtonAnimatorCore* a = MakeAnimator(true, false);
        // Neither the press nor the release would produce a scale of 2, so a single write would
        // show.
        element->transform()->setLocalScale({2, 2, 2});
        a->ToPressed();
        StepsToRest(a);
        a->ToReleased();
        StepsToRest(a);
        EXPECT_EQ(Scale(), 2.f) << "animateSize off: the scale is never written";
        EXPECT_EQ(image->color, kOriginal);
    }
    {
        VXButtonAnimatorCore* a = MakeAnimator(false, true);
        EXPECT_EQ(a->currentColor, Color(0, 0, 0, 0)) << "not reset at creation";
        EXPECT_EQ(image->color, Color(0.5f, 0.5f, 0.5f, 1));
        a->ToPressed();
        StepsToRest(a);
        EXPECT_EQ(image->color, Color(0.5f, 0.5f, 0.5f, 1))
            << "animateColor off: the colour is never written";
        EXPECT_LT(Scale(), 1.f);
    }
}

TEST_F(ButtonAnimator, NoTargetsStillStepsAndChangesNothing) {
    SceneObject* bare = SceneObject::Create("Bare");
    auto* a = bare->AddComponent<VXButtonAnimatorCore>();
    a->ToPressed();
    // The same six steps as with targets: the state still returns to None on time when there is
    // nothing to draw on.
    EXPECT_EQ(StepsToRest(a), 6);
    EXPECT_EQ(bare->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(ButtonAnimator, TheButtonCorePressesReleasesAndFlashesIt) {
    VXButtonAnimatorCore* a = MakeAnimator();
    auto* b = element->AddComponent<VXButtonCore>();
    // Nothing assigns buttonAnimator here; the core picks up the animator already on its object
    // when it is added.
    EXPECT_EQ(b->buttonAnimator.get(), a);
    ButtonProbe* probe = AddProbe();
    b->SetActionDelegate(VX_BIND(probe, ButtonProbe::Click));

    const Vector2 p = ScreenOf(element);
    PointerDown(p);
    EXPECT_EQ(a->state, State::Pressing);
    Frames(8);
    EXPECT_NEAR(Scale(), 0.956f, 0.001f);
    PointerUp(p);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(a->state, State::Releasing);
    // The jump to the active colour happens in the release itself, but it is checked on the
    // animator, since the image follows with the next step.
    EXPECT_EQ(a->currentColor, kActive);
    Frames(1);  // the wobble's first step, on its way from the active colour
    // From red (1, 0, 0) to white (1, 1, 1) only green and blue climb. High red rules out the
    // black hold colour, and low green rules out the resting one.
    EXPECT_GT(image->color.r, 0.9f) << "the active colour flashes at the click";
    EXPECT_LT(image->color.g, 0.5f);
    Frames(40);
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_EQ(image->color, kOriginal);

    // OnDown: the flash and the wobble come with the press, without a shrink.
    b->interactMode = VXButtonCore::InteractMode::OnDown;
    PointerDown(p);
    EXPECT_EQ(a->state, State::Releasing);
    EXPECT_EQ(probe->clicks, 2);
    Frames(3);
    PointerUp(p);
    Frames(40);
    EXPECT_EQ(Scale(), 1.f);
}

}  // namespace
}  // namespace fizztest
