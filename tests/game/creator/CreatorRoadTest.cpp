// The road of a custom drink through the shipped creator scene and on into the drink scene: the
// steps in order with their titles, the glass sliding in, a second juice starting the pour again,
// the soda's fizz and bubbles, decorations stacked in drawing order with the finger hint once, the
// empty-name alert, the one save at the end, the play button after the end move, and the new drink
// poured in the drink scene with its decorations where they were left, frozen.

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/custom/Juice.h"
#include "game/custom/NSaveManager.h"
#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "game/drink/Glass.h"
#include "game/table/NDragObject.h"
#include "tests/game/creator/CreatorWorld.h"

namespace fizztest::creator {
namespace {

using engine::SceneObject;
using engine::Vector3;
using Stage = game::CreateDrinkController::CreateStage;

class CreatorRoad : public CreatorWorld {
protected:
    // The panels a step shows, by name.
    std::vector<std::string> Panels() {
        std::vector<std::string> out;
        for (const auto& p : C().listScrolls) {
            if (p->activeSelf()) out.push_back(p->name());
        }
        return out;
    }
    // Checks the step the creator is in: its value, title, panel and a hidden next button.
    void ExpectStep(Stage stage, const std::string& header, const std::string& panel) {
        EXPECT_EQ(C().currentStage, stage);
        EXPECT_EQ(Header(), header);
        EXPECT_EQ(Panels(), std::vector<std::string>{panel});
        EXPECT_FALSE(Active(kNext)) << "each step begins with the next button hidden";
    }
    static float JuiceY() { return C().shownGlass()->juice->transform()->localPosition().y; }
    static std::string JuiceSprite() { return C().shownGlass()->juice->sprite->name(); }
    engine::RectTransform* Fizz() {
        return dynamic_cast<engine::RectTransform*>(C().shownGlass()->fizz->transform());
    }
    static int Order(SceneObject* decoration) { return decoration->GetComponent<engine::Canvas>()->sortingOrder; }
};

TEST_F(CreatorRoad, FromTheFirstGlassToTheNewDrinkPouringInTheDrinkScene) {
    OpenCreator();
    EXPECT_GE(SoundCount("theelevatorbossanova"), 1);
    ExpectStep(Stage::SelectGlass, "Select Glass", "ScrollGlass");
    EXPECT_FALSE(Active(kPlay));

    // ---- Glass: three picks leave the last one, sliding in from the right with an overshoot.
    Script("tap " + GlassButton("Highball") + "\ntap " + GlassButton("Rocks") + "\ntap " + GlassButton("Jar"));
    SceneObject* parent = At(kGlassParent);
    ASSERT_EQ(parent->childCount(), 1u);
    SceneObject* glass = parent->GetChild(0);
    EXPECT_EQ(glass->name(), "GlassJar");
    EXPECT_EQ(C().drinkData().glassName, "GlassJar");
    EXPECT_GT(glass->transform()->localPosition().x, 500.f) << "it starts off to the right";
    float least = 1e9f;
    for (int i = 0; i < 36; ++i) {
        Frames(1);
        least = std::min(least, glass->transform()->localPosition().x);
    }
    EXPECT_LT(least, -1.f) << "it overshoots its place";
    EXPECT_NEAR(glass->transform()->localPosition().x, 0.f, 0.01f);
    EXPECT_FALSE(C().shownGlass()->textBoard->sceneObject()->parent()->activeSelf()) << "no name plate here";
    ASSERT_TRUE(Active(kNext));
    Script("tap " + kNext);

    // ---- Juice: a second juice during the pour starts again from the bottom.
    ExpectStep(Stage::SelectJuice, "Select Juice", "ScrollJuice");
    const float empty = -C().shownGlass()->posJuiceStart;
    const auto juices = JuiceButtons();
    ASSERT_GE(juices.size(), 8u);
    TapObject(juices[1]);
    EXPECT_EQ(JuiceSprite(), "juice_cranberry");
    Wait(1.5f);
    const float halfway = JuiceY();
    EXPECT_GT(halfway, empty + 50.f);
    ClearSounds();
    TapObject(juices[3]);
    EXPECT_EQ(SoundCount("pour beer"), 1);
    EXPECT_EQ(JuiceSprite(), "juice_lime");
    EXPECT_LT(JuiceY(), empty + 1.f) << "the pour starts again from below the glass";
    EXPECT_FALSE(Active(kNext));
    Wait(2.9f);
    EXPECT_FALSE(Active(kNext)) << "next comes 3 s after the last pick, not the first";
    Wait(0.2f);
    EXPECT_TRUE(Active(kNext));
    EXPECT_EQ(C().drinkData().juiceName, "juice_lime");
    Script("tap " + kNext);

    // ---- Soda: bubbles from the bottom and the fizz rising to its height.
    ExpectStep(Stage::SelectSoda, "Select Soda", "ScrollSoda");
    Script("tap " + SodaButton("Ginger"));
    SceneObject* soda = C().shownSoda();
    ASSERT_NE(soda, nullptr);
    EXPECT_EQ(soda->parent(), C().shownGlass()->bubblePos.get());
    auto* bubbles = soda->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->trigger.colliderCount(), 1u) << "bubbles end at the glass's kill zone";
    Wait(3.05f);
    EXPECT_GT(bubbles->particleCount(), 5);
    EXPECT_NEAR(Fizz()->sizeDelta().y, 80.f, 0.5f);
    EXPECT_NEAR(Fizz()->localPosition().y, 30.f, 0.5f);
    EXPECT_EQ(C().drinkData().sodaName, "SodaGinger");
    EXPECT_FLOAT_EQ(C().drinkData().fizzSize, 80.f);
    ASSERT_TRUE(Active(kNext));
    Script("tap " + kNext);

