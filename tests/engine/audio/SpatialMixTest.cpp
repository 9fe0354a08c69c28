/*
 * Checks the pure calculation that turns a source, a listener and mix settings into a gain and a
 * position relative to the listener. No audio device is involved: a table of labelled cases feeds
 * one parameterised test, and a separate test covers non-finite input.
 */
#include <gtest/gtest.h>

#include "engine/audio/SpatialMix.h"

using namespace engine;

namespace {

struct MixCase {
    const char* label;
    SpatialInput in;
    Vector3 position;  // expected direction (normalised)
    float gain;
};
// GoogleTest finds this by argument lookup and prints the label instead of the struct's raw bytes.
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.label; }


// Distances of 1 and 801 leave a span of 800, so linear gain at distance d is (801 - d) / 800.
SpatialInput At(Vector3 source, float blend, AudioRolloffMode mode = AudioRolloffMode::Linear, float pan = 0,
                float volume = 1) {
    SpatialInput in;
    in.source = source;
    in.listener = Vector3(10, 20, -10);  // the camera's usual place
    in.spatialBlend = blend;
    in.rolloff = mode;
    in.panStereo = pan;
    in.volume = volume;
    in.minDistance = 1;
    in.maxDistance = 801;
    return in;
}

class SpatialMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(SpatialMix, PlacesAndAttenuates) {
    const MixCase& c = GetParam();
    const SpatialOutput out = ComputeSpatialMix(c.in);
    EXPECT_NEAR(out.gain, c.gain, 1e-4f);
    // Only direction is compared, so the output's length is free, but it must not be zero or
    // normalising gives NaN.
    const Vector3 dir = glm::normalize(out.position);
    EXPECT_NEAR(dir.x, c.position.x, 1e-3f);
    EXPECT_NEAR(dir.y, c.position.y, 1e-3f);
    EXPECT_NEAR(dir.z, c.position.z, 1e-3f);
}

const float kHalf = 0.70710678f;

// LinearHalfway lies 411 - 10 = 401 away, giving 400 / 800 = 0.5. Ahead is +z in the scene but -z
// in the output. At half blend and distance 801 the spatial part is silent, leaving 0.5 from the
// flat part, with the direction midway between up and ahead.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialMix,
    ::testing::Values(
        MixCase{"FlatCentreIsAheadAtFullVolume", At({500, 0, 0}, 0, AudioRolloffMode::Linear, 0, 0.6f), {0, 0, -1}, 0.6f},
        MixCase{"FlatPanRight", At({0, 0, 0}, 0, AudioRolloffMode::Linear, 1), {1, 0, 0}, 1},
        MixCase{"FlatPanHalfLeft", At({0, 0, 0}, 0, AudioRolloffMode::Linear, -kHalf), {-kHalf, 0, -kHalf}, 1},
        MixCase{"AtTheListenerIsFull", At({10, 20, -10}, 1), {0, 0, -1}, 1},
        MixCase{"ToTheRightIsHeardRight", At({15, 20, -10}, 1), {1, 0, 0}, 1 - 4.f / 800},
        MixCase{"InFrontOfTheCameraIsAhead", At({10, 20, 0}, 1), {0, 0, -1}, 1 - 9.f / 800},
        MixCase{"LinearHalfway", At({411, 20, -10}, 1), {1, 0, 0}, 0.5f},
        MixCase{"LinearPastTheEndIsSilent", At({10, 2000, -10}, 1), {0, 1, 0}, 0},
        MixCase{"LogarithmicIsInverseDistance", At({10, 24, -10}, 1, AudioRolloffMode::Logarithmic), {0, 1, 0}, 0.25f},
        MixCase{"HalfBlendAtTheEndKeepsTheFlatHalf", At({10, 821, -10}, 0.5f), {0, kHalf, -kHalf}, 0.5f},
        MixCase{"MutedIsSilent", [] { auto in = At({10, 20, -10}, 0); in.mute = true; return in; }(), {0, 0, -1}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// NaN fails every ordered comparison, so it can slip through a simple range check; here it enters
// through both position and volume.
TEST(SpatialMixInput, NonFiniteValuesDoNotLeak) {
    SpatialInput in = At({std::nanf(""), 0, 0}, 1);
    in.volume = std::nanf("");
    const SpatialOutput out = ComputeSpatialMix(in);
    EXPECT_TRUE(std::isfinite(out.gain));
    EXPECT_TRUE(std::isfinite(out.position.x) && std::isfinite(out.position.y) && std::isfinite(out.position.z));
}

}  // namespace
