// The landscape table view on a small scene (data/scenes/TableTest.json): placing drinks, dragging
// them onto the remove button, their drawing order, the background's fit and the screen's turn.

#include <cmath>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/table/BeverageBtn.h"
#include "game/table/LandscapeController.h"
#include "tests/game/custom/CustomWorld.h"

namespace fizztest {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using game::LandscapeController;

// The tests drive the table view through scripted taps and drags, or by calling its controller,
// then run frames and look at the resulting scene objects. L() reaches the controller through its
// static Instance, so a scene with the view must be loaded first, which Open does for most tests.
// A drag goes through Grab, Move and Release in that order; all three take the same 12-pixel gap
// between pointer and drink into account, so that callers can think in drink centres.
class Table : public CustomWorld {
protected:
    void Open() {
        StartCustom();
        LoadScene("TableTest");
    }
    static LandscapeController& L() { return *LandscapeController::Instance.get(); }
    static std::vector<SceneObject*> Drinks() {
        std::vector<SceneObject*> out;
        // The drop point is a child of the table too and is left out, as are drinks already asked
        // to be destroyed. The rest come in child order.
        for (const auto& c : L().table->children()) {
            if (c.get() != L().deployPos.get() && !c->isDestroyRequested()) out.push_back(c.get());
        }
        return out;
    }
    static engine::Color Tint(SceneObject* drink) { return drink->GetComponent<engine::Image>()->color; }
    static bool RemoveShown() { return L().removeBtn->activeSelf() && L().blackPlate->activeSelf(); }
    // Holds the pointer on `drink` and starts its drag; `Move` then puts the drink's centre at a screen point.
    void Grab(SceneObject* drink) {
        grabbed_ = ScreenOf(drink);
        engine::Input::ScriptPointerDown(grabbed_);
        // The press gets a frame of its own, so the move after it is seen as a change of a pointer
        // already held down.
        Frames(1);
        engine::Input::ScriptPointerMove(grabbed_ + Vector2(12, 0));  // the drag begins here, offset (-12, 0)
        Frames(1);
    }
    void Move(Vector2 centre, int frames = 3) {
        // The drink trails the pointer by 12 pixels, so the pointer goes that much further: a
        // centre at x = 500 needs the pointer at 512.
        engine::Input::ScriptPointerMove(centre + Vector2(12, 0));
        Frames(frames);
    }
    void Release(Vector2 centre) {
        // The same shift as in Move, or letting go would itself push the drink 12 pixels to the
        // left.
        engine::Input::ScriptPointerUp(centre + Vector2(12, 0));
        Frames(1);
    }
    Vector2 grabbed_{0};
};

TEST_F(Table, TheBackgroundFitsThePortraitAspect) {
    struct Case {
        float aspect;
        Vector3 scale;
    };
    for (const Case c : {Case{0.5f, {1, 1, 0}}, Case{0.75f, {0.8f, 1.56f, 0}}, Case{0.45f, {1.06f, 0.91f, 0}}}) {
        const Vector3 s = LandscapeController::BackgroundScale(c.aspect);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], c.scale[i], 1e-5f) << "aspect " << c.aspect << ", axis " << i;
    }
    // On a 450 x 1000 screen, standing either way, and moved 150 to the right.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "landscape" : "portrait");
        StartCustom();
        // The size is set before the scene loads, so the view starts up with it. Both ways round
        // the shorter side over the longer is 450 / 1000 = 0.45, hence the scale of the third case
        // above.
        engine::Screen::SetSize(turned ? 1000 : 450, turned ? 450 : 1000);
        LoadScene("TableTest");
        SceneObject* bg = L().bg.get();
        EXPECT_NEAR(bg->transform()->localScale().x, 1.06f, 1e-5f);
        EXPECT_NEAR(bg->transform()->localScale().y, 0.91f, 1e-5f);
        EXPECT_EQ(bg->transform()->localScale().z, 0.f);
        EXPECT_NEAR(bg->transform()->localPosition().x, 150.f, 1e-4f);
        // The second pass needs a fresh world, so the fixture is taken down and set up by hand;
        // the last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(Table, PressingOneButtonTwicePlacesTwoCopiesThatShakeOnLanding) {
    Open();
    EXPECT_FALSE(L().removeBtn->activeSelf());
    EXPECT_FALSE(L().blackPlate->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(L().beverageBtnList[i]->beverageIndex, i);
    Tap("/Lanscape/Buttons/Btn2");
    Tap("/Lanscape/Buttons/Btn2");
    const std::vector<SceneObject*> drinks = Drinks();
    ASSERT_EQ(drinks.size(), 2u);
    ASSERT_EQ(L().listBeverageDeploy.size(), 2u);
    EXPECT_NE(drinks[0], drinks[1]);
    for (SceneObject* d : drinks) {
        EXPECT_EQ(d->name(), "TestTableTea");
        EXPECT_EQ(d->transform()->position(), L().deployPos->transform()->position());
    }
    // A shake of 0.3 s around z only, ending upright.
    float most = 0;
    for (int f = 0; f < 12; ++f) {
        Frames(1);
        const Vector3 e = drinks[1]->transform()->localEulerAngles();
        EXPECT_EQ(e.x, 0.f);
        EXPECT_EQ(e.y, 0.f);
        // Angles are folded to their distance from upright, so a swing to 350 degrees counts as 10
        // and not as 350.
        most = std::max(most, std::min(e.z, 360.f - e.z));
    }
    // The lower bound proves that the drink moved at all; the upper one allows for rounding at 30
    // degrees.
    EXPECT_GT(most, 3.f);
    EXPECT_LE(most, 30.f + 1e-3f);
    Wait(0.3f);
    EXPECT_EQ(drinks[1]->transform()->localRotation(), engine::Quaternion(1, 0, 0, 0));
}

