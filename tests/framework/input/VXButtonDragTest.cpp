// Dragging framework buttons: the per-frame glide, gliding back when dropped on nothing, a drop on
// another button, the copy left behind by a clone-on-drag button, and the drag-end callbacks.

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/input/VXButtonCore.h"
#include "framework/input/VXButtonData.h"
#include "framework/input/VXInput.h"
#include "framework/time/VXTime.h"
#include "tests/framework/input/ButtonWorld.h"

using namespace engine;
using VX::VXButtonCore;
using VX::VXInput;

namespace fizztest {

/// Data a copy takes over through CopyFrom only (the field is not stored).
class TaggedData : public VX::VXButtonData {
  public:
    int tag = 0;
    // Counts takeovers on the receiving side, so a test can tell one call from several.
    int copiedFrom = 0;
    void CopyFrom(VX::VXButtonData* model) override {
        // The cast gives null for data of another class and for a null model; both are ignored and
        // the fields keep their values.
        if (auto* m = dynamic_cast<TaggedData*>(model)) {
            tag = m->tag;
            ++copiedFrom;
        }
    }
    // Registers the base alone. If tag were listed as a field, it could reach a copy without
    // CopyFrom, and the clone test would prove less.
    static void Reflect(TypeBuilder<TaggedData>& t) { t.Base<VX::VXButtonData>(); }
};

namespace {

class ButtonDrag : public ButtonWorld {
  protected:
    void SetUp() override {
        ButtonWorld::SetUp();
        TypeRegistry::Add<TaggedData>();
        dragged = AddButton("Token", {-300, 0});
        // The token is not activated here, so that a test can still change its flags and callbacks
        // before it calls Activate.
        dragged->isDraggable = true;
        start = ScreenOfCanvas({-300, 0});
    }
    void Activate() {
        dragged->sceneObject()->SetActive(true);
        Frames(1);
    }
    // Pointer down on the token, moved to `to` in `steps` frames, up there.
    void DragTo(Vector2 to, int steps = 8) {
        PointerDown(start);
        // The last factor is 1, so the final move lands on the target itself. The button glides
        // after the pointer and may still be short of it when the pointer goes up.
        for (int i = 1; i <= steps; ++i) PointerMove(start + (to - start) * (float(i) / float(steps)));
        PointerUp(to);
    }
    static Vector2 XY(const SceneObject* o) {
        const Vector3 p = o->transform()->position();
        return {p.x, p.y};
    }
    // Runs frames until the glide timer of `b` has ended (at most `limit`); returns how many ran.
    int GlideToRest(VXButtonCore* b, int limit = 120) {
        // Waits for the timer and not for a position, so a test can compare the resting place
        // exactly afterwards. Without a running glide it returns 0.
        int n = 0;
        while (VX::VXTime::HasTimer(VX_BIND(b, VXButtonCore::RunDrag)) && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    VXButtonCore* dragged = nullptr;
    Vector2 start;
};

TEST_F(ButtonDrag, ReleasedOverNothingItGlidesBackAPortionEachFrame) {
    Activate();
    const Vector2 empty = ScreenOfCanvas({100, 600});
    DragTo(empty);
    EXPECT_FALSE(VXInput::isDragging);
    EXPECT_FALSE(VXInput::dropConfirmed);
    EXPECT_TRUE(dragged->canvasGroup()->blocksRaycasts) << "catches the pointer again";
    EXPECT_EQ(dragged->preDragPosition, start);

    // 35 % of the remaining way every frame, whatever the frame time.
    float before = glm::length(XY(dragged->sceneObject()) - start);
    // The ratio below needs a distance to divide by, and one long enough that the next step is an
    // ordinary one and not the final snap to the target.
    ASSERT_GT(before, 20.f);
    Frames(1);
    const float after = glm::length(XY(dragged->sceneObject()) - start);
    // Covering 35 % leaves 0.65 of the distance: 100 pixels would become 65.
    EXPECT_NEAR(after / before, 0.65f, 0.01f);

    const int frames = GlideToRest(dragged);
    // The distance shrinks fast: 600 pixels times 0.65^15 is already below 1, so 30 frames are
    // ample.
    EXPECT_LT(frames, 30);
    // An exact match means the glide ends by setting the position, as a constant portion of the
    // rest would never quite arrive.
    EXPECT_EQ(XY(dragged->sceneObject()), start) << "exactly where the drag began";
    EXPECT_EQ(dragged->transform()->position().z, 0.f);
    EXPECT_TRUE(IsAlive(dragged));
}

TEST_F(ButtonDrag, DuringTheDragTheButtonFollowsThePointerOnTopAndLetsItThrough) {
    // Gives the canvas a sibling added after the token. Without it the token would be last anyway
    // and the order check would say nothing.
    AddButton("Later", {300, -400})->sceneObject()->SetActive(true);
    Activate();
    PointerDown(start);
    const Vector2 to = ScreenOfCanvas({0, 300});
    for (int i = 1; i <= 4; ++i) PointerMove(start + (to - start) * (float(i) / 4.f));
    EXPECT_TRUE(VXInput::isDragging);
    EXPECT_EQ(VXInput::dragObject.get(), dragged);
    // While dragged, the button must not catch the pointer itself, or it would hide the button it
    // is to be dropped on.
    EXPECT_FALSE(dragged->canvasGroup()->blocksRaycasts);
    EXPECT_EQ(dragged->sceneObject()->GetSiblingIndex(), int(canvas->childCount()) - 1) << "drawn on top";
    // The pointer rests, so the glide closes in on it: 0.65^30 leaves a few millionths of the
    // distance.
    Frames(30);
    EXPECT_LT(glm::length(XY(dragged->sceneObject()) - to), 1.f);
    PointerUp(to);
}

TEST_F(ButtonDrag, ADropOnAnotherButtonRunsItsDropActionAndTheButtonStaysThere) {
    Activate();
    ButtonProbe* probe = AddProbe();
    VXButtonCore* bin = AddButton("Bin", {300, 0}, {300, 300});
    bin->sceneObject()->SetActive(true);
    bin->SetDropDelegate(VX_BIND(probe, ButtonProbe::Drop));
    const Vector2 over = ScreenOfCanvas({300, 0});
    DragTo(over);
    EXPECT_EQ(probe->dropped, (std::vector<std::string>{"Token"}));
    EXPECT_TRUE(VXInput::dropConfirmed);
    // The glide is still needed after the drop, to cover what the button lags behind the pointer;
    // it goes on to the release point and not back to the start.
    GlideToRest(dragged);
    EXPECT_EQ(XY(dragged->sceneObject()), over) << "stays where it was released";
}

TEST_F(ButtonDrag, ANoDropCallbackReplacesTheGlideBack) {
    int noDrops = 0, ends = 0;
    dragged->SetDragEndNoDropDelegate([&noDrops] { ++noDrops; });
    dragged->SetDragEndDelegate([&ends] { ++ends; });
    Activate();
    const Vector2 empty = ScreenOfCanvas({100, 600});
    DragTo(empty);
    // One release on nothing runs both callbacks, each once.
    EXPECT_EQ(noDrops, 1);
    EXPECT_EQ(ends, 1);
    GlideToRest(dragged);
    // With the callback set, the button is not sent home; it comes to rest where it was let go,
    // and its further place is up to the callback.
    EXPECT_EQ(XY(dragged->sceneObject()), empty);
}

TEST_F(ButtonDrag, ACloneOnDragButtonLeavesACopyAndIsDestroyedAtTheEnd) {
    dragged->cloneOnDrag = true;
    auto* data = dragged->sceneObject()->AddComponent<TaggedData>();
    data->tag = 42;
    int noDrops = 0;
    dragged->SetDragEndNoDropDelegate([&noDrops] { ++noDrops; });
    Activate();
    Ref<SceneObject> original = dragged->sceneObject();

    PointerDown(start);
    const Vector2 to = ScreenOfCanvas({200, 500});
    for (int i = 1; i <= 6; ++i) PointerMove(start + (to - start) * (float(i) / 6.f));
    // The token was alone on the canvas, so the second child is the copy. It takes index 0 because
    // the dragged original is moved last to be drawn on top.
    ASSERT_EQ(canvas->childCount(), 2u);
    SceneObject* copy = canvas->GetChild(0);
    EXPECT_NE(copy, original.get());
    EXPECT_EQ(copy->name(), "Token");
    EXPECT_EQ(XY(copy), start) << "the copy stays in place";
    EXPECT_EQ(copy->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_GT(glm::length(XY(original.get()) - start), 50.f) << "the dragged button moves";
    auto* copiedData = copy->GetComponent<TaggedData>();
    ASSERT_NE(copiedData, nullptr);
    EXPECT_EQ(copiedData->tag, 42);
    // Exactly one takeover: the 42 came through CopyFrom, and it did not run twice.
    EXPECT_EQ(copiedData->copiedFrom, 1);
    auto* copyCore = copy->GetComponent<VXButtonCore>();
    EXPECT_TRUE(copyCore->canvasGroup()->blocksRaycasts);
    EXPECT_FALSE(copyCore->dragEndNoDropDelegate.empty()) << "the drag-end callbacks go over";

    PointerUp(to);
    // The copy holds the same callback, yet only the dragged original runs it, so the count is 1.
    EXPECT_EQ(noDrops, 1);
    Frames(1);
    EXPECT_FALSE(original.alive());
    // Both had the same name and path; with the original gone, the path leads to the copy.
    EXPECT_EQ(SceneObject::Find("/Canvas/Token"), copy);
    EXPECT_FALSE(VXInput::isDragging);
    Frames(30);
    // The original's drag must not leave a glide running on the copy, which would show as movement
    // within these 30 frames.
    EXPECT_EQ(XY(copy), start);
}

TEST_F(ButtonDrag, ADragEndCallbackKeepsTheClonedButtonAlive) {
    dragged->cloneOnDrag = true;
    int ends = 0;
    // This callback makes the difference: in the test above only the no-drop callback is set, and
    // there the dragged original is destroyed.
    dragged->SetDragEndDelegate([&ends] { ++ends; });
    Activate();
    Ref<SceneObject> original = dragged->sceneObject();
    DragTo(ScreenOfCanvas({200, 500}));
    // Lets a pending destruction take effect before the original is asked whether it lives.
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(original.alive());
    EXPECT_EQ(canvas->childCount(), 2u);
}

TEST_F(ButtonDrag, AButtonThatIsNotDraggableStaysAndDropsNothing) {
    dragged->isDraggable = false;
    Activate();
    ButtonProbe* probe = AddProbe();
    VXButtonCore* bin = AddButton("Bin", {300, 0}, {300, 300});
    bin->sceneObject()->SetActive(true);
    bin->SetDropDelegate(VX_BIND(probe, ButtonProbe::Drop));
    DragTo(ScreenOfCanvas({300, 0}));
    // Time for a wrongly started glide to show: ten frames would cover almost 99 % of its way.
    Frames(10);
    EXPECT_EQ(XY(dragged->sceneObject()), start);
    EXPECT_TRUE(probe->dropped.empty());
    EXPECT_FALSE(VXInput::isDragging);
}

}  // namespace
}  // namespace fizztest
