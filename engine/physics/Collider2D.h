#pragma once
// The base of 2D colliders. A collider attaches to the nearest enabled Rigidbody2D on its object or
// an ancestor; without one it gets a body of its own that follows its transform every fixed step
// (so colliders inside a turning parent turn with it, and push what they meet). Sizes follow the
// transform's lossy scale.
//
// A trigger collider passes through others and reports contacts: OnTriggerEnter2D, OnTriggerStay2D
// (every step while touching) and OnTriggerExit2D go to every component of both objects, after the
// step. A pair reports only when at least one of the two has a Rigidbody2D (any kind); two
// colliders without one never report to each other. A collider disabled or destroyed while
// touching sends its exits at once.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

template <class T>
class TypeBuilder;
class PhysicsWorld;
class Rigidbody2D;

/// The collider's shape in its body's frame: centre, angle (radians) and size (boxes: half extents;
/// circles: x is the radius). Compared to tell whether the fixture must be rebuilt.
struct ColliderShape {
    Vector2 center{0, 0};
    float angle = 0;
    Vector2 size{0, 0};
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    /// Centre of the shape in the object's local units (scaled with it).
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    /// Surface friction (0: ice) and bounciness (0: none, 1: elastic).
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    /// The body's component this collider moves with, or none when it has a body of its own.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space box around the shape; empty (at the object's position) while disabled.
    Bounds2D bounds() const;
    /// Whether a world point lies inside the shape.
    bool OverlapPoint(Vector2 worldPoint) const;
    /// Whether this collider and `other` touched at the last step (as a trigger pair).
    bool IsTouching(const Collider2D* other) const;

    /// Enabled: the fixture joins the world; disabled: it leaves, sending its exits first.
    void OnEnable() override;
    void OnDisable() override;
    /// Moved under another parent: it joins the nearest body above it now.
    void OnTransformParentChanged() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Collider2D>& t);

protected:
    Collider2D() = default;

    /// The shape in the frame of a body at `bodyPosition`, turned by `bodyAngle` (radians), from this
    /// object's transform.
    virtual ColliderShape ComputeShape(Vector2 bodyPosition, float bodyAngle) const = 0;
    /// Makes the Box2D fixture for a shape on `body`.
    virtual b2Fixture* CreateFixture(b2Body* body, const ColliderShape& shape) const = 0;
    /// Subclasses call it when a value of their shape changed: the fixture is rebuilt at once.
    void ShapeChanged();
    /// Fills the fixture definition's common values (the subclass's CreateFixture uses it).
    void FillFixtureDef(b2FixtureDef& def) const;

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    friend struct Physics2DAccess;

    bool isTrigger_ = false;
    Vector2 offset_{0, 0};
    float friction_ = 0.4f;
    float bounciness_ = 0.f;

    // The world's side.
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;         // the body of its own, when it has no Rigidbody2D
    Rigidbody2D* rigidbody_ = nullptr;  // or the body it is attached to
    ColliderShape shape_;
    uint64_t worldSerial_ = 0;
    uint32_t serial_ = 0;  // unique in its world, never reused; 0 while not in a world
    uint64_t seenVersion_ = 0;
    bool driven_ = false;  // its own body was given a velocity to reach its transform
};

}  // namespace engine
