// The colour-matrix plugins: theme cross-fade and conditions, keyframes, colour to colour, the
// animation bridge; and the colour helpers they use.

#include <gtest/gtest.h>

#include "colormatrix/ColorMatrixAnimationPlugin.h"
#include "colormatrix/ColorMatrixColorToColorPlugin.h"
#include "colormatrix/ColorMatrixReelAnimationPlugin.h"
#include "colormatrix/ColorMatrixThemeConditionPlugin.h"
#include "colormatrix/ColorMatrixThemePlugin.h"
#include "colormatrix/ColorMatrixTweens.h"
#include "engine/anim/InstallAnim.h"
#include "engine/anim/Tweens.h"
#include "tests/colormatrix/CmTestSupport.h"

namespace {

using CM::ColorMatrix;
using CM::ColorMatrixData;
using CM::ColorMatrixElement;
using CM::Mat4x4;
using cmtest::Affine;
using cmtest::CmWorld;
using engine::SceneObject;

class Plugins : public CmWorld {
  protected:
    // Three elements (indices 0, 1, 2) with distinct lightness, a theme plugin, then the component.
    ColorMatrix* ThemedObject(const std::string& name, SceneObject* parent,
                              CM::ColorMatrixThemePlugin** theme) {
        // Element i is labelled "T" plus its index and lightens by 0.1 · (i + 1), so the merged
        // offset shows which themes took part: 0.1 is the first alone, 0.3 the third alone.
        SceneObject* o = SceneObject::Create(name, parent);
        for (int i = 0; i < 3; ++i)
            AddElement(o, i, "T" + std::to_string(i),
                       [i](ColorMatrixData& d) { d.Lightness = 0.1f * float(i + 1); });
        *theme = o->AddComponent<CM::ColorMatrixThemePlugin>();
        (*theme)->Theme1 = 0;
        (*theme)->Theme2 = 1;
        return o->AddComponent<ColorMatrix>();
    }
    static float Ratio(ColorMatrix* cm, int index) {
        for (auto* e : cm->sceneObject()->GetComponents<ColorMatrixElement>())
            if (e->Index() == index) return e->LocalRatio;
        // The tests expect no negative weight, so a search that finds no element with this Index
        // makes the caller's check fail.
        return -1;
    }
};

TEST_F(Plugins, ThemeCrossFadeWeights) {
    CM::ColorMatrixThemePlugin* theme = nullptr;
    ColorMatrix* cm = ThemedObject("A", nullptr, &theme);
    Frames(1);  // Init: only Theme1 shows
    EXPECT_EQ(Ratio(cm, 0), 1);
    EXPECT_EQ(Ratio(cm, 1), 0);
    EXPECT_EQ(Ratio(cm, 2), 0);

    // Position is the weight of Theme2, and Theme1 gets the rest. The merged offset is then 0.075
    // + 0.05 = 0.125, while element 2, in neither slot, stays at 0.
    theme->Position = 0.25f;
    Frames(2);  // the plugin sees the change, the component recomputes
    EXPECT_FLOAT_EQ(Ratio(cm, 0), 0.75f);
    EXPECT_FLOAT_EQ(Ratio(cm, 1), 0.25f);
    EXPECT_EQ(Ratio(cm, 2), 0);
    // Each theme is blended toward identity by its weight before the merge.
    EXPECT_NEAR(cm->Matrices()[0].Get(3, 0), 0.75f * 0.1f + 0.25f * 0.2f, 1e-6);

    EXPECT_FLOAT_EQ(theme->GetThemeValue(0), 0.75f);
    EXPECT_FLOAT_EQ(theme->GetThemeValue(1), 0.25f);
    EXPECT_EQ(theme->GetThemeValue(2), 0);
    // Sums the weights of the listed themes and counts a repeated one again: 0.75 + 0.25 + 0 +
    // 0.25. The sum is not capped at 1.
    EXPECT_FLOAT_EQ(theme->GetActualValue({0, 1, 2, 1}), 1.25f);
    const auto infos = theme->getInfos();
    EXPECT_EQ(infos.Theme1, 0);
    EXPECT_FLOAT_EQ(infos.Weight1, 0.75f);

    // The plugin has left weights of 0.75, 0.25 and 0 on the elements. Its removal must take them
    // back, or element 2 would stay hidden.
    engine::Object::Destroy(theme);
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Ratio(cm, i), 1) << "every element shows again";
}

