// Stored matrix sets and matrix elements: the generated matrix, value guards, copies, comparison.

#include <gtest/gtest.h>

#include "colormatrix/ColorMatrixElement.h"
#include "colormatrix/CustomColorMatrix.h"
#include "colormatrix/RangeRatio.h"
#include "colormatrix/ScriptableColorMatrix.h"
#include "tests/colormatrix/CmTestSupport.h"

namespace {

using CM::ColorMatrixData;
using CM::Mat4x4;
using CM::ScriptableColorMatrix;
using CM::SubMatrix;
using cmtest::Affine;
using cmtest::CmWorld;

Mat4x4 Gen(const ColorMatrixData& d, const Mat4x4* inherit = nullptr) {
    return ScriptableColorMatrix(std::make_shared<ColorMatrixData>(d)).GenMatrix(inherit);
}

Mat4x4 FromRows(std::array<float, 16> v) {
    return Mat4x4(std::span<const float>(v));
}

TEST(GenMatrix, AppliesTheStepsInTheirFixedOrder) {
    // Every step at once, against a model built step by step: a colour is inverted, swapped,
    // hue-rotated, saturated, passed through the extra matrices from the last to the first, then
    // through the inherited matrix; offsets add up; the overall ratio blends the whole.
    const Mat4x4 k1 = FromRows({0.9f, 0.1f, 0, 0, 0.2f, 0.7f, 0.1f, 0, 0, 0.3f, 0.6f, 0, 0.05f, 0, 0.02f, 0});
    const Mat4x4 k2 = FromRows({0.5f, 0.2f, 0.3f, 0, 0.1f, 0.8f, 0.1f, 0, 0.4f, 0, 0.6f, 0, 0, 0.1f, 0, 0});
    const Mat4x4 inherit = FromRows({1.1f, 0, 0.1f, 0, 0, 0.9f, 0, 0, 0.2f, 0, 1, 0, 0.01f, 0.02f, 0.03f, 0});
    ColorMatrixData d;
    // The weights of a half, one and zero cover a blended, a full and a skipped matrix. Sepia
    // therefore has no step in the expected chain.
    d.Matrices = {SubMatrix(k1, 0.5f), SubMatrix(k2, 1), SubMatrix(CM::CustomColorMatrix::Sepia, 0)};
    d.Saturation = 0.4f;
    d.Lightness = 0.1f;
    d.HueRotation = 30;
    // A cycle of three is not its own inverse, unlike a swap of two channels, so a map applied in
    // the wrong direction would show.
    d.Swap = {2, 0, 1};
    d.SwapRatio = 0.5f;
    d.Inversion = true;
    d.Range = {0.5f, 0.25f, 1, 25.5f};
    d.Ratio = 0.8f;

    // The extra matrices run backwards, k2 before k1, and k1 is blended on its own before the last
    // blend covers the whole chain. On red the offsets come to 0.8 · (1 + 0.1 + 0 + 0.025 + 0.01)
    // = 0.908: inversion, lightness, k2, half of k1's 0.05, and the inherited 0.01.
    const Affine expected = Affine::Inversion()
                                .Then(Affine::Swap({2, 0, 1}, 0.5))
                                .Then(Affine::GreyRotation(30))
                                .Then(Affine::Saturation(0.4))
                                .Then(Affine::Offset(0.1))
                                .Then(Affine::Of(k2))
                                .Then(Affine::Of(k1).Toward(0.5))
                                .Then(Affine::Of(inherit))
                                .Toward(0.8);
    const Mat4x4 m = Gen(d, &inherit);
    cmtest::ExpectMatches(m, expected, 2e-5, "all steps");
    // 25.5 packs two numbers, so it must not be scaled with the colours: 0.8 · 25.5 = 20.4 would
    // change both of them.
    EXPECT_EQ(m.Column(3), (std::array<float, 4>{0.5f, 0.25f, 1, 25.5f}))
        << "range written last, kept by the ratio";
}

TEST(GenMatrix, StepsAtTheirNeutralValuesAreSkipped) {
    // A default record is the identity with no range; neutral values leave the matrix untouched
    // bit for bit, while a full turn of hue still runs the rotation (and rounds).
    EXPECT_TRUE(Gen(ColorMatrixData{}).Equals(Mat4x4()));
    // Built without a record, so GenMatrix has to answer for a null Data.
    ScriptableColorMatrix none;
    EXPECT_TRUE(none.GenMatrix(nullptr).Equals(Mat4x4())) << "a set without values";

    const Mat4x4 inherit = FromRows({0.3f, 0.1f, 0, 0, 0, 0.7f, 0, 0, 0, 0, 0.9f, 0, 0.1f, 0, 0, 0});
    // Multiplying by ones and adding zeros is exact in float, so the inherited matrix can be asked
    // for bit for bit.
    EXPECT_TRUE(Gen(ColorMatrixData{}, &inherit).Equals(inherit));

    ColorMatrixData turn;
    turn.HueRotation = 360;
    const Mat4x4 m = Gen(turn);
    EXPECT_FALSE(m.Equals(Mat4x4())) << "360 degrees is not skipped";
    cmtest::ExpectMatches(m, Affine(), 1e-5, "full turn");
}

TEST(GenMatrix, SubMatricesCountByTheirWeight) {
    const Mat4x4 k = FromRows({0.2f, 0.4f, 0, 0, 0, 0.6f, 0, 0, 0, 0, 0, 0, 0.4f, 0.2f, 0, 0});
    struct Case {
        float weight;
        // A negative weight counts as 0 and gives the identity; it does not push the result away
        // from the matrix.
        Affine expected;
    } cases[] = {{0, Affine()}, {-1, Affine()}, {0.5f, Affine::Of(k).Toward(0.5)}, {1, Affine::Of(k)}};
    for (const Case& c : cases) {
        ColorMatrixData d;
        d.Matrices = {SubMatrix(k, c.weight)};
        cmtest::ExpectMatches(Gen(d), c.expected, 1e-6, "weight " + std::to_string(c.weight));
    }
    // Halfway: the diagonal entry 0.2 moves to 0.6, the offset 0.4 halves.
    ColorMatrixData half;
    half.Matrices = {SubMatrix(k, 0.5f)};
    EXPECT_FLOAT_EQ(Gen(half).Get(0, 0), 0.6f);
    EXPECT_FLOAT_EQ(Gen(half).Get(3, 0), 0.2f);
}

// Lightness is added after the inversion: 0.25 becomes 0.75 and then 0.95, which is 1.2 - 0.25.
// Lightened first, it would end at 1 - 0.45 = 0.55.
TEST(GenMatrix, InversionWithLightness) {
    ColorMatrixData d;
    d.Inversion = true;
    d.Lightness = 0.2f;
    for (double c : {0.0, 0.25, 1.0}) {
        const auto out = cmtest::Apply(Gen(d), {c, c, c});
        for (double v : out) EXPECT_NEAR(v, 1.2 - c, 1e-6);
    }
}

// The second ratio, in hundredths, becomes the whole part and the first the fraction: (0.5, 0.25)
// gives 25 + 0.5. The first is held below 1, since 10 + 1 would read back as 0 and 0.11. A
// negative or NaN first ratio counts as 0, a second ratio of 2 as 1. 0.29f lies just under 0.29,
// so cutting its hundredths off could leave 28 where 29 is needed.
TEST(RangeParameters, PackAndUnpack) {
    struct Case {
        engine::Vector2 ratio;
        float packed;
    } cases[] = {{{0.5f, 0.25f}, 25.5f},
                 {{0, 0}, 0},
                 {{0.25f, 1}, 100.25f},
                 {{0.5f, 0.29f}, 29.5f},
                 // Out of range values are kept from spilling into each other.
                 {{1.0f, 0.1f}, 10.999f},
                 {{-1, 2}, 100},
                 {{NAN, 0.5f}, 50}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CM::PackRangeRatio(c.ratio), c.packed) << c.ratio.x << ", " << c.ratio.y;
    }
    const engine::Vector2 back = CM::UnpackRangeRatio(25.5f);
    EXPECT_FLOAT_EQ(back.x, 0.5f);
    EXPECT_FLOAT_EQ(back.y, 0.25f);
}