    // ---- Decorations: -998, -997, -996; the finger hint at the anchor once, gone at the next press.
    ExpectStep(Stage::SelectDecoration, "Select Decorations", "ScrollDecoration");
    EXPECT_FALSE(Active(kUndo));
    Script("tap " + DecorationButton("Umbrella"));
    const auto& placed = C().drinkData().decorations;
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(Order(placed[0].get()), -998);
    EXPECT_TRUE(Active(kFinger));
    const Vector3 anchor = C().shownGlass()->decorationPos->transform()->position();
    EXPECT_NEAR(At(kFinger)->transform()->position().x, anchor.x, 0.01f);
    EXPECT_NEAR(At(kFinger)->transform()->position().y, anchor.y, 0.01f);
    EXPECT_TRUE(Active(kNext));
    EXPECT_TRUE(Active(kUndo));
    Script("tap " + kHeader);
    EXPECT_FALSE(Active(kFinger)) << "a press anywhere takes the hint away";
    // The umbrella is dragged down into the drink.
    SceneObject* umbrella = placed[0].get();
    const Vector3 before = umbrella->transform()->localPosition();
    DragBy(umbrella, {20, -60});
    const Vector3 dragged = umbrella->transform()->localPosition();
    EXPECT_GT(std::hypot(dragged.x - before.x, dragged.y - before.y), 100.f) << "it follows the finger";
    Script("tap " + DecorationButton("Lemon") + "\ntap " + DecorationButton("Straw"));
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(Order(placed[1].get()), -997);
    EXPECT_EQ(Order(placed[2].get()), -996);
    EXPECT_FALSE(Active(kFinger)) << "the hint shows once";
    // The straw is taken back.
    Script("tap " + kUndo);
    ASSERT_EQ(C().drinkData().decorationDatas.size(), 2u);
    const Vector3 lemonAt = placed[1]->transform()->localPosition();
    Script("tap " + kNext);

    // ---- Name: empty is refused with the alert; one with text is taken.
    ExpectStep(Stage::SelectName, "Name Your\nNew Cocktail!", "NamePanel");
    Script("tap " + kNameField + "\nkey return");
    EXPECT_TRUE(Active(kAlertName));
    EXPECT_FALSE(Active(kNext));
    Script("tap " + kNameField + "\ntype \"Lime Jar\"\nkey return");
    EXPECT_TRUE(Active(kNext));
    EXPECT_EQ(C().drinkData().drinkName, "Lime Jar");
    const std::string id = C().drinkData().id;
    Script("tap " + kNext);

    // ---- End: stored once at once, frozen decorations, play only after the 2 s move.
    EXPECT_EQ(C().currentStage, Stage::End);
    EXPECT_EQ(Header(), "Finished !");
    EXPECT_FALSE(Active(kNext));
    EXPECT_FALSE(Active(kBack));
    EXPECT_EQ(engine::SaveStore::GetInt(game::NSaveManager::CountKey()), 1);
    EXPECT_EQ(game::NSaveManager::SavedIds(), std::vector<std::string>{id});
    for (const auto& d : placed) {
        if (d) {
            EXPECT_FALSE(d->GetComponent<game::NDragObject>()->isEnable);
        }
    }
    Wait(1.9f);
    EXPECT_FALSE(Active(kPlay));
    Wait(0.2f);
    EXPECT_TRUE(Active(kPlay));
    EXPECT_NEAR(glass->transform()->localScale().x, 1.1f, 1e-4f);
    EXPECT_EQ(engine::SaveStore::GetInt(game::NSaveManager::CountKey()), 1) << "saved once";

