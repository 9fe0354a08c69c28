/*
 * Checks the arithmetic of the colour matrix by sending colours through it and comparing with
 * results worked out separately in double. Apply reads the entries with Get and treats a colour as
 * a row vector: rows 0 to 2 weight the input channels, row 3 adds the offsets, and column 3
 * carries range data that takes no part. ExpectRgbNear and Luminance then judge the outcome, often
 * over the colours in kColours. Random matrices come from generators with fixed seeds, so a
 * failing trial repeats on the next run. No test changes anything another one reads, so their
 * order is free.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "colormatrix/CustomColorMatrix.h"
#include "colormatrix/Mat4x4.h"

namespace {

using CM::Float4x4;
using CM::Mat4x4;
using SwapType = CM::Mat4x4::SwapType;

constexpr double kPi = 3.14159265358979323846;
// The weights add up to 1, so a grey has its own value as luminance, and full desaturation turns
// red into 0.3086 on all channels.
constexpr double kLum[3] = {0.3086, 0.6094, 0.0820};

struct Rgb {
    double r, g, b;
    double operator[](int i) const { return i == 0 ? r : (i == 1 ? g : b); }
};

// A colour as a row vector through the matrix, computed here in double.
Rgb Apply(const Mat4x4& m, Rgb c) {
    double out[3];
    for (int k = 0; k < 3; ++k)
        out[k] = c.r * m.Get(0, k) + c.g * m.Get(1, k) + c.b * m.Get(2, k) + m.Get(3, k);
    return {out[0], out[1], out[2]};
}

double Luminance(Rgb c) {
    return kLum[0] * c.r + kLum[1] * c.g + kLum[2] * c.b;
}

void ExpectRgbNear(Rgb actual, Rgb expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

// A primary picks out one row of the matrix, the mixed colours use all three, and the grey lies on
// the axis that the hue rotations leave fixed.
const Rgb kColours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.2, 0.5, 0.9}, {0.8, 0.3, 0.1}, {0.5, 0.5, 0.5}};

Float4x4 RandomMatrix(std::mt19937& gen) {
    std::uniform_real_distribution<float> dist(-2.f, 2.f);
    Float4x4 m{};
    for (auto& row : m)
        for (float& v : row) v = dist(gen);
    return m;
}

Mat4x4 WithRange(Float4x4 m, std::array<float, 4> column3) {
    Mat4x4 out(std::span<const float>(&m[0][0], 16));
    out.Column(3, column3);
    return out;
}

TEST(Mat4x4Test, Construction) {
    // The corner is 0 and not 1 as in an ordinary identity, because column 3 is range data and
    // takes no part in the colour arithmetic.
    const Mat4x4 identity2;
    EXPECT_EQ(identity2.Get(3, 3), 0.f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(identity2.Get(r, c), (r == c && r < 3) ? 1.f : 0.f);

    std::array<float, 16> v{};
    // All entries differ, so a transposed read would show: row 1, column 0 is 4.5, its mirror 1.5.
    for (int i = 0; i < 16; ++i) v[size_t(i)] = float(i) + 0.5f;
    const Mat4x4 m16(v);
    EXPECT_EQ(m16.Get(1, 0), v[4]);
    EXPECT_EQ(m16.Get(3, 2), v[14]);
    EXPECT_EQ(m16.ToRowMajor(), v);
    EXPECT_TRUE(m16.Clone().Equals(m16));

    const std::array<float, 4> four{1, 2, 3, 4};
    const Mat4x4 m4(four);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m4.Get(r, c), float(r + 1));

    // A plain matrix keeps its linear part and offsets and loses its range column.
    const Float4x4 plain = m16;
    const Mat4x4 converted = plain;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(converted.Get(r, c), (r == 3 && c == 3) || c == 3 ? 0.f : m16.Get(r, c));

    // Too few values for a full matrix: what is there, the rest zero.
    const std::array<float, 5> five{9, 8, 7, 6, 5};
    // The first four values fill row 0 and the fifth starts row 1. The rest is zero and not the
    // identity: entry (1, 1) is 0.
    const Mat4x4 m5(five);
    EXPECT_EQ(m5.Get(1, 0), 5.f);
    EXPECT_EQ(m5.Get(1, 1), 0.f);
}

// A usual affine product would send b's offset through a. Here, if b adds 0.1 and a doubles, the
// result adds 0.1 and not 0.2.
TEST(Mat4x4Test, MatrixmultAppliesTheSecondThenTheFirstAndSumsOffsets) {
    std::mt19937 gen(7);
    for (int trial = 0; trial < 5; ++trial) {
        const Mat4x4 a(RandomMatrix(gen)), b(RandomMatrix(gen));
        const Mat4x4 product = Mat4x4::FromEntries(Mat4x4::Matrixmult(a, b, false));
        for (const Rgb c : kColours) {
            // Linear parts chained, b first; the offsets are summed, not carried through a.
            Mat4x4 linearA = a, linearB = b;
            // With their offset rows cleared both matrices are purely linear, so the chained call
            // yields the linear part alone and the offsets can be added by hand.
            linearA.Row(3, std::array<float, 4>{0, 0, 0, 0});
            linearB.Row(3, std::array<float, 4>{0, 0, 0, 0});
            const Rgb chained = Apply(linearA, Apply(linearB, c));
            const Rgb expected{chained.r + a.Get(3, 0) + b.Get(3, 0), chained.g + a.Get(3, 1) + b.Get(3, 1),
                               chained.b + a.Get(3, 2) + b.Get(3, 2)};
            ExpectRgbNear(Apply(product, c), expected, 1e-4, "trial " + std::to_string(trial));
        }
        EXPECT_EQ(product.Column(3), (std::array<float, 4>{0, 0, 0, 0}));
    }
}

TEST(Mat4x4Test, RangeDataIsAveragedOnlyWithRanges) {
    struct Case {
        std::array<float, 4> first, second, expected;
    };
    // The fourth value is split into the nearest whole number and a remainder, and the two are
    // averaged apart, the whole numbers by integer division. 12.25 and 31.75 are 12 + 0.25 and 32
    // - 0.25, giving 22 + 0; 10.5 and 13 give 11 + 0.25, where a plain mean would be 11.75. The
    // other three values are plain means.
    const Case cases[] = {
        {{0.5f, 0.2f, 0.1f, 12.25f}, {0.5f, 0.2f, 0.1f, 12.25f}, {0.5f, 0.2f, 0.1f, 12.25f}},  // equal: kept
        {{0.2f, 0.4f, 0.6f, 12.25f}, {0.4f, 0.f, 0.2f, 31.75f}, {0.3f, 0.2f, 0.4f, 22.f}},
        {{0, 0, 0, 10.5f},
         {0, 0, 0, 13.f},
         {0, 0, 0, 11.25f}},  // 10.5 rounds to even 10: 23 / 2 = 11, + 0.25
        {{0, 0, 0, 11.3f}, {0, 0, 0, 20.6f}, {0, 0, 0, 15.95f}},
        {{0, 0, 0, 0.4f}, {0, 0, 0, 0.f}, {0, 0, 0, 0.2f}},
    };
    std::mt19937 gen(3);
    for (const auto& c : cases) {
        const Mat4x4 a = WithRange(RandomMatrix(gen), c.first);
        const Mat4x4 b = WithRange(RandomMatrix(gen), c.second);
        const Mat4x4 kept = Mat4x4::FromEntries(Mat4x4::Matrixmult(a, b, true));
        const auto column = kept.Column(3);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(column[i], c.expected[i], 1e-5) << i;
        Mat4x4 merged = a;
        merged.MultWithRanges(b);
        EXPECT_TRUE(merged.Equals(kept));

        // The colour part is the same either way.
        const Mat4x4 plain = Mat4x4::FromEntries(Mat4x4::Matrixmult(a, b, false));
        EXPECT_EQ(plain.Column(3), (std::array<float, 4>{0, 0, 0, 0}));
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(kept.Get(r, k), plain.Get(r, k));
    }

    Mat4x4 m = WithRange(Float4x4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}},
                         {0.5f, 0.2f, 0.1f, 12.25f});
    // Mult is the form without ranges: even the identity as operand clears column 3.
    m.Mult(Mat4x4());
    EXPECT_EQ(m.Column(3), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST(Mat4x4Test, MultLetsTheNewMatrixActFirst) {
    Mat4x4 m;
    Mat4x4 swap;
    swap.SwapRGBTo(SwapType::BGR, 1);
    m.Mult(swap);
    m.Scale(1);  // no-op, keeps the chain honest
    Mat4x4 weights(std::array<float, 16>{1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0});
    // Mult puts its argument in front of what the matrix already does. Blue is tripled and then
    // moved to red, giving 3; with the swap first it would meet red's weight of 1.
    m.Mult(weights);
    // Channels are weighted (1, 2, 3) first, then swapped.
    ExpectRgbNear(Apply(m, {0, 0, 1}), {3, 0, 0}, 1e-6, "blue");
    ExpectRgbNear(Apply(m, {1, 0, 0}), {0, 0, 1}, 1e-6, "red");

    Mat4x4 scaleThenLighten;
    scaleThenLighten.Scale(2);
    // The later call acts last: 0.2 · 2 + 0.1 = 0.5, where doubling the offset too would give 0.6.
    scaleThenLighten.Lighten(0.1f);
    ExpectRgbNear(Apply(scaleThenLighten, {0.2, 0.3, 0.4}), {0.5, 0.7, 0.9}, 1e-6, "scale, lighten");
}

TEST(Mat4x4Test, RatioBlendsTowardTheIdentity) {
    const std::array<float, 16> values{0.2f, 0.4f, 0.6f, 0.7f,  //
                                       0.1f, 0.5f, 0.3f, 0.6f,  //
                                       0.9f, 0.8f, 3.0f, 0.5f,  //
                                       0.2f, 0.2f, 0.2f, 12.25f};
    const Mat4x4 original(values);
    struct Case {
        // Ratios outside 0 to 1 act as the nearer end. At 0.25 the diagonal entry 3.0 goes to 1 +
        // 2 · 0.25 = 1.5, while the entry 0.4 and the offset 0.2 shrink to 0.1 and 0.05.
        float ratio, effective;
    };
    for (const Case c :
         {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{2, 1}, Case{-1, 0}, Case{0.25f, 0.25f}}) {
        // Ratio changes the matrix in place, so each case starts from the original; otherwise the
        // blends would compound.
        Mat4x4 m = original;
        m.Ratio(c.ratio);
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < 3; ++k) {
                const double o = original.Get(r, k);
                const double expected = r == k ? 1 + (o - 1) * c.effective : o * c.effective;
                EXPECT_NEAR(m.Get(r, k), expected, 1e-6) << c.ratio << " [" << r << "," << k << "]";
            }
            EXPECT_NEAR(m.Get(3, r), 0.2 * c.effective, 1e-6) << c.ratio;
        }
        EXPECT_EQ(m.Column(3), original.Column(3)) << c.ratio;  // range data kept
    }
}

TEST(Mat4x4Test, SaturationKeepsLuminance) {
    Mat4x4 grey;
    grey.Saturate(0);
    ExpectRgbNear(Apply(grey, {1, 0, 0}), {0.3086, 0.3086, 0.3086}, 1e-6, "red to grey");

    Mat4x4 same;
    same.Saturate(1);
    EXPECT_TRUE(same.Equals(Mat4x4()));

    // Nothing is clamped. At 2, red becomes (1.6914, -0.3086, -0.3086), whose luminance is still
    // 0.3086; cutting the negative channels off would raise it.
    for (float sat : {0.f, 0.5f, 2.f}) {
        Mat4x4 m;
        m.Saturate(sat);
        for (const Rgb c : kColours) {
            const Rgb out = Apply(m, c);
            EXPECT_NEAR(Luminance(out), Luminance(c), 1e-5) << sat;
            // Each channel moves away from (or toward) the grey by the factor sat.
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k] - Luminance(c), sat * (c[k] - Luminance(c)), 1e-5);
        }
    }
}

// Rotation of a column vector by `degrees` about the grey axis (1, 1, 1)/√3 (Rodrigues).
Rgb RotateAboutGrey(Rgb c, double degrees) {
    const double t = degrees * kPi / 180, k = 1 / std::sqrt(3.0);
    const double cs = std::cos(t), sn = std::sin(t);
    const double v[3] = {c.r, c.g, c.b};
    const double dot = k * (v[0] + v[1] + v[2]);
    const double cross[3] = {k * (v[2] - v[1]), k * (v[0] - v[2]), k * (v[1] - v[0])};  // k × v
    double out[3];
    // The part along the axis stays and the rest turns. For red at 120 degrees the axis term gives
    // each channel 0.5, the cosine takes 0.5 from red, and the cross term adds 0.5 to green and
    // takes 0.5 from blue: (0, 1, 0).
    for (int i = 0; i < 3; ++i) out[i] = v[i] * cs + cross[i] * sn + k * dot * (1 - cs);
    return {out[0], out[1], out[2]};
}

TEST(Mat4x4Test, SimpleHueRotationTurnsAboutTheGreyAxis) {
    for (float degrees : {0.f, 30.f, 120.f, 200.f, 360.f, -45.f}) {
        Mat4x4 m;
        // With true the rotation keeps the sum of the channels, not the luminance: red turned into
        // green goes from 0.3086 to 0.6094.
        m.HueRotate(degrees, true);
        for (const Rgb c : kColours) {
            ExpectRgbNear(Apply(m, c), RotateAboutGrey(c, degrees), 2e-6,
                          "rotate " + std::to_string(degrees));
        }
    }
    Mat4x4 third;
    third.HueRotate(120, true);
    ExpectRgbNear(Apply(third, {1, 0, 0}), {0, 1, 0}, 1e-6, "red to green");
    for (float degrees : {0.f, 360.f}) {
        Mat4x4 m;
        m.HueRotate(degrees, true);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.Get(r, k), r == k ? 1 : 0, 1e-6);
    }
}

TEST(Mat4x4Test, LuminanceHueRotationKeepsLuminanceAndGreys) {
    for (float degrees : {15.f, 90.f, 120.f, 180.f, 270.f, 333.f}) {
        Mat4x4 m;
        m.HueRotate(degrees, false);
        for (const Rgb c : kColours) EXPECT_NEAR(Luminance(Apply(m, c)), Luminance(c), 1e-5) << degrees;
        ExpectRgbNear(Apply(m, {0.4, 0.4, 0.4}), {0.4, 0.4, 0.4}, 1e-5, "grey");
        // It really turns: red no longer maps to red.
        const Rgb red = Apply(m, {1, 0, 0});
        // The identity would pass the luminance and grey checks as well, so a visible change of
        // red is asked for too.
        EXPECT_GT(std::fabs(red.r - 1) + std::fabs(red.g) + std::fabs(red.b), 0.1) << degrees;
    }
    Mat4x4 none;
    none.HueRotate(0, false);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(none.Get(r, k), r == k ? 1 : 0, 1e-6);
}

// Entry i of a swap map is the channel that input i goes to, not the one output i comes from. GBR
// is {1, 2, 0}, so (0.1, 0.2, 0.3) becomes (0.3, 0.1, 0.2) and not (0.2, 0.3, 0.1). Inverting by
// half gives c + 0.5 · (1 - 2c), which is 0.5 for any colour.
TEST(Mat4x4Test, InvertAndSwapMoveChannels) {
    struct Case {
        const char* what;
        void (*apply)(Mat4x4&);
        Rgb in, out;
    };
    const Case cases[] = {
        {"invert 1", [](Mat4x4& m) { m.Invert(1); }, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}},
        {"invert 1 colour", [](Mat4x4& m) { m.Invert(1); }, {0.1, 0.6, 1.0}, {0.9, 0.4, 0.0}},
        {"invert 0.5", [](Mat4x4& m) { m.Invert(0.5f); }, {0.1, 0.6, 1.0}, {0.5, 0.5, 0.5}},
        {"BGR 0.5", [](Mat4x4& m) { m.SwapRGBTo(SwapType::BGR, 0.5f); }, {1, 0, 0}, {0.5, 0, 0.5}},
        {"BGR 1", [](Mat4x4& m) { m.SwapRGBTo(SwapType::BGR, 1); }, {0.1, 0.2, 0.3}, {0.3, 0.2, 0.1}},
        {"BRG red", [](Mat4x4& m) { m.SwapRGBTo(SwapType::BRG, 1); }, {1, 0, 0}, {0, 0, 1}},
        {"BRG green", [](Mat4x4& m) { m.SwapRGBTo(SwapType::BRG, 1); }, {0, 1, 0}, {1, 0, 0}},
        {"BRG blue", [](Mat4x4& m) { m.SwapRGBTo(SwapType::BRG, 1); }, {0, 0, 1}, {0, 1, 0}},
        {"GBR", [](Mat4x4& m) { m.SwapRGBTo(SwapType::GBR, 1); }, {0.1, 0.2, 0.3}, {0.3, 0.1, 0.2}},
        {"RGB", [](Mat4x4& m) { m.SwapRGBTo(SwapType::RGB, 1); }, {0.1, 0.2, 0.3}, {0.1, 0.2, 0.3}},
    };
    for (const auto& c : cases) {
        Mat4x4 m;
        c.apply(m);
        ExpectRgbNear(Apply(m, c.in), c.out, 1e-6, c.what);
    }
}

TEST(Mat4x4Test, ZeroRatiosChangeNothingNotEvenTheRange) {
    const Mat4x4 original =
        WithRange(Float4x4{{{0.5f, 0.1f, 0, 0}, {0, 1, 0.2f, 0}, {0, 0, 1, 0}, {0.1f, 0, 0, 0}}},
                  {0.5f, 0.2f, 0.1f, 12.25f});
    Mat4x4 inverted = original;
    // Multiplying by an identity would not do for ratio 0, since Mult clears column 3; the matrix
    // has to stay untouched.
    inverted.Invert(0);
    EXPECT_TRUE(inverted.Equals(original));
    Mat4x4 swapped = original;
    swapped.SwapRGBTo(SwapType::BGR, 0);
    EXPECT_TRUE(swapped.Equals(original));
}

TEST(Mat4x4Test, EqualityIsExact) {
    Mat4x4 a, b;
    EXPECT_TRUE(a.Equals(b));
    // A single value writes the first entry of the row and leaves the others. 1 + 1.2e-7 rounds to
    // the next float above 1; the ASSERT makes sure it has not fallen back to 1, which would leave
    // nothing to compare.
    b.Row(2, std::array<float, 1>{1.f + 1.2e-7f});
    ASSERT_NE(b.Get(2, 0), 1.f);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_FALSE(a == b);
    a.Column(0, std::array<float, 3>{1.f, 0.f, 1.f + 1.2e-7f});
    EXPECT_TRUE(a == b);
}

TEST(Mat4x4Test, SwapTypesFromText) {
    struct Case {
        const char* text;
        // R reads as 0, G as 1 and whatever else as 2, B included. Text after the third character
        // is ignored.
        SwapType::Map expected;
    };
    const Case cases[] = {
        {"GBR", {1, 2, 0}},       {"xyz", {2, 2, 2}}, {"RGB", SwapType::RGB},
        {"BRGxx", SwapType::BRG}, {"rgb", {2, 2, 2}},  // upper case only
        {"RG", {0, 1, 2}},  // too short: the missing one counts as any other character
    };
    for (const auto& c : cases) EXPECT_TRUE(SwapType::Equals(SwapType::Make(c.text), c.expected)) << c.text;
    EXPECT_FALSE(SwapType::Equals(SwapType::GRB, SwapType::GBR));
}

TEST(Mat4x4Test, TextFormRowByRow) {
    EXPECT_EQ(Mat4x4().ToString(), "1, 0, 0, 0\n0, 1, 0, 0\n0, 0, 1, 0\n0, 0, 0, 0");
    EXPECT_EQ(CM::CustomColorMatrix::BlackAndWhite.ToString(),
              "1.5, 1.5, 1.5, 0\n1.5, 1.5, 1.5, 0\n1.5, 1.5, 1.5, 0\n-1, -1, -1, 0");
}

TEST(Mat4x4Test, Presets) {
    for (const Rgb c : kColours) {
        // The coefficients of one output run down a column: 0.393, 0.769 and 0.189 are the entries
        // (0, 0), (1, 0) and (2, 0).
        ExpectRgbNear(Apply(CM::CustomColorMatrix::Sepia, c),
                      {0.393 * c.r + 0.769 * c.g + 0.189 * c.b, 0.349 * c.r + 0.686 * c.g + 0.168 * c.b,
                       0.272 * c.r + 0.534 * c.g + 0.131 * c.b},
                      1e-6, "sepia");
        // The result is not clamped: the grey 0.5 comes out as 1.25.
        const double bw = 1.5 * (c.r + c.g + c.b) - 1;
        ExpectRgbNear(Apply(CM::CustomColorMatrix::BlackAndWhite, c), {bw, bw, bw}, 1e-6, "black and white");
    }
}

}  // namespace