class Element : public CmWorld {};

TEST_F(Element, MatrixFollowsTheSetAndLocalRatio) {
    auto* o = engine::SceneObject::Create("A");
    auto* e = AddElement(o, 0, "", [](ColorMatrixData& d) {
        d.Lightness = 0.3f;
        d.Range = {0.5f, 0.25f, 1, 25.5f};
    });
    e->UpdateMatrix(nullptr);
    EXPECT_FLOAT_EQ(e->Matrix().Get(3, 0), 0.3f);
    // LocalRatio blends the colour part toward the identity and leaves column 3 alone. At 0 the
    // offset of 0.3 is gone exactly, hence the tolerance of 0, while the element still names its
    // range.
    e->LocalRatio = 0;
    e->UpdateMatrix(nullptr);
    cmtest::ExpectMatches(e->Matrix(), Affine(), 0, "LocalRatio 0");
    EXPECT_EQ(e->Matrix().Column(3), (std::array<float, 4>{0.5f, 0.25f, 1, 25.5f})) << "range kept";

    // The comparison with the identity includes column 3, so the range of the dropped set must be
    // gone as well.
    e->MatrixData.reset();
    e->UpdateMatrix(nullptr);
    EXPECT_TRUE(e->Matrix().Equals(Mat4x4())) << "no set: the identity";
    EXPECT_FLOAT_EQ(e->HueRotation(), 0) << "no set: defaults are read";
    e->SetHueRotation(90);  // no set: nothing to change, and no crash
}

