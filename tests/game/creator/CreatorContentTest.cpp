// What the shipped creator scene is made of, checked where a mistake in the data shows on screen:
// every glass hides its juice under the bar counter until the pour and holds it inside its walls
// when full; the name field's limit; the background follows the choice made in the drink scene.

#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/drink/BtnBG.h"
#include "game/drink/Controller.h"
#include "game/drink/Glass.h"
#include "tests/game/creator/CreatorWorld.h"

namespace fizztest::creator {
namespace {

using engine::SceneObject;

struct Box {
    float left, bottom, right, top;
};

Box WorldBox(const SceneObject* o) {
    engine::Vector3 c[4];
    dynamic_cast<const engine::RectTransform*>(o->transform())->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class CreatorContent : public CreatorWorld {};

TEST_F(CreatorContent, EveryGlassHidesItsJuiceUnderTheCounterAndHoldsItInsideItsWalls) {
    OpenCreator();
    SceneObject* row = At(GlassButton("Highball"))->parent();
    const Box counter = WorldBox(At(kCounterFront));
    for (size_t i = 0; i < row->childCount(); ++i) {
        const auto& calls = row->GetChild(i)->GetComponent<engine::Button>()->onClick.persistent;
        ASSERT_EQ(calls.size(), 1u);
        auto* glassTemplate = dynamic_cast<SceneObject*>(calls[0].argument.object.get());
        ASSERT_NE(glassTemplate, nullptr);
        SCOPED_TRACE(glassTemplate->name());
        C().CreateGlass(glassTemplate);
        Wait(0.6f);
        game::Glass* glass = C().shownGlass();
        ASSERT_NE(glass, nullptr);
        SceneObject* front = glass->sceneObject()->FindByPath("Front");
        ASSERT_NE(front, nullptr);
        const Box walls = WorldBox(front);
        // Empty: the juice, with the fizz on it, lies wholly under the counter's top edge.
        const Box juice = WorldBox(glass->juice->sceneObject());
        const Box fizz = WorldBox(glass->fizz.get());
        EXPECT_LE(juice.top, counter.top);
        EXPECT_LE(fizz.top, counter.top);
        EXPECT_GE(juice.bottom, counter.bottom) << "the counter reaches under the whole juice";
        // The glass stands on the counter: its foot at the edge, not floating, not sunk.
        EXPECT_NEAR(walls.bottom, counter.top, 12.f);
        // Full: inside the walls, under the rim with room for the tallest fizz.
        C().AddJuice(glass->juice->sprite);
        Wait(3.05f);
        const Box full = WorldBox(glass->juice->sceneObject());
        EXPECT_GT(full.bottom, walls.bottom) << "the juice stands on the glass's floor, not under it";
        EXPECT_GT(full.left, walls.left);
        EXPECT_LT(full.right, walls.right);
        const float scale = (walls.right - walls.left) / dynamic_cast<engine::RectTransform*>(front->transform())->rect().width;
        EXPECT_LT(full.top + (46.f + 120.f / 2) * scale, walls.top) << "the creamiest fizz stays under the rim";
    }
}

TEST_F(CreatorContent, TheNameFieldTakesTwentyFourCharactersAndNoMore) {
    OpenCreator();
    engine::InputField* field = C().inputFieldName.get();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->characterLimit, 24);
    field->setText("A cocktail name that is far too long to fit");
    EXPECT_EQ(field->text(), "A cocktail name that is ");
}

// The creator reads the choice the drink scene's chooser stored: the same index shows the same
// picture with the same sun light in both scenes.
TEST_F(CreatorContent, TheBackgroundIsTheOneChosenInTheDrinkScene) {
    StartWorld(GameOptions());
    Script("scene GameScene");
    std::vector<std::pair<std::string, bool>> chooser;
    for (const auto& b : game::Controller::Instance->btnBgs) chooser.push_back({b->image->sprite->name(), b->isSunLight});
    ASSERT_FALSE(chooser.empty());
    Script("scene CreateScene");
    ASSERT_EQ(C().btnBgs.size(), chooser.size());
    for (size_t i = 0; i < chooser.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Preferences::SetInt("btnBgsIndex", int(i));
        Script("scene CreateScene");
        EXPECT_EQ(C().spriteBG->sprite->name(), chooser[i].first);
        EXPECT_EQ(C().sunLight->activeSelf(), chooser[i].second);
    }
}

}  // namespace
}  // namespace fizztest::creator
