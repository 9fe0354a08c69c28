/*
 * Turns a local radius, an offset and the object's transform into a circle in the body's frame,
 * then into a Box2D fixture; a new radius goes through ShapeChanged so that a live fixture is
 * rebuilt.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

using namespace physics_detail;

void CircleCollider2D::setRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warning("CircleCollider2D: ignored a radius that is not a finite number on '" + name() + "'");
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape CircleCollider2D::ComputeShape(Vector2 bodyPosition, float bodyAngle) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const Vector2 worldCenter(t->TransformPoint(Vector3(offset(), 0)));
    ColliderShape s;
    s.center = Rotate(worldCenter - bodyPosition, -bodyAngle);
    // The larger axis wins whatever its sign: radius 0.5 under scale (2, -3) gives 1.5. The lower
    // clamp keeps a zero radius or scale from reaching Box2D as a circle without size.
    s.size.x = std::clamp(std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y)), 0.005f, 1e5f);
    return s;
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body* body, const ColliderShape& s) const {
    b2CircleShape circle;
    circle.m_p = ToB2(s.center);
    circle.m_radius = s.size.x;
    b2FixtureDef def;
    FillFixtureDef(def);
    // Box2D clones the shape in CreateFixture, so the local circle may go out of scope afterwards.
    def.shape = &circle;
    return body->CreateFixture(&def);
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>().Property<float>("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
}

}  // namespace engine