TEST_F(Element, OwnValuesAreSharedWithTheSetMadeAtCreation) {
    auto* o = engine::SceneObject::Create("A");
    auto* e = o->AddComponent<CM::ColorMatrixElement>();
    ASSERT_TRUE(e->MatrixData);
    // Compares the pointers, not the values: the element and its set hold the same record, so a
    // setter's write is seen through both.
    EXPECT_EQ(e->MatrixData->Data, e->LocalData());
    e->SetHueRotation(45);
    EXPECT_EQ(e->LocalData()->HueRotation, 45);
}

TEST_F(Element, RangeColorAndRangeRatioShareRangeW) {
    auto* e = AddElement(engine::SceneObject::Create("A"), 0, "", [](ColorMatrixData& d) {
        d.Range = {0.5f, 0.25f, 1, 25.5f};
    });
    EXPECT_EQ(e->RangeColor(), engine::Color(0.5f, 0.25f, 1, 25.5f));
    EXPECT_FLOAT_EQ(e->RangeRatio().x, 0.5f);
    EXPECT_FLOAT_EQ(e->RangeRatio().y, 0.25f);
    // Range.w is read in two ways, as the colour's alpha and as the packed ratios. Setting the
    // colour keeps w at 25.5 and drops the alpha; storing 0.7 there would turn the ratios into 0.7
    // and 0.
    e->SetRangeColor({1, 0, 0, 0.7f});
    EXPECT_EQ(e->MatrixData->Data->Range, engine::Vector4(1, 0, 0, 25.5f));
    e->SetRangeRatio({0.3f, 0.5f});
    EXPECT_FLOAT_EQ(e->MatrixData->Data->Range.w, 50.3f);
}

TEST_F(Element, SharedSetsChangeOnlyWithPermission) {
    auto shared = std::make_shared<ScriptableColorMatrix>(std::make_shared<ColorMatrixData>());
    auto* e = engine::SceneObject::Create("A")->AddComponent<CM::ColorMatrixElement>();
    // A new element has a set of its own, so it is marked as not local and then given the shared
    // one. From here on the setters leave the record as it is, without an error, until global
    // editing is allowed.
    e->IsLocal = false;
    e->MatrixData = shared;
    e->SetHueRotation(90);
    e->SetSwap({2, 1, 0});
    e->SetRangeRatio({0.5f, 0.5f});
    EXPECT_EQ(shared->Data->HueRotation, 0);
    EXPECT_TRUE(shared->Data->Swap.empty());
    EXPECT_EQ(shared->Data->Range.w, 0);
    e->SetGlobalEdit(true);
    e->SetHueRotation(90);
    EXPECT_EQ(shared->Data->HueRotation, 90);
}

