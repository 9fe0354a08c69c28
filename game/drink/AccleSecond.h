#pragma once
// Turns the tilting glass group about the view axis to follow the phone: from the gyroscope's
// gravity vector, or from the accelerometer on devices without one, where it also drives the
// liquid's sideways flow and raises the gravity flags of a nearly inverted glass.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
class BuoyancyEffector2D;
struct Gyroscope;
}  // namespace engine

namespace game {

class AccleSecond : public engine::Component {
  public:
    /// The current tilt controller; set when created.
    static inline engine::Ref<AccleSecond> Instance;

    /// Approach rate of the accelerometer tilt.
    float sensitivity = 5.f;
    /// The liquid's buoyancy region, whose flow this drives.
    engine::Ref<engine::BuoyancyEffector2D> buoyancyRegion;
    /// The glass's current roll angle, degrees.
    float _rollAngle = 0;
    /// The current sideways flow strength.
    float _flowVariation = 0;
    /// The device gyroscope, when the device has one (not stored).
    engine::Gyroscope* m_Gyro = nullptr;

    /// (atan2(point − center) in degrees + 450) modulo 360: upright gravity (0, −1) gives 0, gravity
    /// toward the right edge gives 90.
    static float GetAngle(engine::Vector2 point, engine::Vector2 center);
    /// radians × 180 / π.
    static float ToDegrees(float radians);

    /// Publishes Instance; takes and enables the gyroscope when there is one.
    void Awake() override;
    /// One tilt step.
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<AccleSecond>& t);
    /// Back to program start: no Instance.
    static void ResetStatics();

  private:
    void GyroStep(float step);
    void AccelerometerStep(float step);
    void SlowStep(float step);
    void ApplyRoll();
    void UpdateFlow(float step);
    float GlassEulerZ() const;
};

}  // namespace game