    // ---- Play: the drink scene starts, and 0.1 s later pours the new drink.
    Script("tap " + kPlay);
    ASSERT_TRUE(RunUntil([] { return game::Controller::Instance.get() != nullptr; }, 1.f));
    Wait(0.05f);
    EXPECT_FALSE(game::Fizz::isRefilling) << "not before 0.1 s";
    Wait(0.1f);
    EXPECT_TRUE(game::Fizz::isRefilling) << "the new drink pours";
    EXPECT_EQ(game::Controller::Instance->juice->sprite->name(), "juice_lime");
    EXPECT_FALSE(game::Controller::playFromCreate);

    // In the carousel it stands first, named, its decorations where they were left, frozen.
    auto& controller = *game::Controller::Instance.get();
    ASSERT_EQ(controller.createGlasses.size(), 1u);
    game::Glass* entry = controller.createGlasses.back().get();
    EXPECT_EQ(controller.allGlass.front().get(), entry->sceneObject());
    EXPECT_EQ(entry->id, id);
    EXPECT_EQ(entry->textBoard->text(), "Lime Jar");
    EXPECT_TRUE(entry->textBoard->sceneObject()->activeSelf());
    SceneObject* layer = entry->parenDecoration.get();
    ASSERT_EQ(layer->childCount(), 2u);
    // Each is made the first child in turn: the lemon, placed last, comes first.
    SceneObject* lemon = layer->GetChild(0);
    SceneObject* umbrellaThere = layer->GetChild(1);
    EXPECT_EQ(lemon->name(), "DecoLemon");
    EXPECT_EQ(umbrellaThere->name(), "DecoUmbrella");
    EXPECT_NEAR(umbrellaThere->transform()->localPosition().x, dragged.x, 0.01f);
    EXPECT_NEAR(umbrellaThere->transform()->localPosition().y, dragged.y, 0.01f);
    EXPECT_NEAR(lemon->transform()->localPosition().x, lemonAt.x, 0.01f);
    EXPECT_NEAR(lemon->transform()->localPosition().y, lemonAt.y, 0.01f);
    EXPECT_FALSE(umbrellaThere->GetComponent<game::NDragObject>()->isEnable);
}

TEST_F(CreatorRoad, ChoosingNoSodaLowersTheFizzAndLeavesTheDrinkWithoutBubbles) {
    OpenCreator();
    Script("tap " + GlassButton("Highball") + "\nwait 0.6\ntap " + kNext);
    TapObject(JuiceButtons()[0]);
    Wait(3.1f);
    Script("tap " + kNext + "\ntap " + SodaButton("Club"));
    Wait(3.05f);
    EXPECT_NEAR(Fizz()->sizeDelta().y, 46.f, 0.5f);
    Script("tap " + SodaButton("None"));
    EXPECT_TRUE(Active(kNext)) << "going on without a soda is allowed";
    Wait(3.05f);
    EXPECT_EQ(C().shownSoda(), nullptr);
    EXPECT_NEAR(Fizz()->sizeDelta().y, 30.f, 0.5f);
    EXPECT_NEAR(Fizz()->localPosition().y, 0.f, 0.5f);
    EXPECT_EQ(C().shownGlass()->bubblePos->childCount(), 0u);
}

TEST_F(CreatorRoad, TheBackButtonAsksFirstAndStayingKeepsTheDrink) {
    OpenCreator();
    Script("tap " + GlassButton("Rocks") + "\nwait 0.6\ntap " + kBack + "\nwait 0.6");
    const float shown = At(kAlertBack)->transform()->localPosition().y;
    EXPECT_NEAR(shown, 0.f, 0.5f) << "the question springs up";
    Script("tap " + kAlertBack + "/Stay\nwait 0.5");
    EXPECT_LT(At(kAlertBack)->transform()->localPosition().y, -1400.f) << "and goes away again";
    EXPECT_EQ(C().drinkData().glassName, "GlassRocks");
    EXPECT_EQ(C().currentStage, Stage::SelectGlass);
    Script("tap " + kBack + "\nwait 0.6\ntap " + kAlertBack + "/Leave");
    ASSERT_TRUE(RunUntil([] { return game::Controller::Instance.get() != nullptr; }, 1.f)) << "back to the drinks";
    EXPECT_EQ(engine::SaveStore::GetInt(game::NSaveManager::CountKey()), 0) << "nothing is kept";
    Wait(0.3f);
    EXPECT_FALSE(game::Fizz::isRefilling) << "and nothing pours";
}

}  // namespace
}  // namespace fizztest::creator
