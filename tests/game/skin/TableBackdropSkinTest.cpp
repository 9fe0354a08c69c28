// The table view's backdrop in the shipped drink scene wears the skin too: the hue turned on the
// settings slider recolours the backdrop behind the table exactly as it recolours the drink view's,
// and a hue changed while the table is shown reaches it at once.

#include <algorithm>
#include <vector>

#include "colormatrix/ColorMatrix.h"
#include "engine/ui/Slider.h"
#include "tests/game/skin/SkinWorld.h"

namespace fizztest::skin {
namespace {

const std::string kTableBtn = "/Canvas/Main/BeachTableBtn";
const std::string kTableBack = "/Lanscape/Back";

// A colour through a matrix as the shader applies it (a row vector: the linear rows, then row 3).
Rgb Through(const CM::Mat4x4& m, Rgb c) {
    const float in[3] = {float(c.r) / 255.f, float(c.g) / 255.f, float(c.b) / 255.f};
    auto channel = [&](int j) {
        const float v = in[0] * m.Get(0, j) + in[1] * m.Get(1, j) + in[2] * m.Get(2, j) + m.Get(3, j);
        return int(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    return {channel(0), channel(1), channel(2)};
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.r << " " << actual.g << " " << actual.b << ", expected "
                                         << expected.r << " " << expected.g << " " << expected.b;
}

class TableBackdropSkin : public SkinWorld {
  protected:
    CM::ColorMatrix* Skin() { return At("/Background")->GetComponent<CM::ColorMatrix>(); }
    CM::ColorMatrix* TableBackdrop() { return At("/Lanscape/BG")->GetComponent<CM::ColorMatrix>(); }
    // The skin's one matrix (every range-less element folds into it).
    CM::Mat4x4 SkinMatrix() {
        EXPECT_EQ(Skin()->Matrices().size(), 1u);
        return Skin()->Matrices().empty() ? CM::Mat4x4() : Skin()->Matrices()[0];
    }
    // Backdrop points of the table view (landscape): the sky over the table on both sides of the
    // middle and the sea at the left edge.
    static std::vector<engine::Vector2> TablePoints(const engine::RgbImage& img) {
        const float w = float(img.width), h = float(img.height);
        return {{0.88f * w, 0.66f * h}, {0.3f * w, 0.7f * h}, {0.02f * w, 0.36f * h}};
    }
    // Backdrop points of the drink view: sky right of the glass, sea, sand.
    static std::vector<engine::Vector2> DrinkPoints() { return {{480, 710}, {500, 400}, {270, 40}}; }

    // Each point of `after` is its colour in `before` through `m`.
    static void ExpectTurned(const engine::RgbImage& before, const engine::RgbImage& after,
                             const std::vector<engine::Vector2>& points, const CM::Mat4x4& m) {
        for (const engine::Vector2& p : points) {
            SCOPED_TRACE(::testing::Message() << "at " << p.x << "," << p.y);
            const Rgb a = Px(before, p);
            ASSERT_GT(Saturation(a), 0.15f) << "not a coloured backdrop point";
            EXPECT_TRUE(Near(Px(after, p), Through(m, a), 4));
            EXPECT_GT(Diff(a, Px(after, p)), 60) << "the colour changed";
        }
    }
};

TEST_F(TableBackdropSkin, TheHueTurnsTheTablesBackdropAsItTurnsTheDrinkViews) {
    Load(true);
    Script("wait 0.5");
    const engine::RgbImage drinkBefore = Shot("drink-hue0");
    Script("tap " + kTableBtn + "\nwait 0.3");
    ASSERT_TRUE(Active("/Lanscape"));
    const engine::RgbImage tableBefore = Shot("table-hue0");
    Script("tap " + kTableBack + "\nwait 0.3");

    // A third of the knob's travel (592 reference px between the track's rounded ends).
    Script("tap " + kSettingsBtn + "\nwait 0.5\ndrag " + kKnob + " 197 0\nwait 0.1\ntap " + kSettingsClose +
           "\nwait 0.5");
    EXPECT_NEAR(At(kSlider)->GetComponent<engine::Slider>()->value(), 120.f, 3.f);
    const CM::Mat4x4 turned = SkinMatrix();
    const engine::RgbImage drinkAfter = Shot("drink-hue120");
    ExpectTurned(drinkBefore, drinkAfter, DrinkPoints(), turned);

    Script("tap " + kTableBtn + "\nwait 0.3");
    ExpectTurned(tableBefore, Shot("table-hue120"), TablePoints(tableBefore), turned);
    EXPECT_EQ(TableBackdrop()->Matrices(), std::vector<CM::Mat4x4>{turned})
        << "the drink view's matrix, unchanged";

    // The hue changed while the table is shown (the slider is hidden then; a script can): the
    // table's backdrop follows with the skin's next recomputation.
    Script("call /Background SkinUI ValueChangeCheck 240\nwait 0.1");
    const CM::Mat4x4 again = SkinMatrix();
    ASSERT_NE(again, turned);
    ExpectTurned(tableBefore, Shot("table-hue240"), TablePoints(tableBefore), again);
}

}  // namespace
}  // namespace fizztest::skin
