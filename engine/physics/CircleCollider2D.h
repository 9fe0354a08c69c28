#pragma once
// A circle collider: radius in local units, scaled by the larger of the object's lossy x and y scale.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;

    float radius() const { return radius_; }
    void setRadius(float radius);

    static void Reflect(TypeBuilder<CircleCollider2D>& t);

protected:
    ColliderShape ComputeShape(Vector2 bodyPosition, float bodyAngle) const override;
    b2Fixture* CreateFixture(b2Body* body, const ColliderShape& shape) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