TEST_F(Plugins, SetThemeFillsTheSlotsInTurn) {
    CM::ColorMatrixThemePlugin* theme = nullptr;
    ThemedObject("A", nullptr, &theme);
    Frames(1);
    // The new theme goes into the slot that is not showing, Theme2 at Position 0, and Position is
    // left alone, so the picture does not jump. AbsPosition counts toward the theme just set,
    // whichever slot holds it.
    theme->SetTheme(2);
    EXPECT_EQ(theme->Position, 0);
    EXPECT_EQ(theme->Theme2, 2);
    EXPECT_EQ(theme->AbsPosition(), 0);
    theme->SetAbsPosition(1);
    EXPECT_EQ(theme->Position, 1) << "fully on the theme just set";
    // Now Theme1 is the hidden slot and the direction flips: at Position 1, AbsPosition is 1 - 1 =
    // 0, and a fade to T0 runs Position back down.
    theme->SetTheme(std::string("T0"));
    EXPECT_EQ(theme->Position, 1);
    EXPECT_EQ(theme->Theme1, 0);
    EXPECT_EQ(theme->AbsPosition(), 0);
    // An unknown name must not pass the turn to the other slot either; AbsPosition would then read
    // 1.
    theme->SetTheme(std::string("missing"));  // nothing to set: nothing changes
    EXPECT_EQ(theme->Theme1, 0);
    EXPECT_EQ(theme->AbsPosition(), 0);
}

TEST_F(Plugins, TweensPerformTheThemeTransition) {
    engine::InstallAnim();
    CM::ColorMatrixThemePlugin* theme = nullptr;
    ColorMatrix* cm = ThemedObject("A", nullptr, &theme);
    Frames(1);
    theme->SetTheme(2);
    // Half a second is 30 frames here, and linear easing makes half the time half the weight. One
    // frame moves a weight by about 0.033, which the tolerance of 0.05 covers.
    CM::FadeToTheme(theme, 0.5f).SetEase(engine::Ease::Linear);
    Frames(15);  // a quarter of a second: halfway
    EXPECT_NEAR(Ratio(cm, 2), 0.5f, 0.05f);
    EXPECT_NEAR(Ratio(cm, 0), 0.5f, 0.05f);
    Frames(30);
    EXPECT_EQ(Ratio(cm, 2), 1);
    EXPECT_EQ(Ratio(cm, 0), 0);
    EXPECT_NEAR(cm->Matrices()[0].Get(3, 0), 0.3f, 1e-6) << "the new theme alone";

    // The reel's positions, driven the same way, switch their animation on.
    SceneObject* o = SceneObject::Create("Reel");
    auto* a = o->AddComponent<CM::ColorMatrixAnimationPlugin>();
    auto* reel = o->AddComponent<CM::ColorMatrixReelAnimationPlugin>();
    // The first component of the vector is the position of animation 0. The test raises no flag
    // itself: the tween sets AnimationIsActive0, and the reel passes flag and position on to the
    // plugin. Twenty frames are a third of a second, past the tween's 0.2.
    engine::Tweens::Custom(reel, CM::ReelPositionAccessor(0), engine::Vector4(0.8f, 0, 0, 0), 0.2f);
    Frames(20);
    EXPECT_TRUE(reel->AnimationIsActive0);
    EXPECT_TRUE(a->IsActive);
    EXPECT_FLOAT_EQ(a->Position, 0.8f);
}

TEST_F(Plugins, ThemeConditionFollowsTheParentTheme) {
    CM::ColorMatrixThemePlugin* theme = nullptr;
    ColorMatrix* parent = ThemedObject("P", nullptr, &theme);
    // A plain object between them: the condition finds the themed ancestor.
    SceneObject* between = SceneObject::Create("Between", parent->sceneObject());
    SceneObject* o = SceneObject::Create("C", between);
    AddElement(o, 0);
    ColorMatrixElement* target = AddElement(o, 1);
    auto* condition = o->AddComponent<CM::ColorMatrixThemeConditionPlugin>();
    // The child's element with Index 1 is the target. Its ratio becomes the sum of the parent's
    // weights for the themes listed as active conditions: 0.25 for {1}, and 0.75 + 0.25 = 1 for
    // {0, 1}.
    condition->SetSelectedMatrix(1);
    condition->SetActiveConditions({1});
    auto* child = o->AddComponent<ColorMatrix>();
    EXPECT_EQ(child->Parent(), parent);
    theme->Position = 0.25f;
    Frames(3);
    EXPECT_FLOAT_EQ(target->LocalRatio, 0.25f);
    condition->SetActiveConditions({0, 1});
    child->UpdateMatrixImmediately();
    EXPECT_FLOAT_EQ(target->LocalRatio, 1);

    // Without a themed parent the target is never changed.
    SceneObject* lone = SceneObject::Create("Lone");
    ColorMatrixElement* loneTarget = AddElement(lone, 0);
    auto* loneCondition = lone->AddComponent<CM::ColorMatrixThemeConditionPlugin>();
    loneCondition->SetSelectedMatrix(0);
    loneCondition->SetActiveConditions({0});
    lone->AddComponent<ColorMatrix>();
    // Neither 0 nor 1, the weights an absent or a full theme would have, so a write by the
    // condition would show.
    loneTarget->LocalRatio = 0.5f;
    Frames(2);
    EXPECT_EQ(loneTarget->LocalRatio, 0.5f);
}