TEST_F(Table, ADrinkLetGoOnTheRemoveButtonIsThrownAwayAndOneLetGoBesideItStays) {
    Open();
    Tap("/Lanscape/Buttons/Btn1");
    Wait(0.35f);  // the landing shake is over
    SceneObject* drink = Drinks().at(0);
    const Vector2 button = ScreenOf(L().removeBtn.get());
    Grab(drink);
    EXPECT_TRUE(RemoveShown()) << "from the first move of the drag";
    Move(button);
    EXPECT_EQ(Tint(drink), engine::Color::FromBytes(255, 150, 150, 150));
    // 40 px off centre is 0.8 of the table's units: still in the zone, the tint stays.
    Move(button + Vector2(40, 0));
    EXPECT_EQ(Tint(drink), engine::Color::FromBytes(255, 150, 150, 150));
    // At 50 pixels to a table unit this is 6 units away, far outside the zone.
    Move(button + Vector2(0, -300));
    EXPECT_EQ(Tint(drink), engine::Color::White()) << "out of the zone";
    Move(button + Vector2(5, 0));
    // The drink re-entered the zone one step earlier, so a drag that has left it once can still
    // end in a removal.
    Release(button + Vector2(5, 0));
    EXPECT_TRUE(Drinks().empty()) << "let go 0.1 from the button";
    EXPECT_FALSE(RemoveShown());

    Tap("/Lanscape/Buttons/Btn0");
    Wait(0.35f);
    SceneObject* kept = Drinks().at(0);
    Grab(kept);
    // Still inside the zone that tints, which reaches at least 0.8, yet too far to be thrown away:
    // letting go removes at 0.1 but not at 0.5, so the tint alone does not promise removal.
    Move(button + Vector2(25, 0));  // 0.5 of the table's units
    Release(button + Vector2(25, 0));
    ASSERT_EQ(Drinks().size(), 1u);
    EXPECT_EQ(Drinks()[0], kept);
    EXPECT_FALSE(RemoveShown());
    EXPECT_EQ(L().listBeverageDeploy.size(), 2u) << "a thrown-away drink keeps its place in the list";
    // The first drink's entry reads as null after its removal, so code walking this list has to
    // expect empty entries; the kept drink is the second.
    EXPECT_EQ(L().listBeverageDeploy[0].get(), nullptr);
}

TEST_F(Table, LowerDrinksAreDrawnInFront) {
    Open();
    struct Case {
        float y;
        int order;
    };
    // The order is 10000 minus y rounded up: 100.2 becomes 101 and gives 9899, the same as 101
    // itself, while -0.5 rounds up to 0 and gives 10000.
    const std::vector<Case> cases = {{100.2f, 9899}, {101.f, 9899}, {-20.f, 10020}, {0.f, 10000}, {-0.5f, 10000}};
    for (size_t i = 0; i < cases.size(); ++i) L().DeployBeverage(0);
    Frames(1);
    const std::vector<SceneObject*> drinks = Drinks();
    ASSERT_EQ(drinks.size(), cases.size());
    // Drinks are paired with cases by index. They are moved after being placed, so the frame that
    // follows has to work out the order again from the new height.
    for (size_t i = 0; i < cases.size(); ++i) drinks[i]->transform()->setLocalPosition({0, cases[i].y, 0});
    Frames(1);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(drinks[i]->GetComponent<engine::Canvas>()->sortingOrder, cases[i].order) << "local y " << cases[i].y;
    // 1e30 does not fit in an int, and converting it directly would be undefined; the check asks
    // only that the drink stays behind one at height 0.
    drinks[0]->transform()->setLocalPosition({0, 1e30f, 0});  // dragged far off: still a number
    Frames(1);
    EXPECT_LT(drinks[0]->GetComponent<engine::Canvas>()->sortingOrder, 10000);
}

TEST_F(Table, ShowingTheViewTurnsTheScreenAndHidingItTurnsItBack) {
    Open();
    EXPECT_EQ(engine::Screen::orientation(), engine::Screen::Orientation::Landscape);
    L().sceneObject()->SetActive(false);
    EXPECT_EQ(engine::Screen::orientation(), engine::Screen::Orientation::Portrait);
    L().sceneObject()->SetActive(true);
    EXPECT_EQ(engine::Screen::orientation(), engine::Screen::Orientation::Landscape);
    // The view is still showing when the other scene loads, so leaving must turn the screen back
    // without a SetActive(false) first.
    LoadScene("CreatorTest");
    EXPECT_EQ(engine::Screen::orientation(), engine::Screen::Orientation::Portrait) << "leaving the scene";
}

}  // namespace
}  // namespace fizztest
