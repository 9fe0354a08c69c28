// Drinks made in the shipped creator, found again after the game was closed and started again:
// newest first at the front of the carousel, before the built-in drinks, each in its own glass with
// its name; every glass, juice, soda and decoration the creator offers rebuilds from the store by name.

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/custom/Decoration.h"
#include "game/custom/DrinkData.h"
#include "game/custom/Juice.h"
#include "game/custom/NSaveManager.h"
#include "game/custom/Soda.h"
#include "game/drink/Controller.h"
#include "game/drink/Fizz.h"
#include "game/drink/Glass.h"
#include "game/table/NDragObject.h"
#include "tests/game/creator/CreatorWorld.h"

namespace fizztest::creator {
namespace {

using engine::SceneObject;

class SavedDrinks : public CreatorWorld {
  protected:
    static game::Controller& Drinks() { return *game::Controller::Instance.get(); }
    /// The drink view's glasses in sight: in place and drawn.
    std::vector<std::string> ShownViewGlasses() {
        std::vector<std::string> shown;
        SceneObject* glasses = At("/DrinkView/Fizzs/Glasses");
        for (size_t i = 0; glasses && i < glasses->childCount(); ++i) {
            SceneObject* g = glasses->GetChild(i);
            const auto* front = g->FindByPath("Front")->GetComponent<engine::SpriteRenderer>();
            if (std::abs(g->transform()->localPosition().y) < 1e-3f && front->color.a > 0.99f)
                shown.push_back(g->name());
        }
        return shown;
    }
    static std::string NameOn(SceneObject* entry) {
        game::Glass* g = entry->GetComponent<game::Glass>();
        return g && g->textBoard ? g->textBoard->text() : std::string("(no name plate)");
    }
};

TEST_F(SavedDrinks, ThreeDrinksMadeOneAfterAnotherStandNewestFirstBeforeTheBuiltInOnes) {
    OpenCreator();
    MakeDrink("A", "Highball", 0, "Tonic");
    Restart();
    MakeDrink("B", "Rocks", 1, "None");
    Restart();
    MakeDrink("C", "Mug", 2, "Ginger", {"Umbrella"});
    Restart();
    Script("scene GameScene");

    auto& all = Drinks().allGlass;
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(NameOn(all[0].get()), "C");
    EXPECT_EQ(NameOn(all[1].get()), "B");
    EXPECT_EQ(NameOn(all[2].get()), "A");
    EXPECT_EQ(all[0]->name(), "GlassMug");
    EXPECT_EQ(all[2]->name(), "GlassHighball");
    EXPECT_EQ(all[3]->name(), "Glass_beer") << "the built-in drinks follow";
    // The carousel's content draws them in that order too.
    SceneObject* content = At(kCarousel);
    EXPECT_EQ(content->GetChild(0), all[0].get());
    ASSERT_EQ(Drinks().createGlasses.size(), 3u);
    EXPECT_EQ(NameOn(Drinks().createGlasses[0]->sceneObject()), "A") << "oldest first";
    EXPECT_EQ(NameOn(Drinks().createGlasses[2]->sceneObject()), "C");
    EXPECT_FALSE(LogHas("Saved drinks: skipping"));

    // Tapping the one in view pours it, its own juice and bubbles.
    Script("tap " + kCarousel + "/GlassMug\nwait 0.2");
    EXPECT_EQ(Drinks().juice->sprite->name(), "juice_pineapple");
}

// A drink made in the creator is poured into the drink view's glass nearest its own, whichever glass
// the drink before it left showing: when the creator hands it over, and from the carousel after the
// game was started again.
TEST_F(SavedDrinks, EachGlassOfTheCreatorPoursIntoItsOwnGlassOfTheDrinkView) {
    struct Case {
        const char* glass;
        const char* view;
    };
    const Case cases[] = {{"Highball", "Glass_cola"}, {"Rocks", "Glass_orange"}, {"Jar", "Glass_lemonade"},
                          {"Mug", "Glass_coffee"},    {"Tiki", "Glass_cola"},    {"Can", "Glass_beer"}};
    using Names = std::vector<std::string>;
    OpenCreator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glass);
        MakeDrink(std::string("In a ") + c.glass, c.glass);
        Script("tap " + kPlay);
        ASSERT_TRUE(RunUntil([] { return game::Fizz::isRefilling; }, 2.f)) << "the new drink never poured";
        Wait(0.5f);
        EXPECT_EQ(ShownViewGlasses(), Names{c.view}) << "handed over by the creator";

