// The table view as shipped, alone (tests/game/creator/data/scenes/TableView.json holds the canvas
// tools/scenes/table.py draws for the drink scene) and inside the drink scene behind its table
// button: drinks set on the table from their buttons, dragged about, the lower ones in front, one
// thrown away on the bin; the background covering the screen whatever the phone's aspect.

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/table/BeverageDrag.h"
#include "game/table/LandscapeController.h"
#include "tests/game/creator/CreatorWorld.h"

namespace fizztest::creator {
namespace {

using engine::SceneObject;
using engine::Vector2;

inline const std::string kTable = "/Lanscape/Table";
inline const std::string kBin = "/Lanscape/RemoveBtn";
inline const std::string kPlate = "/Lanscape/BlackPlate";
inline std::string DrinkButton(const std::string& label) { return "/Lanscape/Drinks/Row/" + label; }

class TableWorld : public CreatorWorld {
protected:
    std::vector<SceneObject*> OnTable() {
        std::vector<SceneObject*> out;
        SceneObject* table = At(kTable);
        for (size_t i = 0; i < table->childCount(); ++i) {
            SceneObject* o = table->GetChild(i);
            if (o->GetComponent<game::BeverageDrag>() && !o->isDestroyRequested()) out.push_back(o);
        }
        return out;
    }
    static Vector2 ScreenAt(const SceneObject* o) { return Vector2(o->transform()->position()); }
    // Sets a drink from its button on the table and moves it by `by` screen pixels.
    SceneObject* Place(const std::string& label, Vector2 by) {
        const size_t before = OnTable().size();
        Script("tap " + DrinkButton(label) + "\nwait 0.4");
        const auto drinks = OnTable();
        EXPECT_EQ(drinks.size(), before + 1);
        SceneObject* placed = drinks.back();
        EXPECT_NEAR(placed->transform()->position().x, At(kTable + "/DeployPos")->transform()->position().x, 0.01f);
        DragBy(placed, by);
        return placed;
    }
    static int Order(SceneObject* o) { return o->GetComponent<engine::Canvas>()->sortingOrder; }
    // Carries a drink onto the bin and lets go there.
    void ThrowAway(SceneObject* drink) { DragBy(drink, ScreenAt(At(kBin)) - ScreenAt(drink), 20); }
};

// The table view on a scene of its own, as the drink scene's generator takes it in.
class TableView : public TableWorld {
protected:
    void SetUp() override {
        TableWorld::SetUp();
        setenv("FIZZWORKS_ASSETS", FIZZ_TEST_SOURCE_DIR "/tests/game/creator/data", 1);
        StartWorld(GameOptions());
        Script("scene TableView");
    }
    void TearDown() override {
        unsetenv("FIZZWORKS_ASSETS");
        TableWorld::TearDown();
    }
};

// The table view inside the shipped drink scene, opened by its table button.
class TableInTheDrinkScene : public TableWorld {};

TEST_F(TableView, ThreeDrinksAreSetOutAndOneIsThrownAwayOnTheBin) {
    EXPECT_EQ(engine::Screen::orientation(), engine::Screen::Orientation::Landscape);
    EXPECT_FALSE(Active(kBin));
    EXPECT_FALSE(Active(kPlate));

    SceneObject* beer = Place("Beer", {-260, 40});
    SceneObject* wine = Place("Wine", {200, -60});
    EXPECT_GT(Order(wine), Order(beer)) << "the lower drink is drawn in front";
    EXPECT_FALSE(Active(kBin)) << "the bin goes away when the drag ends";

    // A second beer, a copy of its own, carried onto the bin: it turns pink over it, and goes.
    Script("tap " + DrinkButton("Beer") + "\nwait 0.4");
    auto drinks = OnTable();
    ASSERT_EQ(drinks.size(), 3u);
    SceneObject* second = drinks.back();
    EXPECT_EQ(second->name(), beer->name());
    EXPECT_NE(second, beer);
    const Vector2 end = DragBy(second, ScreenAt(At(kBin)) - ScreenAt(second), 20, /*release=*/false);
    EXPECT_TRUE(Active(kBin)) << "shown while a drink is dragged";
    EXPECT_TRUE(Active(kPlate));
    Frames(3);
    const engine::Color tint = second->GetComponent<engine::Image>()->color;
    EXPECT_NEAR(tint.r, 1.f, 1e-3f);
    EXPECT_NEAR(tint.g, 150.f / 255.f, 1e-3f);
    EXPECT_NEAR(tint.a, 150.f / 255.f, 1e-3f);
    engine::Input::ScriptPointerUp(end);
    Frames(2);
    drinks = OnTable();
    ASSERT_EQ(drinks.size(), 2u);
    EXPECT_EQ(drinks[0], beer);
    EXPECT_EQ(drinks[1], wine);
    EXPECT_FALSE(Active(kBin));
    EXPECT_FALSE(Active(kPlate));
    EXPECT_EQ(beer->GetComponent<engine::Image>()->color.g, 1.f) << "the others keep their colours";
}

TEST_F(TableView, ADrinkLetGoBesideTheBinStays) {
    SceneObject* beer = Place("Beer", {0, 0});
    const Vector2 bin = ScreenAt(At(kBin));
    // 40 reference pixels (20 on this screen) is where throwing away begins.
    DragBy(beer, bin - ScreenAt(beer) + Vector2(-30, 0));
    ASSERT_EQ(OnTable().size(), 1u);
    EXPECT_EQ(beer->GetComponent<engine::Image>()->color.g, 1.f) << "not marked from that far";
    EXPECT_FALSE(Active(kBin));
}

// The background is the drink scene's portrait picture, fitted to the phone's portrait aspect and
// moved 150 to the right: it covers the landscape screen on every phone from tall to square-ish.
TEST_F(TableView, TheBackgroundCoversTheScreenAtEveryPhoneAspect) {
    auto* bg = dynamic_cast<engine::RectTransform*>(game::LandscapeController::Instance->bg->transform());
    ASSERT_NE(bg, nullptr);
    const Vector2 size = bg->sizeDelta();
    const float x = bg->localPosition().x - 150.f;  // where it stood before the fit
    const float y = bg->localPosition().y;
    for (float aspect : {0.42f, 0.45f, 0.5f, 9.f / 16.f, 0.6f, 0.75f}) {
        SCOPED_TRACE(aspect);
        const engine::Vector3 s = game::LandscapeController::BackgroundScale(aspect);
        EXPECT_LE(x + 150.f - size.x * s.x / 2, -960.f);
        EXPECT_GE(x + 150.f + size.x * s.x / 2, 960.f);
        EXPECT_LE(y - size.y * s.y / 2, -540.f);
        EXPECT_GE(y + size.y * s.y / 2, 540.f);
    }
}

TEST_F(TableInTheDrinkScene, TheTableButtonOpensTheTableWhereDrinksAreSetOutAndThrownAway) {
    StartWorld(GameOptions());
    Script("scene GameScene\ntap /Canvas/Main/BeachTableBtn\nwait 0.3");
    ASSERT_TRUE(Active("/Lanscape"));
    EXPECT_FALSE(Active("/Canvas/Main"));
    EXPECT_EQ(engine::Screen::orientation(), engine::Screen::Orientation::Landscape);
    auto* bg = At("/Lanscape/BG")->GetComponent<engine::Image>();
    ASSERT_TRUE(bg->sprite);
    EXPECT_EQ(bg->sprite->name(), "bg_1") << "behind the table, the scene's own background";

    SceneObject* beer = Place("Beer", {-260, 30});
    SceneObject* lemonade = Place("Lemonade", {220, -40});
    Script("tap " + DrinkButton("Beer") + "\nwait 0.4");
    ASSERT_EQ(OnTable().size(), 3u);
    ThrowAway(OnTable().back());
    Frames(1);
    const auto left = OnTable();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], beer);
    EXPECT_EQ(left[1], lemonade);
    EXPECT_FALSE(Active(kBin));

    Script("tap /Lanscape/Back\nwait 0.2");
    EXPECT_FALSE(Active("/Lanscape"));
    EXPECT_TRUE(Active("/Canvas/Main"));
    EXPECT_EQ(engine::Screen::orientation(), engine::Screen::Orientation::Portrait);
}

}  // namespace
}  // namespace fizztest::creator
