/*
 * Rolls the glass toward the phone's tilt in fixed steps. Awake picks up the gyroscope if there is
 * one, and each FixedUpdate then takes either the gyro path or the accelerometer path. Both ease
 * _rollAngle toward a target and write it to the transform through ApplyRoll. The accelerometer
 * path also eases the liquid's flow and looks at the glass's present angle first, because a nearly
 * inverted glass follows other rules.
 */
#include "game/drink/AccleSecond.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/drink/Fizz.h"
#include "game/drink/GrivityControl.h"
#include "game/drink/TiltMath.h"

namespace game {

namespace {
constexpr float kGyroRate = 20.f;
constexpr float kSlowRate = 0.25f;
constexpr float kFlowRate = 10.f;
constexpr float kFlowPerG = 20.f;
constexpr float kDegreesPerG = 180.f;
constexpr float kPourClamp = 25.f;
}  // namespace

void AccleSecond::Reflect(engine::TypeBuilder<AccleSecond>& t) {
    t.Field("sensitivity", &AccleSecond::sensitivity)
        .Field("buoyancyRegion", &AccleSecond::buoyancyRegion)
        .Field("_rollAngle", &AccleSecond::_rollAngle)
        .Field("_flowVariation", &AccleSecond::_flowVariation);
}

void AccleSecond::ResetStatics() {
    Instance = nullptr;
}

float AccleSecond::GetAngle(engine::Vector2 point, engine::Vector2 center) {
    // atan2 spans -180 to 180, so adding 450 (a 90 degree turn plus a full circle) keeps the sum
    // positive and fmod lands in 0 to 360. Gravity toward the left, (-1, 0), gives 180 + 450 =
    // 630, then 270.
    return std::fmod(ToDegrees(std::atan2(point.y - center.y, point.x - center.x)) + 450.f, 360.f);
}

float AccleSecond::ToDegrees(float radians) {
    return radians * 180.f / 3.14159265358979f;
}

void AccleSecond::Awake() {
    Instance = this;
    if (engine::Input::isGyroSupported()) {
        m_Gyro = &engine::Input::gyro();
        m_Gyro->enabled = true;
    }
}

void AccleSecond::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    // Checked on each step, so switching the gyroscope off later moves the glass to the
    // accelerometer path.
    if (m_Gyro && engine::Input::isGyroSupported() && m_Gyro->enabled)
        GyroStep(step);
    else
        AccelerometerStep(step);
}

float AccleSecond::GlassEulerZ() const {
    return transform()->localEulerAngles().z;
}

void AccleSecond::ApplyRoll() {
    transform()->setLocalRotation(glm::angleAxis(_rollAngle * engine::kDeg2Rad, engine::Vector3(0, 0, 1)));
}

void AccleSecond::GyroStep(float step) {
    const engine::Vector3 g = m_Gyro->gravity;
    _rollAngle = LerpAngle(_rollAngle, GetAngle({g.x, g.y}, {0, 0}), step * kGyroRate);
    ApplyRoll();
    if (!Fizz::isRefilling) return;
    // During a pour the glass stays within 25 degrees of upright.
    const float z = GlassEulerZ();
    // Angles above 180 are leftward tilts: 30 becomes 25, 330 becomes -25 and 340 stays. Only the
    // transform is limited; _rollAngle goes on following the phone.
    if (z > kPourClamp && z <= 180.f)
        transform()->setLocalEulerAngles({0, 0, kPourClamp});
    else if (z > 180.f && z < 360.f - kPourClamp)
        transform()->setLocalEulerAngles({0, 0, -kPourClamp});
}

void AccleSecond::AccelerometerStep(float step) {
    float z = GlassEulerZ();
    if (z > 135.f && z < 225.f) {
        // Nearly inverted: the tilt slows down and the add-ins fall toward the mouth.
        if (z < 150.f)
            GrivityControl::grivityTopRight = true;
        else
            SlowStep(step);
        // Read again because SlowStep may have turned the glass since the first reading.
        z = GlassEulerZ();
        if (z > 215.f && z < 225.f) {
            GrivityControl::grivityTopLeft = true;
            return;
        }
        SlowStep(step);
        return;
    }
    // Only the stored angle is cleared; the transform keeps its rotation, and easing restarts from
    // 0 after the pour.
    if (Fizz::isRefilling) {
        _rollAngle = 0;
        return;
    }
    const float a = engine::Input::acceleration().x;
    // An x of 0.5 aims at 90 degrees; a 0.02 s step at sensitivity 5 covers a tenth of the gap.
    _rollAngle = LerpAngle(_rollAngle, a * kDegreesPerG, sensitivity * step);
    ApplyRoll();
    UpdateFlow(step);
}

void AccleSecond::SlowStep(float step) {
    const float a = engine::Input::acceleration().x;
    _rollAngle = LerpAngle(_rollAngle, a * kDegreesPerG, step * kSlowRate);
    ApplyRoll();
    UpdateFlow(step);
}

void AccleSecond::UpdateFlow(float step) {
    const float a = engine::Input::acceleration().x;
    // The flow eases toward its own target, 10 for an x of 0.5, and is tracked even with no region
    // set.
    _flowVariation = Lerp(_flowVariation, a * kFlowPerG, step * kFlowRate);
    if (engine::BuoyancyEffector2D* region = buoyancyRegion.get()) region->setFlowMagnitude(_flowVariation);
}

}  // namespace game
