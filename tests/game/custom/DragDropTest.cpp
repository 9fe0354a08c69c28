// Dragging UI objects: the grab point stays under the finger, the drag's events, the master switch,
// and drops on a target.

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/table/NDragObject.h"
#include "game/table/NDropCallBackAction.h"
#include "tests/game/custom/CustomWorld.h"

namespace fizztest {
namespace {

using engine::Vector2;
using engine::Vector3;
using game::NDragObject;

// Fixture with one draggable 200 x 200 image at the canvas centre, and counters fed by its drag
// events. Tests either call the drag handlers directly with made-up event data or send a finger
// through the event system with PointerDrag.
class DragDrop : public CustomWorld {
protected:
    void SetUpScene() {
        StartCustom();
        canvas = AddCanvas("Canvas");
        engine::Image* image = AddImage(canvas, "Dragged", {0, 0}, {200, 200});
        dragged = image->sceneObject();
        drag = dragged->AddComponent<NDragObject>();
        drag->OnDragAction.AddListener([this] { ++moves; });
        drag->OnEndDragAction.AddListener([this] { ++ends; });
        Frames(1);
    }
    // Hides CustomWorld::At, which takes a path, so tests in this fixture look objects up with
    // SceneObject::Find instead.
    static engine::PointerEventData At(Vector2 screen) {
        engine::PointerEventData d;
        d.position = screen;
        return d;
    }
    Vector3 Position() const { return dragged->transform()->position(); }
    // Looked up on each call because the group does not exist until a drag begins; null before
    // that.
    engine::CanvasGroup* Group() const { return dragged->GetComponent<engine::CanvasGroup>(); }

    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* dragged = nullptr;
    NDragObject* drag = nullptr;
    // SetUpScene does not reset these, so a test that builds the scene twice carries its counts
    // over.
    int moves = 0, ends = 0;
};

TEST_F(DragDrop, TheGrabPointStaysUnderTheFingerAndTheBeginMakesTheFirstMoveQuietly) {
    SetUpScene();
    const Vector3 start = Position();  // the test screen's centre
    // Grabbed 40 right of and 30 above the centre.
    auto begin = At({start.x + 40, start.y + 30});
    drag->OnBeginDrag(begin);
    EXPECT_TRUE(drag->isDrag);
    ASSERT_NE(Group(), nullptr) << "a canvas group is added for the drag";
    EXPECT_FALSE(Group()->blocksRaycasts) << "what lies under must get the drop";
    EXPECT_EQ(Position(), start) << "no jump to centre the object on the finger";
    // The offset is object minus finger: start - (start + (40, 30)) = (-40, -30). Adding it to
    // each later finger position gives the object's position.
    EXPECT_EQ(drag->grabOffset(), Vector3(-40, -30, 0));
    EXPECT_EQ(moves, 0) << "the begin's own move reports nothing";

    for (int i = 1; i <= 3; ++i) {
        // For i = 2 the finger is at start + (240, -70); with the offset (-40, -30) the object
        // belongs at start + (200, -100).
        auto move = At({start.x + 40 + 100.f * i, start.y + 30 - 50.f * i});
        drag->OnDrag(move);
        EXPECT_EQ(Position(), Vector3(start.x + 100.f * i, start.y - 50.f * i, 0));
        EXPECT_EQ(moves, i);
    }
    // Released far from the last move: the count staying at 3 shows that the end reports no move
    // of its own.
    auto end = At({0, 0});
    drag->OnEndDrag(end);
    EXPECT_FALSE(drag->isDrag);
    EXPECT_TRUE(Group()->blocksRaycasts);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(moves, 3);
}

TEST_F(DragDrop, AFingerDraggingThroughTheEventSystemKeepsItsGrabPoint) {
    SetUpScene();
    const Vector3 start = Position();
    const Vector2 grab{start.x - 35, start.y + 20};  // off-centre, inside the 100-pixel square
    // The press is at `grab`, but the offset is taken after the 12-pixel step: start - (grab +
    // (12, 0)) = (23, -20). Added to the last finger position, it gives the x term 212 + 35 - 12
    // and the y term -150 - 20 expected below.
    PointerDrag(grab, {12, 0}, {grab.x + 212, grab.y - 150}, 5);
    // The drag began 12 px along: the offset is measured there, and kept to the end.
    EXPECT_EQ(Position(), Vector3(grab.x + 212 + 35 - 12, grab.y - 150 - 20, 0));
    EXPECT_FALSE(drag->isDrag);
    EXPECT_EQ(ends, 1);
    // A lower bound: the five steps must each report, and the frames around them may add more.
    EXPECT_GE(moves, 5);
}

struct Freeze {
    const char* what;
    bool before;  // switched off before the drag begins, or after its first move
};

TEST_F(DragDrop, SwitchedOffTheObjectFreezes) {
    for (const Freeze f : {Freeze{"before the drag", true}, Freeze{"in the middle of a drag", false}}) {
        SCOPED_TRACE(f.what);
        SetUpScene();
        const Vector3 start = Position();
        if (f.before) drag->isEnable = false;
        auto begin = At({start.x, start.y});
        drag->OnBeginDrag(begin);
        auto first = At({start.x + 50, start.y});
        drag->OnDrag(first);
        // Still `start` if the switch was off from the beginning, since the first move is then
        // ignored; otherwise 50 to the right of it.
        const Vector3 held = Position();
        const int movesHeld = moves;
        // Changes nothing in the first round. In the second it cuts off a running drag, so the
        // move and the end that follow must both be ignored.
        drag->isEnable = false;
        auto later = At({start.x + 300, start.y + 300});
        drag->OnDrag(later);
        drag->OnEndDrag(later);
        EXPECT_EQ(Position(), held);
        EXPECT_EQ(moves, movesHeld);
        EXPECT_EQ(ends, 0);
        // Off from the start, the drag never begins, so no canvas group is added. Off midway, the
        // ignored end leaves isDrag set and raycasts unblocked, just as the begin left them.
        if (f.before) {
            EXPECT_EQ(Position(), start);
            EXPECT_FALSE(drag->isDrag);
            EXPECT_EQ(Group(), nullptr);
            EXPECT_EQ(moves, 0);
        } else {
            EXPECT_TRUE(drag->isDrag) << "the end of that drag changes nothing";
            EXPECT_FALSE(Group()->blocksRaycasts);
        }
        // Each round needs its own world because SetUpScene starts one. The SetUp after the last
        // round leaves a fresh world for the framework's closing TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(DragDrop, ADropRunsTheTargetsPlainEventThenItsPointerEvent) {
    SetUpScene();
    engine::SceneObject* target = AddImage(canvas, "Target", {0, -500}, {400, 300})->sceneObject();
    target->SetAsFirstSibling();  // under the dragged object, as a table lies under its drinks
    auto* drop = target->AddComponent<game::NDropCallBackAction>();
    // One list for both listeners, so the comparison below checks their order as well as that each
    // ran once.
    std::vector<std::string> heard;
    drop->invokeMethod.AddListener([&] { heard.push_back("plain"); });
    drop->pointerEventDataEvent.AddListener([&](engine::PointerEventData& d) {
        heard.push_back("pointer:" + (d.pointerDrag ? d.pointerDrag->name() : std::string("none")));
    });
    // A target with nothing bound takes the drop quietly.
    engine::SceneObject* bare = AddImage(canvas, "Bare", {0, 600}, {300, 300})->sceneObject();
    bare->SetAsFirstSibling();
    bare->AddComponent<game::NDropCallBackAction>();
    const Vector3 start = Position();
    // The first step is 12 pixels toward the target, past the drag threshold. The offset is
    // measured after it, so the object comes to rest 12 off the target's centre in y.
    PointerDrag({start.x, start.y}, {0, -12}, ScreenOf(target), 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "pointer:Dragged"}));
    // Read again because the first drag moved the object; the second press has to land on it where
    // it now lies.
    const Vector3 now = Position();
    PointerDrag({now.x, now.y}, {0, 12}, ScreenOf(engine::SceneObject::Find("/Canvas/Bare")), 4);
    // Still two entries: the second drop reached neither listener of the first target, while
    // `ends` confirms that both drags finished.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(ends, 2);
}

// Builds its own scene instead of calling SetUpScene, so that the animator is fully configured
// before NDragObject joins it on the object.
TEST_F(DragDrop, AnAnimatorOnTheObjectNeverShows) {
    StartCustom();
    engine::SceneObject* c = AddCanvas("Canvas");
    engine::SceneObject* o = AddImage(c, "Animated", {0, 0}, {100, 100})->sceneObject();
    auto* animator = o->AddComponent<engine::Animator>();
    engine::AnimatorState grow;
    grow.name = "Grow";
    grow.duration = 0.5f;
    // The scale runs from 2 to 3 and never passes through 1, so any applied frame of the animation
    // would fail the localScale check below.
    grow.scale = {{0, {2, 2, 2}}, {0.5f, {3, 3, 3}}};
    animator->states = {grow};
    animator->defaultState = "Grow";
    // The flag is set before the first frame runs; by the end the image's threshold must be 1.
    o->AddComponent<NDragObject>()->isAlphaHitTestMinimumThreshold = true;
    Frames(10);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(o->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(o->GetComponent<engine::Image>()->alphaHitTestMinimumThreshold, 1.f);
}

}  // namespace
}  // namespace fizztest