        Restart();
        Script("scene GameScene");
        // A built-in drink in the red wine glass first, and back to the carousel.
        Script("call " + kCarousel + "/Glass_wine/Juice Button Click\nwait 0.5");
        ASSERT_EQ(ShownViewGlasses(), Names{"Glass_wine"});
        Script("tap /Canvas/Main/Drinks/BackBtn/Back\nwait 0.5\ncall /GameController NReview Hide");
        Script("tap " + kCarousel + "/Glass" + c.glass + "\nwait 0.5");
        EXPECT_TRUE(game::Fizz::isRefilling) << "the tap poured it";
        EXPECT_EQ(ShownViewGlasses(), Names{c.view}) << "tapped in the carousel after a restart";
        Restart();
    }
    EXPECT_FALSE(LogHas("ViewGlasses:"));
}

// Every glass, juice, soda and decoration offered is stored by its own name and found again by it.
TEST_F(SavedDrinks, EveryItemTheCreatorOffersRebuildsFromTheStore) {
    OpenCreator();
    auto& c = C();
    std::vector<std::string> glasses, sodas, decorations, juices;
    SceneObject* main = At(kMain);
    main->ForEachInTree([&](SceneObject* o) {
        if (auto* s = o->GetComponent<game::Soda>()) sodas.push_back(s->template_->name());
        if (auto* d = o->GetComponent<game::Decoration>())
            decorations.push_back(d->decorationTemplate->name());
    });
    for (SceneObject* b : JuiceButtons())
        juices.push_back(b->GetComponent<game::Juice>()->sprite->sprite->name());
    for (SceneObject* o : {At(GlassButton("Highball"))->parent()}) {
        for (size_t i = 0; i < o->childCount(); ++i) {
            const auto& calls = o->GetChild(i)->GetComponent<engine::Button>()->onClick.persistent;
            ASSERT_EQ(calls.size(), 1u);
            glasses.push_back(dynamic_cast<SceneObject*>(calls[0].argument.object.get())->name());
        }
    }
    EXPECT_GE(glasses.size(), 6u);
    EXPECT_GE(juices.size(), 8u);
    EXPECT_GE(sodas.size(), 5u);
    EXPECT_GE(decorations.size(), 10u);
    EXPECT_EQ(c.juiceSprites.size(), juices.size()) << "one button per juice";

    // One drink per glass, the juices, sodas and decorations spread over them.
    const size_t n = std::max({glasses.size(), juices.size(), sodas.size()});
    for (size_t i = 0; i < n; ++i) {
        game::DrinkData d;
        d.glassName = glasses[i % glasses.size()];
        d.juiceName = juices[i % juices.size()];
        d.sodaName = sodas[i % sodas.size()];
        d.fizzSize = 60;
        d.fizzY = 20;
        d.drinkName = "drink " + std::to_string(i);
        for (size_t k = i; k < decorations.size(); k += n) {
            d.decorationDatas.push_back({decorations[k], {float(k), 40.f, 0.f}, {0.f, 0.f, 10.f}});
        }
        ASSERT_TRUE(game::NSaveManager::SaveGlass(d));
    }
    Restart();
    Script("scene GameScene");
    EXPECT_FALSE(LogHas("Saved drinks: skipping")) << "every name resolves";
    ASSERT_EQ(Drinks().createGlasses.size(), n);
    size_t placed = 0;
    for (size_t i = 0; i < n; ++i) {
        game::Glass* g = Drinks().createGlasses[i].get();
        SCOPED_TRACE(g->sceneObject()->name());
        EXPECT_EQ(g->sceneObject()->name(), glasses[i % glasses.size()]);
        EXPECT_EQ(g->juice->sprite->name(), juices[i % juices.size()]);
        EXPECT_EQ(g->textBoard->text(), "drink " + std::to_string(i));
        ASSERT_EQ(g->bubblePos->childCount(), 1u);
        EXPECT_NE(g->bubblePos->GetChild(0)->GetComponent<engine::ParticleSystem>(), nullptr);
        for (size_t k = 0; k < g->parenDecoration->childCount(); ++k) {
            SceneObject* deco = g->parenDecoration->GetChild(k);
            ASSERT_NE(deco->GetComponent<game::NDragObject>(), nullptr);
            EXPECT_FALSE(deco->GetComponent<game::NDragObject>()->isEnable);
            ++placed;
        }
    }
    EXPECT_EQ(placed, decorations.size());
}

}  // namespace
}  // namespace fizztest::creator
