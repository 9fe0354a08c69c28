// The menu button's layout, naming, label, price and currency icons.

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/input/VXButtonCore.h"
#include "framework/input/VXMenuButton.h"
#include "tests/framework/input/ButtonWorld.h"

using namespace engine;
using VX::VXMenuButton;

namespace fizztest {
namespace {

// Builds one menu button with its texts, icons, holder and core by hand, so a test only sets label
// and price fields, runs frames and reads back what the button made of them.
class MenuButton : public ButtonWorld {
  protected:
    void SetUp() override {
        ButtonWorld::SetUp();
        SceneObject* o = AddElement("Menu", {0, 0}, {100, 100});
        // Holder starts at 10 by 10 and the button at 100 by 100, unlike the 480 by 160 set below,
        // so a matching size in a test proves that the button applied sizeX and sizeY.
        SceneObject* holder = AddElement("Holder", {0, 0}, {10, 10}, o);
        SceneObject* body = SceneObject::Create("Body", o);
        body->UseTransform<RectTransform>();
        SceneObject* price = SceneObject::Create("Price", o);
        price->UseTransform<RectTransform>();
        SceneObject* sc = AddElement("SoftIcon", {0, 0}, {40, 40}, o);
        SceneObject* hc = AddElement("HardIcon", {0, 0}, {40, 40}, o);
        for (SceneObject* child : {holder, sc, hc}) child->SetActive(true);
        button = o->AddComponent<VXMenuButton>();
        core = o->AddComponent<VX::VXButtonCore>();
        button->bodyText = body->AddComponent<Text>();
        button->priceText = price->AddComponent<Text>();
        button->scIconGraphic = sc->GetComponent<Image>();
        button->hcIconGraphic = hc->GetComponent<Image>();
        // The cast is unchecked and relies on AddElement() having given the holder a
        // RectTransform.
        button->holder = static_cast<RectTransform*>(holder->transform());
        button->sizeX = 480;
        button->sizeY = 160;
        // The button is activated last, when its references and sizes are in place.
        o->SetActive(true);
    }
    VXMenuButton* button = nullptr;
    VX::VXButtonCore* core = nullptr;
};

TEST_F(MenuButton, PlayWithoutAPriceShowsTheLabelAloneAndNamesItsObject) {
    button->label = "Play";
    Frames(2);
    EXPECT_EQ(button->bodyText->text(), "PLAY");
    EXPECT_FALSE(button->priceText->enabled());
    EXPECT_FALSE(button->scIconGraphic->enabled());
    EXPECT_FALSE(button->hcIconGraphic->enabled());
    // The object's name keeps the label's own case, while the shown text is upper case.
    EXPECT_EQ(button->sceneObject()->name(), "B: Play");
    EXPECT_EQ(button->RectTransform()->rect().width, 480);
    EXPECT_EQ(button->RectTransform()->rect().height, 160);
    EXPECT_EQ(button->holder->rect().width, 480);
    EXPECT_EQ(button->bodyText->rectTransform()->rect().height, 160);
    EXPECT_EQ(button->bodyText->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(button->bodyText->rectTransform()->anchoredPosition(), Vector2(0, 1));
    EXPECT_EQ(button->ButtonCore(), core);
}

TEST_F(MenuButton, APriceShowsItsNumberAndTheIconOfItsCurrency) {
    struct Case {
        bool hard;
        bool softShown, hardShown;
    };
    // Both rounds use the same button, so the second also proves that the soft icon shown by the
    // first is switched off again.
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(c.hard);
        button->label = "Refill";
        button->hasPrice = true;
        button->isHardCurrency = c.hard;
        button->price = 250;
        // With a price and sideLabel set, the label is right-aligned and sits 20 units left of its
        // centred place, at (-20, 1) instead of (0, 1).
        button->sideLabel = true;
        Frames(1);
        EXPECT_EQ(button->priceText->text(), "250");
        EXPECT_TRUE(button->priceText->enabled());
        EXPECT_EQ(button->scIconGraphic->enabled(), c.softShown);
        EXPECT_EQ(button->hcIconGraphic->enabled(), c.hardShown);
        EXPECT_EQ(button->bodyText->text(), "REFILL");
        EXPECT_EQ(button->bodyText->alignment, TextAnchor::MiddleRight);
        EXPECT_EQ(button->bodyText->rectTransform()->anchoredPosition(), Vector2(-20, 1));
    }
}

}  // namespace
}  // namespace fizztest
