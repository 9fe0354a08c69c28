/*
 * Runs the tilt, shake and gyroscope input frame by frame and checks the acceleration and gravity
 * that the game reads. Values come from three sources: scripted sensors, emulation by keys and
 * mouse, and readings set in place of a real device's. The Sensors fixture installs a subsystem
 * that begins an input frame on each poll, so nothing changes until Frames runs. Time is counted
 * in frames of 1/60 s, and expected angles follow from the number of frames.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/Input.h"
#include "engine/input/SensorEmulation.h"

using namespace engine;
using input_detail::DeviceReading;

namespace {

// Calls Input::BeginFrame from the frame's polling step, so that RunFrame moves the input forward.
class InputPoll : public Subsystem {
public:
    const char* name() const override { return "test input"; }
    void PollInput() override { Input::BeginFrame(); }
};

class Sensors : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        Engine::AddSubsystem(std::make_unique<InputPoll>());
        // The drag test depends on this size: its 270 and 480 pixels are a quarter of the width
        // and of the height.
        Screen::SetSize(1080, 1920);
        Frames(1);  // the clock starts: later frames are 1/60 s long
    }
    void TearDown() override { ResetProcessState(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.f / 60.f);
    }
    static void Hold(const std::string& key) { Input::ScriptKey(key, true); }
    static void Release(const std::string& key) { Input::ScriptKey(key, false); }
    static Vector3 Gravity() { return Input::gyro().gravity; }
    static void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};

const Vector3 kUpright{0, -1, 0};
// About 0.7071, the sine and cosine of 45 degrees.
const float kS45 = std::sqrt(0.5f);

TEST_F(Sensors, ScriptedTiltIsTheAccelerometerAndTheGravityAndWinsOverKeys) {
    // Has length 1, since 0.36 + 0.64 = 1, so it is a valid gravity direction as it stands.
    const Vector3 tilt{0.6f, -0.8f, 0};
    Input::ScriptTilt(tilt);
    // Held for 30 frames, this key alone would turn the phone 45 degrees, so a leak into the
    // scripted tilt would show.
    Hold("left");
    Frames(30);
    ExpectNear(Input::acceleration(), tilt);
    ExpectNear(Gravity(), tilt);

    Input::ClearScriptedSensors();
    Frames(30);  // the held key takes over: 45 degrees to the left
    // Near 45 degrees one frame's turn of 1.5 degrees changes a component by about 0.019, so the
    // tolerance allows for one frame more or less.
    ExpectNear(Gravity(), {-kS45, -kS45, 0}, 0.03f);
}

TEST_F(Sensors, ShakeIsAShortSpikeThatGravityIgnores) {
    Input::ScriptTilt(kUpright);
    Frames(1);
    Input::ScriptShake();
    float lastX = 0;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        const Vector3 jolt = Input::acceleration() - kUpright;
        // The dot product is the squared length, so 4 means a jolt of at least 2 g.
        EXPECT_GE(glm::dot(jolt, jolt), 4.f) << "strong enough for the game's shake test, frame " << i;
        // A sign change makes the product negative. In the first frame lastX is 0 and so is the
        // product, hence the limit of 1 there.
        EXPECT_LT(jolt.x * lastX, 0.f + (i == 0 ? 1.f : 0.f)) << "alternating, frame " << i;
        lastX = jolt.x;
        ExpectNear(Gravity(), kUpright);
    }
    // The spike lasts six frames; the seventh is back to plain gravity.
    Frames(1);
    ExpectNear(Input::acceleration(), kUpright);
}

struct KeyCase {
    const char* key;
    Vector3 after45;  // gravity once turned 45 degrees
};

class EmulatedKeys : public Sensors, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EmulatedKeys, TiltSmoothlyAndComeBackWhenLetGo) {
    EXPECT_TRUE(Input::isSensorEmulated());
    EXPECT_TRUE(Input::isGyroSupported()) << "the emulated phone has a gyroscope";
    Hold(GetParam().key);
    Vector3 last = kUpright;
    float largestTurn = 0;
    for (int i = 0; i < 30; ++i) {  // half a second at 90 degrees a second
        Frames(1);
        // Both vectors have length 1, so acos of their dot product is the angle between them.
        // Rounding can push the product just above 1, where acos gives NaN, so it is capped.
        largestTurn = std::max(largestTurn, std::acos(std::min(1.f, glm::dot(Gravity(), last))) * kRad2Deg);
        last = Gravity();
    }
    ExpectNear(Gravity(), GetParam().after45, 1e-3f);
    ExpectNear(Input::acceleration(), Gravity());  // a still phone feels only gravity
    // 90 degrees a second is 1.5 degrees a frame; the rest is room for rounding.
    EXPECT_LE(largestTurn, 1.51f) << "no jumps";
    Release(GetParam().key);
    // 180 degrees a second for a quarter of a second undoes the 45 degrees.
    Frames(15);  // back at twice the speed
    ExpectNear(Gravity(), kUpright, 1e-4f);
}

// Each arrow shares its direction with a letter key. Left and right move gravity along x, up and
// down along z.
INSTANTIATE_TEST_SUITE_P(Bindings, EmulatedKeys,
                         ::testing::Values(KeyCase{"left", {-kS45, -kS45, 0}}, KeyCase{"a", {-kS45, -kS45, 0}},
                                           KeyCase{"right", {kS45, -kS45, 0}}, KeyCase{"d", {kS45, -kS45, 0}},
                                           KeyCase{"up", {0, -kS45, -kS45}}, KeyCase{"w", {0, -kS45, -kS45}},
                                           KeyCase{"down", {0, -kS45, kS45}}, KeyCase{"s", {0, -kS45, kS45}}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(Sensors, HeldKeyTurnsThePhoneUpsideDownAtMost) {
    Hold("left");
    // Four seconds at 90 degrees a second would be a full circle and end upright again, so this
    // result needs the stop at 180 degrees.
    Frames(240);
    ExpectNear(Gravity(), {0, 1, 0}, 1e-4f);
}

TEST_F(Sensors, RightButtonDragTilts) {
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_RIGHT;
            e.button.x = x;
            e.button.y = y;
        }
        Input::HandleEvent(e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 540, 960);
    Frames(1);
    mouse(SDL_MOUSEMOTION, 540 + 270, 960);  // a quarter of the width to the right: 45 degrees right
    Frames(1);
    ExpectNear(Gravity(), {kS45, -kS45, 0}, 1e-3f);
    // The drag is measured from where the button went down, not from the last position: x is back
    // at 540, so the tilt to the right is gone.
    mouse(SDL_MOUSEMOTION, 540, 960 - 480);  // back across, a quarter of the height up: tipped away
    Frames(1);
    ExpectNear(Gravity(), {0, -kS45, -kS45}, 1e-3f);
    mouse(SDL_MOUSEBUTTONUP, 540, 480);
    Frames(15);
    ExpectNear(Gravity(), kUpright, 1e-4f);
}

TEST_F(Sensors, SpaceShakesOncePerPress) {
    auto spikes = [](int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const Vector3 d = Input::acceleration() - Gravity();
            // Counts frames in which the acceleration is more than 1 g away from gravity.
            n += glm::dot(d, d) > 1.f;
            EXPECT_NEAR(Gravity().y, -1.f, 1e-5f);
        }
        return n;
    };
    Hold("space");
    // Held for 30 frames, the key still gives a single shake of six frames.
    EXPECT_EQ(spikes(30), 6);
    Release("space");
    EXPECT_EQ(spikes(2), 0);
    // Only a new press after the release starts another shake.
    Hold("space");
    EXPECT_EQ(spikes(10), 6);
}

TEST_F(Sensors, TypingDoesNotTilt) {
    // While text is being typed, the letter and the space belong to the text. Otherwise 20 frames
    // of "a" would tilt the phone 30 degrees.
    Input::StartTextInput();
    Hold("a");
    Hold("space");
    Frames(20);
    ExpectNear(Gravity(), kUpright);
    ExpectNear(Input::acceleration(), kUpright);
}

TEST_F(Sensors, ScriptedGyroscopePresenceWinsUntilCleared) {
    Frames(1);
    EXPECT_TRUE(Input::isGyroSupported());
    Input::ScriptGyroSupported(false);
    Frames(1);
    EXPECT_FALSE(Input::isGyroSupported());
    Input::ClearScriptedSensors();
    Frames(1);
    EXPECT_TRUE(Input::isGyroSupported());
}

// A phone with only an accelerometer: gravity is filtered from it, its jolts fade, and the keys
// do nothing.
TEST_F(Sensors, DeviceAccelerometerGivesLowPassGravity) {
    DeviceReading r;
    r.hasAccelerometer = true;
    r.acceleration = kUpright;
    input_detail::OverrideDeviceSensors(r);
    Frames(1);
    EXPECT_FALSE(Input::isSensorEmulated());
    EXPECT_FALSE(Input::isGyroSupported()) << "no gyroscope and no gravity sensor";

    r.acceleration = {1, 0, 0};
    input_detail::OverrideDeviceSensors(r);
    // Would tilt the emulated phone, but must have no effect on a device's own readings.
    Hold("right");
    Frames(9);  // 0.15 s, the filter's time constant
    ExpectNear(Input::acceleration(), {1, 0, 0});
    // After one time constant the filter has covered 1 - 1/e, about 0.632, of the way from 0 to 1.
    EXPECT_NEAR(Gravity().x, 1 - std::exp(-1.f), 0.01f);
    // Two more seconds are over 13 time constants, so what remains is far below the tolerance.
    Frames(120);
    ExpectNear(Gravity(), {1, 0, 0}, 1e-3f);

    for (int i = 0; i < 60; ++i) {  // a hand shaking it at 30 Hz
        // The two values average 1 but lie 3 g to either side. The filter covers about a tenth of
        // the gap in a frame, so gravity moves by roughly 0.32 at most and stays within 0.4.
        r.acceleration = {i % 2 ? 4.f : -2.f, 0, 0};
        input_detail::OverrideDeviceSensors(r);
        Frames(1);
        EXPECT_NEAR(Gravity().x, 1, 0.4f);
    }
}

TEST_F(Sensors, DeviceGravitySensorIsUsedAsItIs) {
    DeviceReading r;
    r.hasAccelerometer = true;
    // Far from the gravity reading below, so gravity taken from the accelerometer would not match.
    r.acceleration = {3, -1, 0};
    r.hasGravity = true;
    r.gravity = {0.6f, -0.8f, 0};
    input_detail::OverrideDeviceSensors(r);
    Frames(1);
    // No gyroscope is set in the reading; the gravity sensor is enough to count as support.
    EXPECT_TRUE(Input::isGyroSupported());
    ExpectNear(Gravity(), {0.6f, -0.8f, 0});
    ExpectNear(Input::acceleration(), {3, -1, 0});
}

// SDL reads m/s² pointing away from the ground; the game reads g pointing to it.
TEST(SensorAxes, SdlReadingsBecomeGameGravity) {
    struct Case {
        const char* pose;
        float sdl[3];
        Vector3 game;
    };
    // 9.80665 m/s² is 1 g, so each reading is divided by that and negated: 9.80665 on y becomes
    // -1.
    for (const Case& c : {Case{"upright", {0, 9.80665f, 0}, {0, -1, 0}}, Case{"face up", {0, 0, 9.80665f}, {0, 0, -1}},
                          Case{"left edge down", {9.80665f, 0, 0}, {-1, 0, 0}}}) {
        const Vector3 g = input_detail::AccelerationFromSdl(c.sdl);
        EXPECT_NEAR(g.x, c.game.x, 1e-5f) << c.pose;
        EXPECT_NEAR(g.y, c.game.y, 1e-5f) << c.pose;
        EXPECT_NEAR(g.z, c.game.z, 1e-5f) << c.pose;
    }
    // The emulated "left" tilt is that same pose on the way.
    EXPECT_LT(input_detail::SensorEmulation::GravityFor(90, 0).x, -0.99f);
}

}  // namespace
