/*
 * Checks move, scale, shake and colour tweens in a simulated world: where they start, how they
 * travel, where they end and what a copy inherits. A typical test creates a subject, starts a
 * tween through a VXTween factory, advances the world with Frames and reads the transform, colour
 * or tween fields back. Subjects are either bare SceneObjects or objects carrying a VXObject, and
 * several tests run both forms. The first frame carries no tween time, so n steps of progress take
 * 1 + n frames, and the expected frame numbers and report counts build on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/objects/GraphicColor.h"
#include "framework/objects/VXObject.h"
#include "framework/time/VXTime.h"
#include "framework/tween/VXColorTween.h"
#include "framework/tween/VXMoveTween.h"
#include "framework/tween/VXScaleTween.h"
#include "framework/tween/VXShakeTween.h"
#include "framework/tween/VXTween.h"
#include "tests/framework/support/FrameworkWorld.h"

namespace fizztest {

// A drawable as the framework sees one: a colour it can read and write.
class TintedQuad : public engine::Component {
  public:
    engine::Color color() const { return color_; }
    void setColor(engine::Color c) { color_ = c; }

  private:
    engine::Color color_{1.f, 1.f, 1.f, 1.f};
};

}  // namespace fizztest

namespace {

using engine::Vector3;
using VX::Axis;
using VX::EaseType;
using VX::FloatDelegate;
using VX::VoidDelegate;
using VX::VXObject;
using VX::VXTween;

// A power of two, so sums of steps stay exact in float and frame counts can be compared with plain
// equality: 0.25 s is exactly 16 steps.
constexpr float kStep = 1.f / 64.f;

class TweenKindsTest : public fizztest::FrameworkWorld {
  protected:
    void SetUp() override {
        FrameworkWorld::SetUp();
        // Done once the base world is set up and before any tween exists, so that a colour tween
        // started on a scene object can find its TintedQuad.
        VX::GraphicColor::Register<fizztest::TintedQuad>();
    }
    // The position is set before a tween is started, because a tween reads its start values when
    // the factory is called, not on its first frame.
    engine::SceneObject* Placed(const char* name, Vector3 position) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform()->setLocalPosition(position);
        return o;
    }
    // The VXObject is added after the position is set. It keeps a position of its own beside the
    // transform's, and the managed tests rely on the two agreeing.
    VXObject* Managed(const char* name, Vector3 position) {
        return Placed(name, position)->AddComponent<VXObject>();
    }
    // Records the frame number of each completion, so the size of the list tells how often a tween
    // completed and the entry tells when. The delegate holds a pointer to the fixture and is
    // usable only while the test runs.
    VoidDelegate Complete() {
        return VoidDelegate([this] { completions.push_back(frame); }, "Complete");
    }
    std::vector<int> completions;
};

// Each move factory on each subject form ends at the same place.
struct MoveCase {
    const char* name;
    // The factories are overloaded on the subject type, so each case spells the same call twice.
    // Both lambdas must pass the same arguments, since they share one expected end.
    std::function<void(VXObject*)> onManaged;
    std::function<void(engine::SceneObject*)> onScene;
    // The absolute local position expected from a start of (1, 2, 3). A By case adds its offset to
    // that: MoveYBy with 5 ends at y = 2 + 5 = 7.
    Vector3 end;
};

class MoveTargets : public TweenKindsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTargets, EndWhereTheFactorySays) {
    const MoveCase& c = GetParam();
    VXObject* managed = Managed("M", {1.f, 2.f, 3.f});
    engine::SceneObject* plain = Placed("P", {1.f, 2.f, 3.f});
    c.onManaged(managed);
    c.onScene(plain);
    // 50 frames are 49 steps of time, about 0.77 s. The cases pass no duration, so the default has
    // to be shorter than this.
    Frames(50, kStep);
    EXPECT_EQ(managed->transform()->localPosition(), c.end);
    // The position kept by the VXObject must match the transform, otherwise a later tween would
    // start from a stale place.
    EXPECT_EQ(managed->Position(), c.end);
    EXPECT_EQ(plain->transform()->localPosition(), c.end);
}

// The case name becomes part of the test name, so it has to be unique in the suite and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MoveTargets,
                         ::testing::Values(MoveCase{"MoveXTo",
                                                    [](VXObject* o) { VXTween::MoveXTo(o, 5.f); },
                                                    [](engine::SceneObject* o) { VXTween::MoveXTo(o, 5.f); },
                                                    {5.f, 2.f, 3.f}},
                                           MoveCase{"MoveYTo",
                                                    [](VXObject* o) { VXTween::MoveYTo(o, -1.f); },
                                                    [](engine::SceneObject* o) { VXTween::MoveYTo(o, -1.f); },
                                                    {1.f, -1.f, 3.f}},
                                           MoveCase{"MoveYBy",
                                                    [](VXObject* o) { VXTween::MoveYBy(o, 5.f); },
                                                    [](engine::SceneObject* o) { VXTween::MoveYBy(o, 5.f); },
                                                    {1.f, 7.f, 3.f}},
                                           MoveCase{"MoveXBy",
                                                    [](VXObject* o) { VXTween::MoveXBy(o, -2.f); },
                                                    [](engine::SceneObject* o) { VXTween::MoveXBy(o, -2.f); },
                                                    {-1.f, 2.f, 3.f}},
                                           MoveCase{"MoveTo",
                                                    [](VXObject* o) {
                                                        // The z of 0 matters: a To move replaces all three
                                                        // coordinates, so the subject's 3 must not survive.
                                                        VXTween::MoveTo(o, Vector3{4.f, 4.f, 0.f});
                                                    },
                                                    [](engine::SceneObject* o) {
                                                        VXTween::MoveTo(o, Vector3{4.f, 4.f, 0.f});
                                                    },
                                                    {4.f, 4.f, 0.f}},
                                           MoveCase{"MoveBy",
                                                    [](VXObject* o) {
                                                        VXTween::MoveBy(o, Vector3{1.f, 1.f, 1.f});
                                                    },
                                                    [](engine::SceneObject* o) {
                                                        VXTween::MoveBy(o, Vector3{1.f, 1.f, 1.f});
                                                    },
                                                    {2.f, 3.f, 4.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the end computation directly, without a subject or frames. To takes the modifier as it is,
// By adds it to the start, and SingleTo replaces the one coordinate named by the axis.
TEST_F(TweenKindsTest, MoveEndVectorByType) {
    const Vector3 from{1.f, 2.f, 3.f}, mod{7.f, 8.f, 9.f};
    using T = VXTween::Type;
    EXPECT_EQ(VX::VXMoveTween::GetEndVector(from, mod, T::To, Axis::X), mod);
    EXPECT_EQ(VX::VXMoveTween::GetEndVector(from, mod, T::By, Axis::X), (Vector3{8.f, 10.f, 12.f}));
    EXPECT_EQ(VX::VXMoveTween::GetEndVector(from, mod, T::SingleTo, Axis::Z), (Vector3{1.f, 2.f, 9.f}));
    // Scale names no coordinate, so there is nothing to replace and the move ends where it began.
    EXPECT_EQ(VX::VXMoveTween::GetEndVector(from, mod, T::SingleTo, Axis::Scale), from);
    // 7 is outside the handled types, and the result is then the zero vector rather than the
    // start.
    EXPECT_EQ(VX::VXMoveTween::GetEndVector(from, mod, static_cast<T>(7), Axis::X), Vector3(0.f));
}

TEST_F(TweenKindsTest, MoveFromTheStoredCoordinatesWithoutTheFirstFill) {
    // A dormant object: its VXObject has not been created yet, so its copy is still (0, 0, 0).
    auto dormant = engine::SceneObject::CreateDormant("D");
    dormant->transform()->setLocalPosition({5.f, 5.f, 5.f});
    VXObject* o = dormant->AddComponent<VXObject>();
    auto tween = VXTween::MoveXBy(o, 1.f);
    // The transform is at (5, 5, 5), yet the start is zero: for a VXObject the tween reads the
    // object's own copy. The end follows from it, 0 + 1 = 1 on x and not 6.
    EXPECT_EQ(tween->startVector, Vector3(0.f));
    EXPECT_EQ(tween->endVector, (Vector3{1.f, 0.f, 0.f}));
    tween->Stop();
}

// Both tweens use the same curve, which rises above 1 before settling. A move holds its position
// at the end during that stretch, while a scale follows the curve past its target.
TEST_F(TweenKindsTest, BackOutMovesNeverPassTheEndButScalesOvershoot) {
    engine::SceneObject* mover = Placed("Mover", {0.f, 0.f, 0.f});
    engine::SceneObject* scaler = Placed("Scaler", {0.f, 0.f, 0.f});
    float maxX = 0.f, maxScale = 0.f;
    // Collects the values handed to the update callback. They show that the curve did overshoot,
    // so a position that stays at 10 proves a limit and not a tame curve.
    std::vector<float> projected;
    VXTween::MoveBy(mover, Vector3{10.f, 0.f, 0.f}, 1.f, {}, EaseType::BackOut, VX::TimeSpaceType::Game,
                    false, FloatDelegate([&](float v) {
                        projected.push_back(v);
                        maxX = std::max(maxX, mover->transform()->localPosition().x);
                    }));
    VXTween::ScaleTo(
        scaler, 2.f, 1.f, {}, EaseType::BackOut, VX::TimeSpaceType::Game, false,
        FloatDelegate([&](float) { maxScale = std::max(maxScale, scaler->transform()->localScale().x); }));
    // 70 frames give 69 steps, a little more than the 64 that one second needs, so both tweens
    // have finished.
    Frames(70, kStep);
    EXPECT_GT(*std::max_element(projected.begin(), projected.end()), 1.05f);  // the curve overshoots
    EXPECT_EQ(maxX, 10.f);                                                    // the position does not
    EXPECT_NEAR(maxScale, 2.1f, 0.01f);  // about 10 % of the change past the target
    EXPECT_EQ(scaler->transform()->localScale(), (Vector3{2.f, 2.f, 2.f}));
}

// The tween works with one number for the scale, taken from x. The uneven start of (1, 3, 1) shows
// that y and z are overwritten, not scaled in proportion.
TEST_F(TweenKindsTest, ScaleTakesItsStartFromTheLocalScaleX) {
    engine::SceneObject* o = Placed("S", {0.f, 0.f, 0.f});
    o->transform()->setLocalScale({1.f, 3.f, 1.f});
    auto tween = VXTween::ScaleTo(o, 2.f, 0.25f, {}, EaseType::Linear);
    EXPECT_EQ(tween->startScale, 1.f);
    // The factor is the change to apply, target minus start: 2 - 1 = 1.
    EXPECT_EQ(tween->scaleFactor, 1.f);
    // Two frames are one step of time: 1/64 s of 0.25 s is 1/16, so the linear scale is 1 +
    // 0.0625.
    Frames(2, kStep);
    EXPECT_EQ(o->transform()->localScale(), (Vector3{1.0625f, 1.0625f, 1.0625f}));  // uniform at once
    Frames(20, kStep);
    EXPECT_EQ(o->transform()->localScale(), (Vector3{2.f, 2.f, 2.f}));
}

// Reads the result from both the VXObject and the transform, because a managed scale has to keep
// the two in step.
TEST_F(TweenKindsTest, ScaleOfAManagedObjectGoesThroughItsScale) {
    VXObject* o = Managed("S", {0.f, 0.f, 0.f});
    o->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    VXTween::ScaleTo(o, 1.5f, 0.25f, Complete());
    Frames(20, kStep);
    EXPECT_EQ(o->Scale(), 1.5f);
    EXPECT_EQ(o->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(completions.size(), 1u);
}

// The default shake (magnitude 10, decay 0.9) ends on its 44th step, whatever the frame time,
// with the subject back at its anchor.
struct ShakeCase {
    const char* name;
    // The frame time varies between cases although the expected step count does not: the magnitude
    // decays once per step, not by elapsed time.
    float step;
    // Chooses between the VXObject and the SceneObject overload of Shake.
    bool managed;
    Axis axis;
};
class ShakeEnds : public TweenKindsTest, public ::testing::WithParamInterface<ShakeCase> {};

// The magnitude shrinks by the decay factor on each step. 10 * 0.9^43 is about 0.108 and 10 *
// 0.9^44 about 0.097, so the 44th step is the first to bring it below 0.1.
TEST_P(ShakeEnds, AfterFortyFourStepsAtItsAnchor) {
    const ShakeCase& c = GetParam();
    engine::SceneObject* o = Placed("Shaken", {1.f, 2.f, 3.f});
    o->transform()->setLocalScale({4.f, 4.f, 4.f});
    int steps = 0;
    // Latches once the subject has been seen away from rest. The final state equals the initial
    // one, so without this flag a shake that did nothing would pass the end checks.
    bool moved = false;
    const Vector3 restPosition{1.f, 2.f, 3.f};
    FloatDelegate count([&](float) {
        ++steps;
        moved =
            moved || o->transform()->localPosition() != restPosition || o->transform()->localScale().x != 4.f;
    });
    std::shared_ptr<VX::VXShakeTween> shake;
    if (c.managed) {
        shake = VXTween::Shake(o->AddComponent<VXObject>(), 10.f, 10.f, 0.9f, c.axis, Complete(),
                               VX::TimeSpaceType::Game, count);
    } else {
        shake = VXTween::Shake(o, 10.f, 10.f, 0.9f, c.axis, Complete(), VX::TimeSpaceType::Game, count);
    }
    // The anchor is the single value being shaken: the scale's x for the Scale axis, otherwise the
    // matching coordinate of (1, 2, 3). The values all differ, so reading the wrong axis is
    // noticed.
    const float anchor =
        c.axis == Axis::Scale ? 4.f : (c.axis == Axis::X ? 1.f : (c.axis == Axis::Y ? 2.f : 3.f));
    EXPECT_EQ(shake->shakeAnchor, anchor);
    // Far more frames than needed, so that a step or completion after the 44th would also be
    // counted.
    Frames(100, c.step);
    EXPECT_EQ(steps, 44);
    EXPECT_TRUE(moved);
    ASSERT_EQ(completions.size(), 1u);
    // Completion comes in the same frame as the last step: one frame without time, then 44 steps.
    EXPECT_EQ(completions[0], 1 + 44);
    EXPECT_EQ(shake->currentShakeValue, anchor);
    EXPECT_EQ(o->transform()->localPosition(), restPosition);
    EXPECT_EQ(o->transform()->localScale(), (Vector3{4.f, 4.f, 4.f}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShakeEnds,
                         ::testing::Values(ShakeCase{"SceneY60", 1.f / 60.f, false, Axis::Y},
                                           ShakeCase{"SceneX30", 1.f / 30.f, false, Axis::X},
                                           ShakeCase{"SceneScale", 1.f / 60.f, false, Axis::Scale},
                                           ShakeCase{"ManagedY60", 1.f / 60.f, true, Axis::Y},
                                           ShakeCase{"ManagedZ20", 1.f / 20.f, true, Axis::Z},
                                           ShakeCase{"ManagedScale", 1.f / 60.f, true, Axis::Scale}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale starts uneven, and its x alone is the anchor. After a few steps all three components
// are equal and away from 2, so the shaken value is written to each of them.
TEST_F(TweenKindsTest, ShakeOnTheScaleAxisScalesUniformly) {
    engine::SceneObject* o = Placed("S", {0.f, 0.f, 0.f});
    o->transform()->setLocalScale({2.f, 5.f, 1.f});
    auto shake = VXTween::Shake(o, 1.f, 10.f, 0.95f, Axis::Scale);
    EXPECT_EQ(shake->shakeAnchor, 2.f);
    Frames(5);
    const Vector3 s = o->transform()->localScale();
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
    EXPECT_NE(s.x, 2.f);
}

// A bare object gives the tween no graphic to colour. It must still run its full time, so that
// code waiting for the completion is not left hanging.
TEST_F(TweenKindsTest, ColourWithoutADrawableOnlyReportsAndCompletes) {
    engine::SceneObject* o = Placed("Bare", {0.f, 0.f, 0.f});
    int reports = 0;
    auto tween = VXTween::ColorTo(o, engine::Color::Red(), 0.25f, Complete(), EaseType::Out,
                                  VX::TimeSpaceType::Game, false, FloatDelegate([&](float) { ++reports; }));
    EXPECT_EQ(tween->proxyGraphic.get(), nullptr);
    Frames(20, kStep);
    // 0.25 s at 1/64 s per step is 16 reports. The first frame reports nothing, and neither do the
    // frames after completion.
    EXPECT_EQ(reports, 16);
    EXPECT_EQ(completions.size(), 1u);
}

// The colour follows the tween's curve: lerp(start, end, curve(progress)).
struct ColourCase {
    EaseType ease;
    // A plain function pointer is enough because the lambdas below capture nothing. It maps
    // progress to the blend factor.
    float (*curve)(float);
};
class ColourCurve : public TweenKindsTest, public ::testing::WithParamInterface<ColourCase> {};

// The start is black and opaque and the end is (1, 0.5, 0, 0), so at blend factor k the channels
// should read r = k, g = 0.5k and a = 1 - k. Alpha falls while red rises, which covers both
// directions.
TEST_P(ColourCurve, FollowsTheEase) {
    engine::SceneObject* o = Placed("Quad", {0.f, 0.f, 0.f});
    auto* quad = o->AddComponent<fizztest::TintedQuad>();
    quad->setColor({0.f, 0.f, 0.f, 1.f});
    auto tween = VXTween::ColorTo(o, engine::Color(1.f, 0.5f, 0.f, 0.f), 1.f, {}, GetParam().ease);
    EXPECT_EQ(tween->proxyGraphic.get(), quad);
    EXPECT_EQ(tween->startColor, (engine::Color{0.f, 0.f, 0.f, 1.f}));
    Frames(1 + 16, kStep);  // a quarter of the way
    const float k = GetParam().curve(0.25f);
    EXPECT_NEAR(quad->color().r, k, 1e-5);
    EXPECT_NEAR(quad->color().g, 0.5f * k, 1e-5);
    EXPECT_NEAR(quad->color().a, 1.f - k, 1e-5);
    // 76 steps in total, past the 64 of the full second. The end colour is compared exactly, so
    // the last step has to land on it without rounding error.
    Frames(60, kStep);
    EXPECT_EQ(quad->color(), (engine::Color{1.f, 0.5f, 0.f, 0.f}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourCurve,
                         ::testing::Values(ColourCase{EaseType::Out,
                                                      [](float v) {
                                                          // At the sampled progress of 0.25 this gives 1 -
                                                          // 0.75^3 = 0.578125.
                                                          return 1.f + (v - 1.f) * (v - 1.f) * (v - 1.f);
                                                      }},
                                           ColourCase{EaseType::InOut, [](float v) {
                                                          // Only the first half of the curve, valid up to 0.5.
                                                          // The test samples it at 0.25, where it gives 0.5 *
                                                          // 0.5^3 = 0.0625.
                                                          return 0.5f * (2.f * v) * (2.f * v) * (2.f * v);
                                                      }}));

// SpriteRenderer exposes its colour as a field, where TintedQuad has a getter and setter. The
// tween has to drive either through the same proxy.
TEST_F(TweenKindsTest, ColourReachesTheEnginesSpriteRenderer) {
    engine::SceneObject* o = Placed("Sprite", {0.f, 0.f, 0.f});
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite->color = engine::Color::White();
    auto tween = VXTween::ColorTo(o, engine::Color(1.f, 1.f, 1.f, 0.f), 0.25f, {}, EaseType::Linear);
    EXPECT_EQ(tween->proxyGraphic.get(), sprite);
    // 8 steps of the 16 in 0.25 s, so a linear fade from 1 to 0 stands at one half.
    Frames(1 + 8, kStep);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    Frames(10, kStep);
    EXPECT_EQ(sprite->color.a, 0.f);
}

// There is no drawable on this object. The start colour and the result both pass through the
// VXObject's own Color.
TEST_F(TweenKindsTest, ColourOfAManagedObjectGoesThroughItsColor) {
    VXObject* o = Managed("C", {0.f, 0.f, 0.f});
    o->Color({0.f, 0.f, 1.f, 1.f});
    auto tween = VXTween::ColorTo(o, engine::Color(1.f, 0.f, 1.f, 1.f), 0.25f);
    EXPECT_EQ(tween->startColor, (engine::Color{0.f, 0.f, 1.f, 1.f}));
    Frames(20, kStep);
    EXPECT_EQ(o->Color(), (engine::Color{1.f, 0.f, 1.f, 1.f}));
}

TEST_F(TweenKindsTest, SequencedCopiesStartOneAfterAnother) {
    std::vector<VXObject*> objects;
    for (int i = 0; i < 4; ++i) objects.push_back(Managed("O", {static_cast<float>(i), 0.f, 0.f}));
    auto model = VXTween::MoveBy(objects[0], Vector3{0.f, 1.f, 0.f}, 5.f);
    // The model serves only as a template. Stopping it at once keeps it from moving objects[0],
    // which also receives a copy.
    model->Stop();
    auto copies = VXTween::SequenceTween(objects, model);  // 0.15 s apart
    ASSERT_EQ(copies.size(), 4u);
    // The frame in which each copy was first seen in Mid, or -1 while it still waits. Advancing
    // one frame at a time makes the recorded number exact.
    std::vector<int> started(4, -1);
    for (int f = 0; f < 60; ++f) {
        Frames(1, kStep);
        for (size_t i = 0; i < 4; ++i) {
            if (started[i] < 0 && copies[i]->state == VXTween::State::Mid) started[i] = frame;
        }
    }
    // 0.15 s is 9.6 frames: each wait fills on its 10th frame of time.
    EXPECT_EQ(started, (std::vector<int>{11, 21, 31, 41}));
    for (size_t i = 0; i < 4; ++i) {
        auto move = std::dynamic_pointer_cast<VX::VXMoveTween>(copies[i]);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->vxObject.get(), objects[i]);
        // The offset is applied to each object's own position: the object at x = 2 ends at (2, 1,
        // 0).
        EXPECT_EQ(move->endVector, (Vector3{static_cast<float>(i), 1.f, 0.f}));  // By: the offset
        EXPECT_EQ(move->duration, 5.f);
    }
}

// What a copy takes from the model depends on the move type. A To copy takes the model's whole
// end, and a single-axis copy only the named coordinate. The start comes from the new subject in
// either case.
TEST_F(TweenKindsTest, CopiesOfToMovesAimAtTheModelsEnd) {
    VXObject* a = Managed("A", {0.f, 0.f, 0.f});
    VXObject* b = Managed("B", {3.f, 3.f, 3.f});
    auto to = VXTween::MoveTo(a, Vector3{1.f, 2.f, 0.f});
    auto toCopy = std::dynamic_pointer_cast<VX::VXMoveTween>(to->CopyTo(b));
    EXPECT_EQ(toCopy->startVector, (Vector3{3.f, 3.f, 3.f}));
    EXPECT_EQ(toCopy->endVector, (Vector3{1.f, 2.f, 0.f}));
    auto yTo = VXTween::MoveYTo(a, 9.f);
    auto yCopy = std::dynamic_pointer_cast<VX::VXMoveTween>(yTo->CopyTo(b->sceneObject()));
    // Only y comes from the model. x and z stay at B's 3, not at A's 0.
    EXPECT_EQ(yCopy->endVector, (Vector3{3.f, 9.f, 3.f}));
    EXPECT_EQ(yCopy->sceneObject.get(), b->sceneObject());
    // The copy was made for the scene object itself, so it bypasses the VXObject even though B has
    // one.
    EXPECT_EQ(yCopy->vxObject.get(), nullptr);
    EXPECT_EQ(yCopy->state, VXTween::State::Start);  // copies are not started
}

// A and B differ in colour, scale and height, so each check reveals whether a value came from the
// model or from the new subject. Colour keeps the model's start, while scale and shake read theirs
// from the new subject.
TEST_F(TweenKindsTest, CopiesOfOtherKindsTakeTheirSettings) {
    VXObject* a = Managed("A", {0.f, 0.f, 0.f});
    VXObject* b = Managed("B", {0.f, 6.f, 0.f});
    a->Color({0.2f, 0.2f, 0.2f, 1.f});
    b->Color({0.9f, 0.9f, 0.9f, 1.f});
    auto colour = VXTween::ColorTo(a, engine::Color::Green(), 2.f, {}, EaseType::InOut);
    auto colourCopy = std::dynamic_pointer_cast<VX::VXColorTween>(colour->CopyTo(b));
    EXPECT_EQ(colourCopy->startColor, a->Color());  // from the model's start colour
    EXPECT_EQ(colourCopy->endColor, engine::Color::Green());
    EXPECT_EQ(colourCopy->easeType, EaseType::InOut);

    b->transform()->setLocalScale({3.f, 3.f, 3.f});
    auto scale = VXTween::ScaleTo(a, 2.f);
    auto scaleCopy = std::dynamic_pointer_cast<VX::VXScaleTween>(scale->CopyTo(b));
    EXPECT_EQ(scaleCopy->startScale, 3.f);
    EXPECT_EQ(scaleCopy->scaleTarget, 2.f);

    auto shake = VXTween::Shake(a, 5.f, 20.f, 0.8f, Axis::Y);
    auto shakeCopy = std::dynamic_pointer_cast<VX::VXShakeTween>(shake->CopyTo(b));
    // No frame has run, so the current magnitude has not decayed and still equals the one passed
    // in.
    EXPECT_EQ(shakeCopy->magnitudeNow, 5.f);
    EXPECT_EQ(shakeCopy->shakeFrequency, 20.f);
    EXPECT_EQ(shakeCopy->shakeDecay, 0.8f);
    EXPECT_EQ(shakeCopy->shakeAnchor, 6.f);  // from the new subject

    // Kinds without a copy of their own for scene objects copy as a plain tween.
    auto plain = shake->CopyTo(b->sceneObject());
    EXPECT_EQ(std::dynamic_pointer_cast<VX::VXShakeTween>(plain), nullptr);
}

// The subject is destroyed four steps into a 64-step move. The remaining frames must neither crash
// nor stop the tween.
TEST_F(TweenKindsTest, ADestroyedSubjectIsLeftAlone) {
    engine::SceneObject* o = Placed("Gone", {0.f, 0.f, 0.f});
    int reports = 0;
    VXTween::MoveXBy(o, 5.f, 1.f, {}, EaseType::Linear, VX::TimeSpaceType::Game, false,
                     FloatDelegate([&](float) { ++reports; }));
    Frames(5, kStep);
    engine::Object::Destroy(o);
    Frames(5, kStep);
    // 10 frames less the first one without time: 4 reports before the destruction and 5 after it.
    EXPECT_EQ(reports, 9);  // it still reports, and touches nothing
}

}  // namespace
