// Rectangles: anchors, pivot, size and position to corners on the screen; following the parent;
// the canvas scaler; screen points against rectangles.

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScreenPoint.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace fizztest {
namespace {

// Builds rectangles under a canvas of 1080 x 1920 units shown on 540 x 960 pixels, so at first one
// unit is half a pixel, and checks the resulting world or screen positions against numbers worked
// out by hand. Child makes a rectangle from its five layout values and Near compares a result with
// a 2D point. On these canvases world positions are screen pixels with the origin at the bottom
// left, while sizes and anchored positions stay in canvas units; many expected values therefore
// end in a factor of 0.5.
class Layout : public UiFixture {
protected:
    // The object first gets a RectTransform in place of its plain transform, then the values are
    // set. The size is added to the span between the anchors: with equal anchors it is the size
    // itself, with anchors apart it is a margin when negative. The position runs from the anchors
    // to the pivot.
    RectTransform* Child(SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 pos) {
        SceneObject* o = SceneObject::Create("Child", parent);
        auto* rt = o->UseTransform<RectTransform>();
        rt->setAnchorMin(anchorMin);
        rt->setAnchorMax(anchorMax);
        rt->setPivot(pivot);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
};

::testing::AssertionResult Near(Vector3 a, Vector2 b, float tol = 0.01f) {
    // The z is ignored and a difference equal to the tolerance passes. Returning an
    // AssertionResult lets a failed EXPECT_TRUE print both points.
    if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

TEST_F(Layout, AnchorsPivotSizeAndPositionGiveTheCornersOnScreen) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, size, pos;
        Vector2 bottomLeft, topRight;  // screen pixels (the canvas is 1080 x 1920 units on 540 x 960 pixels)
    };
    // For "centred" the pivot is at (540 + 100, 960 + 50) = (640, 1010) units; half the size on
    // either side gives (540, 960) to (740, 1060), which is (270, 480) to (370, 530) in pixels.
    // For the top bar the upper edge is 1920 - 20 = 1900 units, or 950 px, and the lower one 1900
    // - 144 = 1756, or 878 px.
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, 50}, {270, 480}, {370, 530}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}, {0, 0}, {50, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}, {25, 25}, {515, 935}},
        {"a bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 144}, {0, -20}, {0, 878}, {540, 950}},
        {"pivot at the right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {200, 100}, {0, 0}, {170, 455}, {270, 505}},
    };
    StartUI();
    SceneObject* canvas = AddCanvas("Canvas")->sceneObject();
    for (const Case& c : cases) {
        RectTransform* rt = Child(canvas, c.anchorMin, c.anchorMax, c.pivot, c.size, c.pos);
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // Corner 0 is the bottom left and corner 2 the one diagonally opposite, so these two fix
        // an unturned rectangle.
        EXPECT_TRUE(Near(corners[0], c.bottomLeft)) << c.what;
        EXPECT_TRUE(Near(corners[2], c.topRight)) << c.what;
        // Reading the corners must not change the values that were set.
        EXPECT_EQ(rt->anchoredPosition(), c.pos) << c.what;
        EXPECT_EQ(rt->sizeDelta(), c.size) << c.what;
    }
}

TEST_F(Layout, ChildrenFollowTheirParentsRectangleKeepingAnchoredPositions) {
    StartUI();
    SceneObject* canvas = AddCanvas("Canvas")->sceneObject();
    RectTransform* panel = Child(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    // Hangs from the panel's top right corner by its own top right corner, so its position is the
    // panel's right edge less 10 units: 270 + 190 * 0.5 = 365 px.
    RectTransform* corner = Child(panel->sceneObject(), {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10});
    RectTransform* fill = Child(panel->sceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(corner->position().x, 270 + (200 - 10) * 0.5f);
    // The panel grows about its central pivot, so the right edge moves by half the added 200
    // units, and the child goes from 365 to 415 px.
    panel->setSizeDelta({600, 400});
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
    EXPECT_FLOAT_EQ(corner->position().x, 270 + (300 - 10) * 0.5f) << "moved with the right edge";
    EXPECT_EQ(fill->rect().size(), Vector2(600, 400)) << "the stretched child grew";
    // The screen grows: the canvas scales, everything keeps its place in canvas units.
    Screen::SetSize(1080, 1920);
    // The canvas takes the new screen size during a frame; before it the old scale of 0.5 would
    // still hold.
    Frame();
    EXPECT_FLOAT_EQ(corner->position().x, 540 + (300 - 10)) << "one canvas unit is now one pixel";
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));
    // Moved to another parent with SetParent: the world position stays.
    const Vector3 before = corner->position();
    // The anchored position is now measured from another rectangle, so it has to change for the
    // world position to stay.
    corner->SetParent(canvas->transform());
    EXPECT_TRUE(Near(corner->position(), {before.x, before.y}));
}

TEST_F(Layout, TheScalerMatchesWidthHeightOrABlend) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float weight;
        Vector2 screen;
        float expected;
    };
    using M = CanvasScaler::ScreenMatchMode;
    const auto S = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // With a reference of 1080 x 1920, the screen of 1080 x 2400 gives ratios of 1 in width and
    // 1.25 in height. Expand takes the smaller and Shrink the larger. Weight 0.5 blends them as
    // powers, 1^0.5 * 1.25^0.5, about 1.118, and not as the plain average 1.125, which the
    // tolerance would reject.
    const std::vector<Case> cases = {
        {S, M::MatchWidthOrHeight, 0, {540, 960}, 0.5f},
        {S, M::MatchWidthOrHeight, 0, {1080, 2400}, 1.f},
        {S, M::MatchWidthOrHeight, 1, {1080, 2400}, 1.25f},
        {S, M::MatchWidthOrHeight, 0.5f, {1080, 2400}, std::sqrt(1.25f)},
        {S, M::Expand, 0, {1080, 2400}, 1.f},
        {S, M::Shrink, 0, {1080, 2400}, 1.25f},
        {CanvasScaler::ScaleMode::ConstantPixelSize, M::MatchWidthOrHeight, 0, {1080, 2400}, 2.f},
    };
    CanvasScaler scaler;
    // Used by the constant pixel size case alone; were it to reach the others, their results would
    // be doubled.
    scaler.scaleFactor = 2;
    for (const Case& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.weight;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expected, 1e-5f) << int(c.match) << " " << c.weight;
    }
}

