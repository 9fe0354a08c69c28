/*
 * Plays keyed clips on real scene objects and compares the written position, scale and alpha with
 * values worked out from the keys. Most tests load the pop-up from JSON, wake it under a canvas,
 * call Play and step whole frames of 1/60 s, so 15 frames make 0.25 s. The alpha tests build their
 * clip in code instead and vary the component that receives it. Play shows the first keys at once
 * on an enabled animator; after that, values change only as frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AlphaChannels.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using animtest::AnimTest;

namespace {

// A game's own component with an alpha.
struct FadeGroup : Component {
    // The GameType case registers this type with AlphaChannels, after which an alpha track can
    // write to this member.
    float alpha = 1.f;
    bool wantsFrameHooks() const override { return false; }
};

// A pop-up as a scene would author it: slides up, grows with an overshoot and fades in; shrinks and
// fades out; and a looping pulse.
constexpr const char* kPopup = R"({"name": "Popup", "transform": {"type": "RectTransform"}, "components": [
  {"type": "CanvasGroup"},
  {"type": "Animator", "fields": {"defaultState": "", "states": [
    {"name": "Show", "duration": 0.5,
     "position": [{"time": 0, "value": [0, -200, 0], "ease": "OutQuad"}, {"time": 0.5, "value": [0, 0, 0]}],
     "scale": [{"time": 0, "value": [0.5, 0.5, 1], "ease": "OutBack"}, {"time": 0.5, "value": [1, 1, 1]}],
     "alpha": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]},
    {"name": "Hide", "duration": 0.25,
     "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [0.5, 0.5, 1]}],
     "alpha": [{"time": 0, "value": 1}, {"time": 0.25, "value": 0}]},
    {"name": "Pulse", "duration": 1, "loop": true,
     "scale": [{"time": 0, "value": [1, 1, 1], "ease": "InOutSine"}, {"time": 0.5, "value": [1.2, 1.2, 1], "ease": "InOutSine"},
               {"time": 1, "value": [1, 1, 1]}]}
  ]}}]})";

// Adds the UI package to the fresh engine, since the pop-up uses a RectTransform and a
// CanvasGroup.
class AnimatorTest : public AnimTest {
  protected:
    void SetUp() override {
        AnimTest::SetUp();
        InstallUI();
    }

    /// The pop-up read from its data, under a canvas; `edit` may change the document first.
    SceneObject* LoadPopup(const std::string& text = kPopup) {
        SceneFileResult r = ReadTemplateDocument(text, "popup.json");
        EXPECT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
        // A fatal gtest assertion cannot be used in a function that returns a value, so a refused
        // document gives null and each caller asserts on it.
        if (!r.ok) return nullptr;
        SceneObject* canvas = SceneObject::Create("Canvas");
        // The root is moved into the canvas, which owns it from here on; popup is only a borrowed
        // pointer. It is woken once it has its parent.
        SceneObject* popup = canvas->AddChild(std::move(r.roots[0]));
        Engine::Wake(popup);
        return popup;
    }
};

TEST_F(AnimatorTest, PlaysShowThenHideWithTheValuesOfItsKeys) {
    SceneObject* popup = LoadPopup();
    ASSERT_TRUE(popup);
    auto* animator = popup->GetComponent<Animator>();
    auto* group = popup->GetComponent<CanvasGroup>();
    Transform* t = popup->transform();
    ASSERT_EQ(animator->states.size(), 3u);
    EXPECT_EQ(animator->states[0].scale[0].ease, Ease::OutBack);
    Frames(5);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));  // nothing plays until asked

    animator->Play("Show");  // the first frame shows at once
    EXPECT_EQ(t->localPosition(), Vector3(0, -200, 0));
    EXPECT_EQ(t->localScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(animator->currentState(), "Show");
    EXPECT_TRUE(animator->isPlaying());

    Frames(15);  // 0.25 s
    // The ease on a key shapes the stretch up to the next key. Halfway, OutQuad gives 0.75, so y
    // is -200 + 150 = -50.
    EXPECT_NEAR(t->localPosition().y, -200.f + 200.f * EaseValue(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(t->localScale().x, 0.5f + 0.5f * EaseValue(Ease::OutBack, 0.5f), 1e-3f);
    EXPECT_GT(t->localScale().x, 1.f);  // overshooting
    // The alpha track has its last key at 0.25 s and holds that value while the longer tracks go
    // on.
    EXPECT_NEAR(group->alpha, 1.f, 1e-3f);

    Frames(15);  // 0.5 s: the end, held
    EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(animator->currentState(), "Show");

    // A finished clip stops writing; Hide has no position track and leaves the position alone.
    t->setLocalPosition({0, 40, 0});
    animator->Play("Hide");
    EXPECT_EQ(group->alpha, 1.f);
    Frames(6);  // 0.1 s
    // 0.1 s is 0.4 of the clip, so alpha is 1 - 0.4 = 0.6 and scale 1 - 0.5 * 0.4 = 0.8. Hide's
    // keys name no ease, so this also pins such keys to linear; OutQuad would give an alpha of
    // 0.36.
    EXPECT_NEAR(group->alpha, 0.6f, 1e-3f);
    EXPECT_NEAR(t->localScale().x, 0.8f, 1e-3f);
    Frames(9);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(t->localScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(t->localPosition(), Vector3(0, 40, 0));
    EXPECT_EQ(animator->currentState(), "Hide");
}

TEST_F(AnimatorTest, ALoopingStateRepeatsOnItsOwnClock) {
    SceneObject* popup = LoadPopup();
    ASSERT_TRUE(popup);
    auto* animator = popup->GetComponent<Animator>();
    animator->unscaledTime = true;
    Time::setTimeScale(0.f);  // a paused game: the pulse goes on
    animator->Play("Pulse");
    std::vector<float> x;
    // 150 frames are 2.5 s, two and a half rounds of the one-second clip. x[n - 1] holds the scale
    // after n frames.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        x.push_back(popup->transform()->localScale().x);
    }
    EXPECT_NEAR(x[30 - 1], 1.2f, 1e-4f);
    // At the seam the last key and the first key are both 1, so it does not matter on which side
    // of the wrap the frame falls.
    EXPECT_NEAR(x[60 - 1], 1.f, 1e-3f);
    EXPECT_NEAR(x[90 - 1], 1.2f, 1e-4f);
    // Frame 105 is 1.75 s, or 0.75 s into the second round: halfway from 1.2 back to 1, where
    // InOutSine gives 0.5 and the scale is 1.1.
    EXPECT_NEAR(x[105 - 1], 1.1f, 1e-3f);  // InOutSine halfway down
    EXPECT_TRUE(animator->isPlaying());
    // The state time is counted within the round: 2.5 s less two full rounds leaves 0.5.
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, ADisabledAnimatorWritesNothingAndItsClockStandsStill) {
    std::string text = kPopup;
    // 18 is the length of the searched text, "defaultState": "" with its quotes; change the two
    // together.
    text.replace(text.find(R"("defaultState": "")"), 18, R"("defaultState": "Show")");
    SceneObject* popup = LoadPopup(text);
    ASSERT_TRUE(popup);
    auto* animator = popup->GetComponent<Animator>();
    auto* group = popup->GetComponent<CanvasGroup>();
    Transform* t = popup->transform();
    // Switched off before the object's first frame (as a drag behaviour does): the default never shows.
    animator->setEnabled(false);
    Frames(30);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(group->alpha, 1.f);
    // Play on a disabled animator chooses the state but does not write its first keys.
    animator->Play("Hide");
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    Frames(30);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));

    // Switched on, it goes on from where its clock stood: the start of Hide, not the default.
    animator->setEnabled(true);
    // Six frames are 0.1 s, which puts Hide at scale 0.8. Had the clock run during the 30 disabled
    // frames, the clip would already be over and the scale 0.5.
    Frames(6);
    EXPECT_EQ(animator->currentState(), "Hide");
    EXPECT_NEAR(t->localScale().x, 0.8f, 1e-3f);
}

TEST_F(AnimatorTest, TheDefaultStateBeginsAtTheFirstPass) {
    std::string text = kPopup;
    text.replace(text.find(R"("defaultState": "")"), 18, R"("defaultState": "Show")");
    SceneObject* popup = LoadPopup(text);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->transform()->localScale(), Vector3(1, 1, 1));  // not when it was made
    // The first pass shows the clip at time 0 and does not add its own step, so the scale equals
    // the first key exactly.
    Frames(1);
    EXPECT_EQ(popup->GetComponent<Animator>()->currentState(), "Show");
    EXPECT_EQ(popup->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
}

TEST_F(AnimatorTest, AnUnknownStateLogsOneLineAndChangesNothing) {
    SceneObject* popup = LoadPopup();
    ASSERT_TRUE(popup);
    auto* animator = popup->GetComponent<Animator>();
    animator->Play("Show");
    // Stops in the middle of Show, where restarting or ending the clip would visibly change the
    // scale compared below.
    Frames(6);
    const Vector3 scale = popup->transform()->localScale();
    std::vector<std::string> lines;
    Log::AddListener([&](const LogLine& l) { lines.push_back(l.text); });
    animator->Play("Bounce");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Bounce"), std::string::npos);
    EXPECT_EQ(animator->currentState(), "Show");
    EXPECT_EQ(popup->transform()->localScale(), scale);
    EXPECT_TRUE(animator->isPlaying());
}

// Which component the alpha track fades: a canvas group before the graphic beside it; a graphic or a
// sprite renderer alone; a game's own type once registered.
enum class Holder { GroupAndImage, Image, Sprite, GameType };
// The label serves both as the test's name and as the text printed on failure.
struct FadeCase {
    const char* label;
    Holder holder;
};
// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FadeCase; otherwise failures print raw bytes.
void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.label;
}

// Takes the parameter through WithParamInterface, because AnimatorTest already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class AlphaTrack : public AnimatorTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(AlphaTrack, FadesThePreferredComponent) {
    SceneObject* o = SceneObject::Create("Faded");
    o->UseTransform<RectTransform>();
    CanvasGroup* group = nullptr;
    Graphic* image = nullptr;
    SpriteRenderer* sprite = nullptr;
    FadeGroup* own = nullptr;
    switch (GetParam().holder) {
        case Holder::GroupAndImage:
            // The image is added before the group, so the group is not chosen merely for coming
            // first.
            image = o->AddComponent<Image>();
            group = o->AddComponent<CanvasGroup>();
            break;
        case Holder::Image:
            image = o->AddComponent<Image>();
            break;
        case Holder::Sprite:
            sprite = o->AddComponent<SpriteRenderer>();
            break;
        case Holder::GameType:
            // Registered before the animator exists, so the type is known by the time a clip looks
            // for its alpha.
            AlphaChannels::Register<FadeGroup>();
            own = o->AddComponent<FadeGroup>();
            break;
    }
    auto* animator = o->AddComponent<Animator>();
    AnimatorState fade;
    fade.name = "Fade";
    fade.duration = 0.5f;
    fade.alpha = {{0.f, 1.f, Ease::Linear}, {0.5f, 0.f, Ease::Linear}};
    animator->states.push_back(fade);
    animator->Play("Fade");
    Frames(15);
    // The group has to be asked first: in the GroupAndImage case both pointers are set and the
    // group is the one that fades. 15 frames are half of the 0.5 s clip, so alpha is 0.5.
    const float faded = group ? group->alpha : image ? image->color.a : sprite ? sprite->color.a : own->alpha;
    EXPECT_NEAR(faded, 0.5f, 1e-3f);
    if (group) {
        EXPECT_EQ(image->color.a, 1.f);  // the group's alpha already covers the image
    }
    Frames(15);
    const float gone = group ? group->alpha : image ? image->color.a : sprite ? sprite->color.a : own->alpha;
    EXPECT_EQ(gone, 0.f);
}

// gtest accepts only letters, digits and underscores in these names, which a new label must
// respect.
INSTANTIATE_TEST_SUITE_P(Holders, AlphaTrack,
                         ::testing::Values(FadeCase{"GroupAndImage", Holder::GroupAndImage},
                                           FadeCase{"Image", Holder::Image},
                                           FadeCase{"Sprite", Holder::Sprite},
                                           FadeCase{"GameType", Holder::GameType}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTest, ABadEaseNameRefusesTheFile) {
    std::string text = kPopup;
    // Replaces just the first match, the scale key of Show; 9 counts the quotes. One bad key is
    // enough to refuse the whole document, and the fault names the offending word.
    text.replace(text.find(R"("OutBack")"), 9, R"("Wobbly")");
    SceneFileResult r = ReadTemplateDocument(text, "popup.json");
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.faults.empty());
    EXPECT_NE(r.faults.front().find("Wobbly"), std::string::npos);
}

}  // namespace