class Keyframes : public CmWorld {
  protected:
    // Keys at `times`, key i lightening by 0.1·(i + 1), on a fresh animation plugin.
    CM::ColorMatrixAnimationPlugin* Animation(std::vector<float> times) {
        auto* a = SceneObject::Create("A")->AddComponent<CM::ColorMatrixAnimationPlugin>();
        for (size_t i = 0; i < times.size(); ++i) {
            CM::ColorMatrixAnimationPlugin::AnimationKey k;
            k.Time = times[i];
            k.Data = std::make_shared<ColorMatrixData>();
            k.Data->Lightness = 0.1f * float(i + 1);
            a->AnimationKeyList.push_back(k);
        }
        return a;
    }
};

TEST_F(Keyframes, WeightsOfTheKeysAroundTheTime) {
    // Lightness adds up, so the offset tells the weights: weight_i · 0.1 · (i + 1).
    struct Case {
        std::vector<float> times;
        float time;
        // Weights follow the distance between the two keys around the time, on a cycle of length
        // 1. With keys at 0.2 and 0.6, time 0.1 counts as 1.1 between 0.6 and 1.2: 0.5 of the 0.6
        // has passed, so the first key has 5/6 and the last 1/6. Unequal weights also show a
        // mix-up of the two keys, which halves would hide.
        std::vector<float> weights;
    } cases[] = {
        {{0, 0.5f}, 0.25f, {0.5f, 0.5f}},
        {{0, 0.5f}, 0.75f, {0.5f, 0.5f}},          // after the last key, toward the first a cycle later
        {{0, 0.5f}, 0.5f, {0, 1}},                 // at the last key
        {{0, 0.5f}, 0, {1, 0}},                    // at the first key
        {{0.2f, 0.6f}, 0.1f, {5.f / 6, 1.f / 6}},  // before the first key: cyclic between last and first
        {{0.2f, 0.6f}, 0.9f, {0.5f, 0.5f}},
        {{0, 0.25f, 0.5f}, 0.375f, {0, 0.5f, 0.5f}},
        {{0, 0.5f}, 1.25f, {0.5f, 0.5f}},  // positions wrap onto the cycle
    };
    for (const Case& c : cases) {
        CM::ColorMatrixAnimationPlugin* a = Animation(c.times);
        const Mat4x4 m(a->GenerateMatrix(c.time));
        float expected = 0;
        for (size_t i = 0; i < c.weights.size(); ++i) expected += c.weights[i] * 0.1f * float(i + 1);
        EXPECT_NEAR(m.Get(3, 0), expected, 1e-6) << "time " << c.time;
        EXPECT_EQ(m.Column(3), (std::array<float, 4>{0, 0, 0, 0}));
    }
}

TEST_F(Keyframes, FewerThanTwoKeysGiveTheIdentity) {
    EXPECT_TRUE(Mat4x4(Animation({})->GenerateMatrix(0.5f)).Equals(Mat4x4()));
    CM::ColorMatrixAnimationPlugin* one = Animation({0.3f});
    // FromEntries keeps column 3, so this also asks for a range of zeros. A lone key is not
    // applied even at its own time.
    EXPECT_TRUE(Mat4x4::FromEntries(one->GenerateMatrix(0.3f)).Equals(Mat4x4()));
    // A key without values contributes the identity.
    CM::ColorMatrixAnimationPlugin* a = Animation({0, 0.5f});
    // The empty key still takes its half of the weight: 0.5 · 0.1 + 0.5 · 0 = 0.05, not the full
    // 0.1 of the other key.
    a->AnimationKeyList[1].Data.reset();
    EXPECT_NEAR(Mat4x4(a->GenerateMatrix(0.25f)).Get(3, 0), 0.05f, 1e-6);
}

