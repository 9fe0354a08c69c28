// The settings panel's colour slider in the shipped drink scene: dragged, it turns the backdrop's hue
// (and only the backdrop's: the drink and the buttons keep their colours); the hue is kept in
// <data>/Data/PlayerSkin as compact JSON and is back after a restart; a damaged file gives hue 0.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "colormatrix/ColorMatrix.h"
#include "common/Storage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/game/skin/SkinWorld.h"

namespace fizztest::skin {
namespace {

namespace fs = std::filesystem;

class SkinSlider : public SkinWorld {
  protected:
    engine::Slider* SliderAt() { return At(kSlider)->GetComponent<engine::Slider>(); }
    CM::ColorMatrix* Backdrop() { return At("/Background")->GetComponent<CM::ColorMatrix>(); }
    float SkinHue() {
        auto api = Backdrop()->Matrix("Skin", false);
        EXPECT_TRUE(api.has_value()) << "the backdrop has no element named Skin";
        return api ? api->HueRotation() : -1.f;
    }
    fs::path SkinFile() const { return dataDir() / "Data" / "PlayerSkin"; }
    // The file once the writes asked for so far are done (they are made on the storage's thread).
    std::string SkinFileText() const {
        common::Storage::Flush();
        std::ifstream in(SkinFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void OpenSettings() { Script("tap " + kSettingsBtn + "\nwait 0.5"); }
    void CloseSettings() { Script("tap " + kSettingsClose + "\nwait 0.5"); }
};

// Pure red through the backdrop's first matrix (a row vector: the linear rows, then row 3 added).
Rgb RedThrough(const CM::ColorMatrix& cm) {
    const CM::Mat4x4& m = cm.Matrices().at(0);
    auto channel = [&](int j) { return int(std::clamp(m.Get(0, j) + m.Get(3, j), 0.f, 1.f) * 255.f + 0.5f); };
    return {channel(0), channel(1), channel(2)};
}

bool Amber(Rgb c) {
    return c.r > 190 && c.r - c.b > 110 && c.g > 110;
}

TEST_F(SkinSlider, DraggingTheKnobTurnsTheBackdropsHueLiveAndLeavesTheDrinkAndTheButtons) {
    Load(true);
    Script("wait 0.5");
    // Sky right of the glass, sea, sand: backdrop only, away from the glass's pool of light.
    const engine::Vector2 backdrop[] = {{480, 710}, {500, 400}, {270, 40}};
    const engine::Vector2 lager = Centre(scene::GlassPath("beer")) + engine::Vector2(0, -40);
    const engine::Vector2 settingsDisc = Centre(kSettingsBtn) + engine::Vector2(0, 26);
    const engine::RgbImage before = Shot("hue0");

    OpenSettings();
    // A quarter of the knob's travel (592 reference px between the track's rounded ends).
    Script("drag " + kKnob + " 148 0");
    EXPECT_NEAR(SliderAt()->value(), 90.f, 2.f);
    EXPECT_FLOAT_EQ(SkinHue(), SliderAt()->value()) << "the slider writes the element's hue";
    // Live: the matrix is recomputed at once, and the sun light over the backdrop takes it over.
    Frames(1);
    const Rgb red = RedThrough(*Backdrop());
    EXPECT_NEAR(HueDelta(0.f, Hue(red)), 90.f, 30.f) << red.r << " " << red.g << " " << red.b;
    auto* sun = At("/Background/SunLight")->GetComponent<CM::ColorMatrix>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->Parent(), Backdrop());
    ASSERT_FALSE(sun->Matrices().empty());
    EXPECT_EQ(sun->Matrices()[0], Backdrop()->Matrices()[0]);

    CloseSettings();
    const engine::RgbImage after = Shot("hue90");
    for (const engine::Vector2& p : backdrop) {
        const Rgb a = Px(before, p), b = Px(after, p);
        ASSERT_GT(Saturation(a), 0.15f) << "not a coloured backdrop point: " << p.x << "," << p.y;
        EXPECT_NEAR(HueDelta(Hue(a), Hue(b)), 90.f, 35.f)
            << "at " << p.x << "," << p.y << ": " << a.r << " " << a.g << " " << a.b << " -> " << b.r << " "
            << b.g << " " << b.b;
    }
    const Rgb beer = Px(after, lager);
    EXPECT_TRUE(Amber(beer)) << "the lager keeps its colour: " << beer.r << " " << beer.g << " " << beer.b;
    EXPECT_LT(Diff(Px(before, settingsDisc), Px(after, settingsDisc)), 24) << "the buttons keep theirs";
}

TEST_F(SkinSlider, TheHueIsKeptAsCompactJsonAndIsBackAfterARestart) {
    Load();
    OpenSettings();
    Script("wait 1");
    EXPECT_FALSE(fs::exists(SkinFile())) << "nothing is written before the slider moves";
    Script("call " + kSlider + " Slider SetValue 90\nwait 0.6");
    EXPECT_EQ(SkinFileText(), R"({"Hue":90})");

    Restart();
    Frames(2);
    EXPECT_FLOAT_EQ(SliderAt()->value(), 90.f) << "the slider shows the stored hue";
    EXPECT_FLOAT_EQ(SkinHue(), 90.f);
    const Rgb red = RedThrough(*Backdrop());
    EXPECT_NEAR(HueDelta(0.f, Hue(red)), 90.f, 30.f) << "the backdrop is turned from the first frames on";
    // The knob stands a quarter along its track.
    auto* knob = dynamic_cast<engine::RectTransform*>(At(kKnob)->transform());
    ASSERT_NE(knob, nullptr);
    EXPECT_NEAR(knob->anchorMin().x, 0.25f, 1e-4f);
    Script("wait 0.6");
    EXPECT_EQ(SkinFileText(), R"({"Hue":90})");
}

TEST_F(SkinSlider, APlayerSkinThatIsNotJsonGivesHueZeroAndTheNextMoveReplacesIt) {
    fs::create_directories(SkinFile().parent_path());
    std::ofstream(SkinFile()) << "{\"Hue\": ninety";
    Load();
    Frames(2);
    EXPECT_FLOAT_EQ(SliderAt()->value(), 0.f);
    EXPECT_FLOAT_EQ(SkinHue(), 0.f);
    EXPECT_EQ(LogCount("PlayerSkin"), 1) << "one line about the damaged file";

    OpenSettings();
    Script("drag " + kKnob + " 74 0");
    CloseSettings();
    Script("wait 0.2");
    const float hue = SliderAt()->value();
    EXPECT_NEAR(hue, 45.f, 2.f);
    const std::string saved = SkinFileText();
    ASSERT_EQ(saved.rfind("{\"Hue\":", 0), 0u) << "the damaged file is replaced: " << saved;
    EXPECT_NEAR(std::stof(saved.substr(7)), hue, 1e-3f) << saved;
    EXPECT_EQ(LogCount("PlayerSkin"), 1);

    // And the game goes on: a drink pours.
    PourFull();
    EXPECT_TRUE(Active(scene::kDrinks));
}

}  // namespace
}  // namespace fizztest::skin
