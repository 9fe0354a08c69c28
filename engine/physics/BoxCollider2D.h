#pragma once
// A box collider: size and offset in the object's local units, turned and scaled with the object.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;

    /// Width and height in local units (before the lossy scale); negative values count as positive.
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

    static void Reflect(TypeBuilder<BoxCollider2D>& t);

protected:
    ColliderShape ComputeShape(Vector2 bodyPosition, float bodyAngle) const override;
    b2Fixture* CreateFixture(b2Body* body, const ColliderShape& shape) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