TEST_F(Keyframes, ActiveAnimationMergesIntoTheRangeLessEntry) {
    CM::ColorMatrixAnimationPlugin* a = Animation({0, 0.5f});
    SceneObject* o = a->sceneObject();
    AddElement(o, 0, "", [](ColorMatrixData& d) { d.Range = {1, 0, 0, 0.5f}; });
    AddElement(o, 1, "", [](ColorMatrixData& d) { d.Lightness = 0.5f; });
    auto* cm = o->AddComponent<ColorMatrix>();
    Frames(1);
    EXPECT_FLOAT_EQ(cm->Matrices()[1].Get(3, 0), 0.5f) << "inactive: no contribution";
    // Halfway between the keys the animation gives 0.5 · 0.1 + 0.5 · 0.2 = 0.15. It is added to
    // the entry without a range, and the number of entries stays at 2.
    a->IsActive = true;
    a->Position = 0.25f;
    Frames(2);
    ASSERT_EQ(cm->Matrices().size(), 2u);
    EXPECT_NEAR(cm->Matrices()[1].Get(3, 0), 0.5f + 0.15f, 1e-6);
    EXPECT_EQ(cm->Matrices()[0].Get(3, 0), 0) << "the ranged entry is left alone";
}

TEST_F(Plugins, ColorToColorTurnsRedIntoGreen) {
    SceneObject* o = SceneObject::Create("A");
    AddElement(o, 0, "", [](ColorMatrixData& d) { d.Range = {0, 0, 1, 0.5f}; });
    auto* p = o->AddComponent<CM::ColorMatrixColorToColorPlugin>();
    p->Origin = engine::Color::Red();
    p->Destination = engine::Color::Green();
    EXPECT_NEAR(p->ActualRotation(), 120, 1e-4);
    // Builds TransformMatrix from the current colours and flags, so it is called again below once
    // they have changed.
    p->UpdateRotation();
    const auto green = cmtest::Apply(p->TransformMatrix(), {1, 0, 0});
    EXPECT_NEAR(green[0], 0, 1e-5);
    EXPECT_NEAR(green[1], 1, 1e-5);
    EXPECT_NEAR(green[2], 0, 1e-5);

    auto* cm = o->AddComponent<ColorMatrix>();
    Frames(1);
    // The sole element has a range, so the recolouring gets an entry of its own and is not mixed
    // into the ranged one.
    ASSERT_EQ(cm->Matrices().size(), 2u) << "no range-less entry yet: one is appended";
    const auto out = cmtest::Apply(cm->Matrices()[1], {1, 0, 0});
    EXPECT_NEAR(out[1], 1, 1e-5);

    // With saturation and lightness: the destination's own saturation, the brightness difference.
    p->Destination = {0.5f, 0.25f, 0, 1};
    p->Saturation = true;
    p->Lightness = true;
    // The destination's smallest channel is 0, so its saturation is full. Brightness goes by the
    // largest channel: 0.5 against red's 1 gives -0.5.
    EXPECT_FLOAT_EQ(p->ActualSaturation(), 1);
    EXPECT_FLOAT_EQ(p->ActualBrightness(), -0.5f);
    p->UpdateRotation();
    Mat4x4 expected;
    // The order counts: rotate, saturate, lighten. Repeating the same calls gives the same
    // rounding, so the match can be exact.
    expected.HueRotate(p->ActualRotation(), true);
    expected.Saturate(1);
    expected.Lighten(-0.5f);
    EXPECT_TRUE(p->TransformMatrix().Equals(expected));
}

TEST_F(Plugins, ReelDrivesAtMostItsAnimations) {
    SceneObject* o = SceneObject::Create("A");
    std::vector<CM::ColorMatrixAnimationPlugin*> animations;
    // Added out of order, so the vector holds the plugins with Index 2, 0 and 1: animations[1] is
    // the reel's first and animations[0] its third.
    for (int i : {2, 0, 1}) {
        auto* a = o->AddComponent<CM::ColorMatrixAnimationPlugin>();
        a->SetIndex(i);
        animations.push_back(a);
    }
    auto* reel = o->AddComponent<CM::ColorMatrixReelAnimationPlugin>();
    ASSERT_EQ(reel->Animations().size(), 3u);
    EXPECT_EQ(reel->Animations()[0].get(), animations[1]) << "sorted by Index";
    reel->AnimationIsActive0 = true;
    reel->AnimationPosition0 = 0.4f;
    reel->AnimationIsActive2 = true;
    reel->AnimationPosition2 = 0.7f;
    reel->AnimationIsActive4 = true;  // no fifth animation: no effect
    animations[2]->IsActive = true;   // Index 1: its flag is down, it is left as it is
    animations[2]->Position = 0.1f;
    Frames(1);
    EXPECT_TRUE(animations[1]->IsActive);
    EXPECT_FLOAT_EQ(animations[1]->Position, 0.4f);
    EXPECT_TRUE(animations[0]->IsActive);
    EXPECT_FLOAT_EQ(animations[0]->Position, 0.7f);
    EXPECT_TRUE(animations[2]->IsActive);
    EXPECT_FLOAT_EQ(animations[2]->Position, 0.1f);
}

}  // namespace
