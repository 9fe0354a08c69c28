#pragma once
// A body of fluid: dynamic bodies whose colliders overlap the trigger collider(s) on this object are
// pushed against gravity in proportion to their submerged area and the density, damped while
// submerged, and pushed by a flow. The surface is a line across gravity, `surfaceLevel` world units
// above this object's position (measured against gravity); the fluid fills the colliders' region
// below it. Forces are added before each fixed step, for the bodies that touched the region at the
// previous one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Fixture;

namespace engine {

template <class T>
class TypeBuilder;
class PhysicsWorld;

class BuoyancyEffector2D : public Component {
public:
    BuoyancyEffector2D() = default;

    /// Height of the surface above this object's position, in world units along −gravity.
    float surfaceLevel() const { return surfaceLevel_; }
    void setSurfaceLevel(float level);
    /// Fluid density in kg per square unit: a body floats when its mass per area is below it.
    float density() const { return density_; }
    void setDensity(float density);
    /// Damping per second of submerged bodies' linear and angular motion, scaled by the submerged
    /// fraction.
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// The flow: a force in newtons (scaled by the submerged fraction) along `flowAngle` degrees
    /// (world, counter-clockwise from +x), varied each step by up to ±`flowVariation` newtons.
    float flowMagnitude() const { return flowMagnitude_; }
    void setFlowMagnitude(float newtons);
    float flowAngle() const { return flowAngle_; }
    void setFlowAngle(float degrees);
    float flowVariation() const { return flowVariation_; }
    void setFlowVariation(float newtons);

    /// Acts only while enabled.
    void OnEnable() override;
    void OnDisable() override;
    ~BuoyancyEffector2D() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<BuoyancyEffector2D>& t);

private:
    friend class PhysicsWorld;
    bool Refuse(float v, const char* what) const;
    /// Picks this step's flow (with its variation).
    void BeginStep();
    /// Adds this step's forces to the body of `body`, for its part in `region` (both fixtures).
    void Act(b2Fixture* region, b2Fixture* body, Vector2 gravity, float dt) const;

    float surfaceLevel_ = 0.f;
    float density_ = 2.f;
    float linearDrag_ = 1.f;
    float angularDrag_ = 1.f;
    float flowMagnitude_ = 0.f;
    float flowAngle_ = 0.f;
    float flowVariation_ = 0.f;
    uint64_t worldSerial_ = 0;
    Vector2 stepFlow_{0, 0};
    /// Newtons the flow must change by to wake the bodies resting in it.
    static constexpr float kFlowWakeChange = 0.05f;
    Vector2 wokenFlow_{0, 0};
    bool wakeForFlow_ = false;
};

}  // namespace engine