// Equal values at different addresses show that the record itself was copied. A copied pointer
// would pass the Equals check too, and the writes below would reach the original.
TEST(StoredSet, CloneIsDeep) {
    ScriptableColorMatrix set(std::make_shared<ColorMatrixData>());
    set.Data->Swap = {2, 1, 0};
    set.Data->Matrices = {SubMatrix(Mat4x4(), 0.5f)};
    set.Data->HueRotation = 12;
    const auto copy = set.Clone();
    EXPECT_TRUE(copy->Equals(set));
    EXPECT_NE(copy->Data, set.Data);
    EXPECT_TRUE(copy->name().empty());

    // Neither the sub-matrices nor the channel map are shared: a copied object cannot recolour
    // the original.
    copy->Data->Matrices[0].Key.Lighten(0.5f);
    copy->Data->Swap[0] = 1;
    EXPECT_TRUE(set.Data->Matrices[0].Key.Equals(Mat4x4()));
    EXPECT_EQ(set.Data->Swap[0], 2);

    EXPECT_FALSE(ScriptableColorMatrix().Clone()->Data);
}

TEST(StoredSet, EqualsComparesValuesExactlyAndRangesTolerantly) {
    auto make = [] {
        auto d = std::make_shared<ColorMatrixData>();
        d->Swap = {2, 0, 1};
        d->Matrices = {SubMatrix(Mat4x4(), 0.5f)};
        d->Range = {0.5f, 0.5f, 0.5f, 10.5f};
        return ScriptableColorMatrix(d);
    };
    const ScriptableColorMatrix base = make();
    // The range has a tolerance: a shift of 5e-6 still counts as equal, one of 1e-4 does not. The
    // ratio and the sub-matrices have none, so the next float after 1, or an offset of 1e-7,
    // already makes a difference.
    struct Case {
        const char* what;
        std::function<void(ColorMatrixData&)> change;
        bool equal;
    } cases[] = {
        {"same", [](ColorMatrixData&) {}, true},
        {"range within 1e-5", [](ColorMatrixData& d) { d.Range.x += 5e-6f; }, true},
        {"range off by 1e-4", [](ColorMatrixData& d) { d.Range.x += 1e-4f; }, false},
        {"ratio off by an ulp", [](ColorMatrixData& d) { d.Ratio = std::nextafter(1.f, 2.f); }, false},
        {"swap order",
         [](ColorMatrixData& d) {
             d.Swap = {2, 1, 0};
         },
         false},
        {"swap length",
         [](ColorMatrixData& d) {
             // {2, 0} is the beginning of {2, 0, 1}, so a comparison over the common length alone
             // would call them equal.
             d.Swap = {2, 0};
         },
         false},
        {"sub-matrix weight", [](ColorMatrixData& d) { d.Matrices[0].Value = 0.25f; }, false},
        {"sub-matrix key", [](ColorMatrixData& d) { d.Matrices[0].Key.Lighten(1e-7f); }, false},
        {"sub-matrix count", [](ColorMatrixData& d) { d.Matrices.clear(); }, false},
        {"inversion", [](ColorMatrixData& d) { d.Inversion = true; }, false},
    };
    for (const Case& c : cases) {
        ScriptableColorMatrix other = make();
        c.change(*other.Data);
        EXPECT_EQ(base.Equals(other), c.equal) << c.what;
    }
    ScriptableColorMatrix empty;
    // A null record equals another null record, but not a set that has one.
    EXPECT_FALSE(base.Equals(empty));
    EXPECT_TRUE(empty.Equals(ScriptableColorMatrix()));
}

}  // namespace
