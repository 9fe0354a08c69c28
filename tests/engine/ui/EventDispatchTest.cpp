// Which object the pointer's events reach: the topmost raycast target under it, through canvas
// groups that let it pass and pixels too clear to catch it.

#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace fizztest {
namespace {

using Lines = std::vector<std::string>;

// Builds small canvases in code, plays scripted taps, touches and mouse moves over them, and
// compares the log that the EventRecorder components fill with the expected lines. Several tests
// start from TwoSquares, whose images share the strip from x -100 to 200, so one tap there tells
// which of them won. The log is common to all recorders and outlives a tap, so a test that plays
// several rounds empties it in between. The table tests also reset the process state and build
// their scene again for each case.
class EventDispatch : public UiFixture {
protected:
    // Two overlapping 400 x 400 squares: "Back" first, "Front" over it, both recording.
    void TwoSquares() {
        StartUI();
        canvas = AddCanvas("Canvas");
        // Made first, so it lies under its later sibling. Back spans x -200 to 200 and Front -100
        // to 300: a tap at -150 meets Back alone, one at 50 meets both.
        back = AddImage(canvas->sceneObject(), "Back", {0, 0}, {400, 400});
        front = AddImage(canvas->sceneObject(), "Front", {100, 0}, {400, 400});
        back->sceneObject()->AddComponent<EventRecorder>();
        front->sceneObject()->AddComponent<EventRecorder>();
    }
    // Filled by TwoSquares and left null in tests that build their own scene. The tables call
    // TwoSquares once per case, so a pointer kept from an earlier case must not be used.
    Canvas* canvas = nullptr;
    Image* back = nullptr;
    Image* front = nullptr;
};

// A tap is a touch, which has no hover before its press or after its lift, so the full set from
// enter to exit is expected for one tap.
TEST_F(EventDispatch, TheTopmostTargetReceivesDownUpAndClick) {
    TwoSquares();
    Tap(ScreenOf({50, 0}));  // inside both
    EXPECT_EQ(events(), (Lines{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));
    // Without this the next comparison would still begin with Front's five lines.
    events().clear();
    Tap(ScreenOf({-150, 0}));  // only the back one
    EXPECT_EQ(events(), (Lines{"Back:enter", "Back:down", "Back:up", "Back:click", "Back:exit"}));
    events().clear();
    Tap(ScreenOf({0, 500}));  // on nothing
    EXPECT_TRUE(events().empty());
}

// Both images cover the same 300 x 300 units at the centre, so nothing but canvas order and
// hierarchy can decide which one takes the tap.
TEST_F(EventDispatch, CanvasOrderComesBeforeHierarchyOrder) {
    struct Case {
        const char* what;
        int firstOrder, secondOrder;
        bool secondOverrides;  // the second canvas nested under the first, sorting on its own
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"equal orders: the later canvas is on top", 0, 0, false, "Second"},
        {"a higher order wins though made first", 5, 0, false, "First"},
        {"a nested canvas with its own order", 0, -1, true, "First"},
        {"a nested canvas drawn above", 0, 1, true, "Second"},
    };
    for (const Case& c : cases) {
        // Canvases left from the previous case would still lie under the tap, so the scene has to
        // go before StartUI builds a new one. The log is emptied for the same reason.
        ResetProcessState();
        events().clear();
        StartUI();
        Canvas* first = AddCanvas("CanvasA", c.firstOrder);
        AddImage(first->sceneObject(), "First", {0, 0}, {300, 300})->sceneObject()->AddComponent<EventRecorder>();
        SceneObject* holder;
        if (c.secondOverrides) {
            holder = AddImage(first->sceneObject(), "Nested", {0, 0}, {1, 1})->sceneObject();
            // The holder is an image only to get a rectangle; as a raycast target it could take
            // the tap itself at the centre.
            holder->GetComponent<Image>()->raycastTarget = false;
            auto* nested = holder->AddComponent<Canvas>();
            // Without its own sorting the nested canvas would be ordered with its parent, and the
            // sortingOrder below would not count.
            nested->overrideSorting = true;
            nested->sortingOrder = c.secondOrder;
            // The nested canvas's image comes first in the hierarchy, so only its order can lift it.
            holder->SetSiblingIndex(0);
        } else {
            holder = AddCanvas("CanvasB", c.secondOrder)->sceneObject();
        }
        AddImage(holder, "Second", {0, 0}, {300, 300})->sceneObject()->AddComponent<EventRecorder>();
        Tap(ScreenOf({0, 0}));
        // The first line is the enter and the second the press. The size is asserted first because
        // reading index 1 of a shorter log would be out of range.
        ASSERT_GE(events().size(), 2u) << c.what;
        EXPECT_EQ(events()[1], std::string(c.expected) + ":down") << c.what;
    }
}

// Each case changes Front alone and then taps at x 50, where Back lies beneath it. "Back"
// therefore means that Front let the press through, and "Front" that it still caught it.
TEST_F(EventDispatch, WhatDoesNotCatchThePointerLetsItThrough) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything; all they
        // need comes through the Image they are given.
        void (*setUp)(Image* front);
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a group that blocks", [](Image* f) { f->sceneObject()->AddComponent<CanvasGroup>(); }, "Front"},
        {"a group that does not block", [](Image* f) { f->sceneObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Back"},
        {"a group above that does not block",
         [](Image* f) {
             // The group is made after Back and Front under the same parent, so it is the last
             // sibling, and Front stays above Back once moved into it. Only the group's flag can
             // then change the result.
             SceneObject* group = SceneObject::Create("Group", f->sceneObject()->parent());
             group->UseTransform<RectTransform>();
             group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             f->sceneObject()->SetParent(group);
         },
         "Back"},
        {"a group that ignores a non-blocking parent",
         [](Image* f) {
             SceneObject* group = SceneObject::Create("Group", f->sceneObject()->parent());
             group->UseTransform<RectTransform>();
             group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             f->sceneObject()->SetParent(group);
             // The same non-blocking parent as in the case before, but Front's own group stops the
             // search there, and that group blocks by default.
             f->sceneObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         "Front"},
        {"not a raycast target", [](Image* f) { f->raycastTarget = false; }, "Back"},
        {"a transparent group still blocks", [](Image* f) { f->sceneObject()->AddComponent<CanvasGroup>()->alpha = 0; }, "Front"},
        {"disabled", [](Image* f) { f->setEnabled(false); }, "Back"},
        {"hidden", [](Image* f) { f->sceneObject()->SetActive(false); }, "Back"},
    };
    for (const Case& c : cases) {
        ResetProcessState();
        events().clear();
        TwoSquares();
        // Runs after TwoSquares, which has just set front to this case's image.
        c.setUp(front);
        Tap(ScreenOf({50, 0}));
        ASSERT_GE(events().size(), 2u) << c.what;
        EXPECT_EQ(events()[1], std::string(c.expected) + ":down") << c.what;
    }
}

// Front is 400 units wide from x -100, so a tap at 150 falls at (150 + 100) / 400 = 0.625 of its
// width, in the clear half, and a tap at 0 falls at 0.25, in the opaque half. Both points also lie
// on Back, which takes what Front lets through.
TEST_F(EventDispatch, PixelsClearerThanTheThresholdLetThePointerThrough) {
    struct Case {
        float threshold;
        Vector2 at;  // canvas units; the front image spans -100..300, opaque left of 100; the back one -200..200
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0.f, {150, 0}, "Front"},      // no threshold: the whole rectangle catches
        {0.5f, {0, 0}, "Front"},       // opaque left half
        {0.5f, {150, 0}, "Back"},      // clear right half, over the back square
        {1e-7f, {150, 0}, "Back"},     // the smallest threshold still passes fully clear pixels
        {1.f, {0, 0}, "Front"},        // fully opaque meets 1
    };
    for (const Case& c : cases) {
        ResetProcessState();
        events().clear();
        TwoSquares();
        front->sprite = Resources::Load<Sprite>("half_clear");
        front->alphaHitTestMinimumThreshold = c.threshold;
        Tap(ScreenOf(c.at));
        ASSERT_GE(events().size(), 2u) << c.threshold << " at " << c.at.x;
        EXPECT_EQ(events()[1], std::string(c.expected) + ":down") << c.threshold << " at " << c.at.x;
    }
}

// The tap hits the icon, which lies over the panel. The recorder writes the name of its own
// object, so "Panel" in all five lines shows that enter and exit climb to the parent as well as
// the press and the click.
TEST_F(EventDispatch, EventsGoUpToTheFirstObjectThatHandlesThem) {
    StartUI();
    Canvas* canvas = AddCanvas("Canvas");
    Image* panel = AddImage(canvas->sceneObject(), "Panel", {0, 0}, {600, 600});
    panel->sceneObject()->AddComponent<EventRecorder>();
    AddImage(panel->sceneObject(), "Icon", {0, 0}, {100, 100});  // no handlers of its own
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(events(), (Lines{"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}));
}

TEST_F(EventDispatch, ATouchEntersAtItsPressAndLeavesWhenItMovesOffOrLifts) {
    TwoSquares();
    // The longest move here is 700 canvas units, far below this, so no drag begins to add its own
    // lines or cancel the click.
    EventSystem::current()->pixelDragThreshold = 100000;  // moves, not drags
    Input::ScriptPointerDown(ScreenOf({-150, 0}));
    Frame();
    // Still inside Back, so this move must add nothing to the log.
    Input::ScriptPointerMove(ScreenOf({-150, 50}));
    Frame();
    EXPECT_EQ(events(), (Lines{"Back:enter", "Back:down"}));
    Input::ScriptPointerMove(ScreenOf({-150, 700}));  // off everything, still down
    Frame();
    Input::ScriptPointerUp(ScreenOf({-150, 700}));
    Frame();
    // The log was not cleared, so the first two lines are those checked above. The up goes to the
    // object that was pressed although the pointer has left it.
    EXPECT_EQ(events(), (Lines{"Back:enter", "Back:down", "Back:exit", "Back:up"})) << "no click away from it";
}

// The second point lies on both squares, and Front covers Back there, so Back is left before Front
// is entered. The last point is beyond both.
TEST_F(EventDispatch, AMouseHoversWithoutPressing) {
    TwoSquares();
    MouseTo(ScreenOf({-150, 0}));
    MouseTo(ScreenOf({50, 0}));
    MouseTo(ScreenOf({50, 900}));
    EXPECT_EQ(events(), (Lines{"Back:enter", "Back:exit", "Front:enter", "Front:exit"}));
}

TEST_F(EventDispatch, RaycastsListEverythingUnderAPointTopmostFirst) {
    TwoSquares();
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    // The probe carries just a position; RaycastAll is asked directly, without a press or a frame.
    PointerEventData probe;
    probe.position = ScreenOf({50, 0});
    std::vector<RaycastResult> hits;
    es->RaycastAll(probe, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Front");
    EXPECT_EQ(hits[1].gameObject->name(), "Back");
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(es->ObjectUnder(ScreenOf({0, 900})), nullptr);
    // The pointer's own state follows the frames.
    Input::ScriptPointerDown(ScreenOf({-150, 0}));
    // Scripted input takes effect when a frame runs, so the state is read after Frame, not right
    // after the script call.
    Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    Input::ScriptPointerMove(ScreenOf({0, 900}));
    Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject());
    // Another raycaster's finds come after the UI's.
    es->AddRaycaster([&](const PointerEventData&, std::vector<RaycastResult>& out) {
        RaycastResult r;
        // The canvas object has no image of its own, so a third hit on it can come from this
        // raycaster alone.
        r.gameObject = canvas->sceneObject();
        out.push_back(r);
    });
    // The same vector is used again: three hits and not five show that RaycastAll replaces what
    // the list held.
    es->RaycastAll(probe, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2].gameObject->name(), "Canvas");
    // The lambda leaves index unset, so the 2 is the hit's place in the finished list.
    EXPECT_EQ(hits[2].index, 2);
}

}  // namespace
}  // namespace fizztest