TEST_F(Layout, SceneFilesAndTemplateCopiesKeepTheirAnchoredPositions) {
    StartUI();
    const char* doc = R"({"objects": [{"name": "Canvas", "transform": {"type": "RectTransform"},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [{"name": "Panel", "transform": {"type": "RectTransform", "sizeDelta": [600, 400], "pivot": [0, 0],
                                                 "anchoredPosition": [-300, -200]},
                    "children": [{"name": "Badge", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                                               "pivot": [0, 0], "sizeDelta": [40, 40], "anchoredPosition": [50, 60]},
                                  "components": [{"type": "Image"}]}]}]}]})";
    SceneFileResult r = ReadSceneDocument(doc, "layout.json");
    ASSERT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
    // The scene takes ownership of the root here, so r.roots[0] must not be used afterwards; the
    // returned pointer is. The objects are woken once they belong to the scene.
    SceneObject* root = SceneManager::GetActiveScene()->AddRoot(std::move(r.roots[0]));
    Engine::Wake(root);
    // The cast is unchecked and rests on the document giving Badge a RectTransform.
    auto* badge = static_cast<RectTransform*>(root->FindByPath("Panel/Badge")->transform());
    Vector3 c[4];
    badge->GetWorldCorners(c);
    // The panel has its pivot at its bottom left and the badge hangs from that corner, so the
    // offsets just add up: (290, 820) units, or (145, 410) px.
    EXPECT_TRUE(Near(c[0], {270 + (-300 + 50) * 0.5f, 480 + (-200 + 60) * 0.5f}));
    // A copy under another parent keeps its anchored position there.
    RectTransform* other = Child(root, {1, 1}, {1, 1}, {1, 1}, {200, 200}, {0, 0});
    SceneObject* copy = Instantiate(badge->sceneObject(), other->sceneObject());
    auto* crt = static_cast<RectTransform*>(copy->transform());
    EXPECT_EQ(crt->anchoredPosition(), Vector2(50, 60));
    crt->GetWorldCorners(c);
    EXPECT_TRUE(Near(c[0], {540 - 100 + 25, 960 - 100 + 30}));
    // Placed where it was made, it stays there.
    SceneObject* placed = Instantiate(badge->sceneObject(), Vector3(100, 100, 0), Quaternion(1, 0, 0, 0), other->sceneObject());
    // Layout runs once more here, which would pull the copy back if its anchored position had not
    // been worked out from the given point.
    Frame();
    EXPECT_TRUE(Near(placed->transform()->position(), {100, 100}));
}

TEST_F(Layout, ScreenPointsMeetRectanglesEvenTurned) {
    StartUI();
    SceneObject* canvas = AddCanvas("Canvas")->sceneObject();
    RectTransform* rt = Child(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0});
    // A quarter turn about the centre makes the 200 x 50 px rectangle 50 px wide and 200 px high.
    rt->setLocalEulerAngles({0, 0, 90});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {270, 480 + 50}, nullptr, local));
    EXPECT_NEAR(local.x, 100, 0.01f) << "50 px up the screen is 100 units along the turned x axis";
    EXPECT_NEAR(local.y, 0, 0.01f);
    // 90 px up is within the half height of 100; 90 px to the right is past the half width of 25,
    // though it would be inside if the turn were ignored.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {270, 480 + 90}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {270 + 90, 480}));
    Vector3 world;
    // The point lies far outside the rectangle and the call still succeeds: it meets the
    // rectangle's plane, not its area. With no camera, screen and world points are the same.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, {10, 20}, nullptr, world));
    EXPECT_TRUE(Near(world, {10, 20}));
}

TEST_F(Layout, ScreenPointOfIsTheCentreOnScreen) {
    StartUI();
    SceneObject* canvas = AddCanvas("Canvas")->sceneObject();
    RectTransform* rt = Child(canvas, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100});
    const auto ui = ScreenPointOf(rt->sceneObject());
    ASSERT_TRUE(ui.has_value());
    EXPECT_NEAR(ui->x, (100 + 100) * 0.5f, 0.01f) << "the rectangle's centre, not its pivot";
    EXPECT_NEAR(ui->y, (100 + 50) * 0.5f, 0.01f);

    // Has to come before the camera is made below. The canvas object above needed none.
    EXPECT_FALSE(ScreenPointOf(SceneObject::Create("Loose")).has_value()) << "no main camera";
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;  // 19.2 units over 960 px: 50 px a unit
    SceneObject* glass = SceneObject::Create("Glass");
    glass->transform()->setPosition({2, -1, 0});
    const auto world = ScreenPointOf(glass);
    ASSERT_TRUE(world.has_value());
    // Two units right of the middle at 50 px a unit is 100 px, and one unit down is 50 px.
    EXPECT_NEAR(world->x, 270 + 100, 0.01f);
    EXPECT_NEAR(world->y, 480 - 50, 0.01f);
    EXPECT_FALSE(ScreenPointOf(nullptr).has_value());
}

}  // namespace
}  // namespace fizztest
