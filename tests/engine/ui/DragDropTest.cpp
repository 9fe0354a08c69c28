// The order of drag-and-drop events, and what a drag does to the press and the click.

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace fizztest {
namespace {

using Lines = std::vector<std::string>;

// Follows the pointer while dragged, keeping the grab point (as the game's drag behaviour does).
class Follower : public Component, public IBeginDragHandler, public IDragHandler {
public:
    Vector3 offset{0};
    void OnBeginDrag(PointerEventData& d) override {
        Vector3 p;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(static_cast<RectTransform*>(transform()), d.position,
                                                                     d.pressEventCamera.get(), p))
            offset = transform()->position() - p;
    }
    void OnDrag(PointerEventData& d) override {
        Vector3 p;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(static_cast<RectTransform*>(transform()), d.position,
                                                                     d.pressEventCamera.get(), p))
            transform()->setPosition(p + offset);
    }
    bool wantsFrameHooks() const override { return false; }
};

// Records presses and clicks only (no drag handlers of its own).
class ClickRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { EventRecorder::log().push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { EventRecorder::log().push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { EventRecorder::log().push_back(name() + ":click"); }
    bool wantsFrameHooks() const override { return false; }
};

class DragDrop : public UiFixture {
protected:
    void SetUpScene() {
        StartUI();
        Canvas* canvas = AddCanvas("Canvas");
        target = AddImage(canvas->sceneObject(), "Target", {300, 0}, {300, 300});
        target->sceneObject()->AddComponent<EventRecorder>();
        dragged = AddImage(canvas->sceneObject(), "Dragged", {-300, 0}, {200, 200});
        auto* rec = dragged->sceneObject()->AddComponent<EventRecorder>();
        rec->passThroughWhileDragged = true;
    }
    Image* target = nullptr;
    Image* dragged = nullptr;
};

TEST_F(DragDrop, UpThenDropOnTheTargetThenEndDragOnTheDragged) {
    SetUpScene();
    Drag(ScreenOf({-300, 0}), ScreenOf({300, 0}), 4);
    std::vector<std::string> seen = events();
    // Hover changes while dragging are left out; the order of the drag's own events is what counts.
    std::erase_if(seen, [](const std::string& s) { return s.ends_with(":enter") || s.ends_with(":exit"); });
    EXPECT_EQ(seen, (Lines{"Dragged:down", "Dragged:beginDrag", "Dragged:drag", "Dragged:drag", "Dragged:drag", "Dragged:drag",
                           "Dragged:up", "Target:drop(Dragged)", "Dragged:endDrag"}));
}

TEST_F(DragDrop, LettingGoOverNothingEndsTheDragWithoutADrop) {
    SetUpScene();
    Drag(ScreenOf({-300, 0}), ScreenOf({-300, 700}), 3);
    EXPECT_EQ(events().back(), "Dragged:endDrag");
    for (const auto& e : events()) {
        EXPECT_EQ(e.find("drop"), std::string::npos) << e;
        EXPECT_NE(e, "Dragged:click");
    }
}

TEST_F(DragDrop, AMoveUnderTheThresholdIsStillAClick) {
    SetUpScene();
    Drag(ScreenOf({-300, 0}), ScreenOf({-300, 0}) + Vector2(4, 4), 2);
    EXPECT_EQ(events(), (Lines{"Dragged:enter", "Dragged:down", "Dragged:up", "Dragged:click", "Dragged:exit"}));
}

TEST_F(DragDrop, DraggingAnotherObjectThanThePressedOneReleasesThePressAndLosesTheClick) {
    StartUI();
    Canvas* canvas = AddCanvas("Canvas");
    // The list drags; the button on it takes the press.
    Image* list = AddImage(canvas->sceneObject(), "List", {0, 0}, {800, 800});
    list->sceneObject()->AddComponent<Follower>();
    Image* button = AddImage(list->sceneObject(), "Button", {100, 0}, {200, 200});
    button->sceneObject()->AddComponent<ClickRecorder>();
    const Vector3 before = list->transform()->position();
    Drag(ScreenOf({120, 10}), ScreenOf({120, 210}), 4);
    EXPECT_EQ(events(), (Lines{"Button:down", "Button:up"})) << "released when the list's drag began; no click";
    const Vector3 moved = list->transform()->position() - before;
    EXPECT_NEAR(moved.x, 0, 0.01f);
    // 100 px in four moves of 25: the drag begins at the first move, and the list follows from there.
    EXPECT_NEAR(moved.y, 75, 0.01f);
}

}  // namespace
}  // namespace fizztest
