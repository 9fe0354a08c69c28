#pragma once
// A 2D rigid body over a Box2D body. Colliders on its object and on descendants without a body of
// their own attach to it. The body follows its transform when game code moves the transform, and
// writes its pose back to the transform after every fixed step.
//
// Values may be set at any time, also while the component is disabled (they apply once it is
// enabled). A value that is not a finite number is ignored with one log line, so the world never
// holds a NaN.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

template <class T>
class TypeBuilder;
class PhysicsWorld;

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// Dynamic (default), kinematic or static.
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    /// true: kinematic; false: dynamic.
    void setIsKinematic(bool kinematic);
    /// A body that is not simulated takes no part in the world (no contacts, no triggers).
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    /// Mass in kg, independent of the colliders' sizes; must be positive.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Linear and angular damping per second (0: none); must not be negative.
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// Multiplies the global gravity for this body (−1 rises).
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// RigidbodyConstraints2D bits.
    int constraints() const { return constraints_; }
    void setConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void setFreezeRotation(bool freeze);

    /// Linear velocity in m/s, angular velocity in degrees per second (counter-clockwise).
    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// World position of the body's origin (its object's position) and its rotation in degrees.
    /// Setting either moves the body and its transform at once.
    Vector2 position() const;
    void setPosition(Vector2 p);
    float rotation() const;
    void setRotation(float degrees);

    /// Adds a force (over the next step) or an impulse at the centre of mass. Wakes the body.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// The same at a world point, which also turns the body.
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    /// Torque in N·m (or an angular impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to a pose during the next step, pushing what is in the way (for kinematic
    /// bodies; a dynamic body is carried there by its velocity for that step).
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    /// World position of the centre of mass.
    Vector2 worldCenterOfMass() const;

    /// Enabled: the body joins the world (with the colliders below it); disabled: it leaves, and its
    /// colliders get bodies of their own.
    void OnEnable() override;
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    bool Refuse(bool finite, const char* what) const;
    void ApplyBodyType();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.f;
    float linearDrag_ = 0.f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.f;
    int constraints_ = kConstraintsNone;
    Vector2 velocity_{0, 0};       // while there is no body
    float angularVelocity_ = 0.f;  // degrees per second, while there is no body

    // The world's side.
    b2Body* body_ = nullptr;
    uint64_t worldSerial_ = 0;  // the world the body lives in
    uint32_t serial_ = 0;
    uint64_t seenVersion_ = 0;  // transform version when the body last matched it
    bool hasMoveTarget_ = false;
    bool hasRotateTarget_ = false;
    Vector2 moveTarget_{0, 0};
    float rotateTarget_ = 0.f;  // radians
    Vector2 frozenPosition_{0, 0};
};

}  // namespace engine
