/*
 * Checks the tween shortcuts on the engine's own UI and sprite components: rectangles, canvas
 * groups, images and sprite renderers. Each test builds scene objects with these components,
 * starts several tweens side by side, reads values at half time and compares the end values
 * exactly. The fixture installs the UI on top of the animation setup before each test.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using animtest::AnimTest;

namespace {

class UiTweens : public AnimTest {
  protected:
    void SetUp() override {
        // The base fixture's setup goes first; the UI is installed into the world it prepares.
        AnimTest::SetUp();
        InstallUI();
    }
};

// The soda layer of a glass: its rectangle grows to the soda's height while it rises, over 3 s.
TEST_F(UiTweens, ARectangleGrowsWhileItsPositionMoves) {
    SceneObject* glass = SceneObject::Create("Glass");
    glass->UseTransform<RectTransform>()->setSizeDelta({400, 600});
    SceneObject* fizz = SceneObject::Create("fizz", glass);
    auto* rect = fizz->UseTransform<RectTransform>();
    rect->setSizeDelta({200, 30});
    rect->setAnchoredPosition({0, -100});
    // The current width is passed as the target width, so just the height changes.
    Tweens::SizeDelta(rect, {rect->sizeDelta().x, 120.f}, 3.f);
    // Runs beside the size tween on the same rectangle; neither may disturb the other. It moves
    // the local position, and the end is read back below through the anchored position.
    Tweens::LocalMoveY(rect, 40.f, 3.f);
    Seconds(1.5f);
    EXPECT_NEAR(rect->sizeDelta().y, 30.f + 90.f * 0.75f, 0.05f);  // OutQuad, the default
    EXPECT_EQ(rect->sizeDelta().x, 200.f);
    Seconds(1.5f);
    EXPECT_EQ(rect->sizeDelta(), Vector2(200, 120));
    EXPECT_EQ(rect->anchoredPosition().y, 40.f);

    // The alert panel springs up from below by its anchored position.
    Tweens::AnchoredPosition(rect, {0, 0}, 0.5f).SetEase(Ease::OutBack);
    Seconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
}

TEST_F(UiTweens, GroupsImagesAndSpritesFadeAndTint) {
    SceneObject* o = SceneObject::Create("Drink");
    o->UseTransform<RectTransform>();
    auto* group = o->AddComponent<CanvasGroup>();
    auto* image = o->AddComponent<Image>();
    SceneObject* s = SceneObject::Create("Foam");
    auto* sprite = s->AddComponent<SpriteRenderer>();
    const Color pink = Color::FromBytes(255, 150, 150, 150);
    // Linear because the group is also checked at half time, where it must be 0.5. The image and
    // the sprite are compared at the end alone, so their ease does not matter.
    Tweens::Fade(group, 0.f, 0.5f).SetEase(Ease::Linear);
    Tweens::ColorTo(image, pink, 0.5f);
    Tweens::Fade(sprite, 0.25f, 0.5f);
    Frames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(image->color, pink);
    // The fade changes alpha and leaves the white colour as it was.
    EXPECT_EQ(sprite->color, Color(1, 1, 1, 0.25f));
}

}  // namespace
