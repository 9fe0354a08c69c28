#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

using namespace physics_detail;

namespace {
// Box2D cannot make a box thinner than its welding tolerance; a zero scale leaves a sliver. Past
// the largest its broad phase stays exact in, a box is as large as that.
constexpr float kMinHalfExtent = 0.005f;
constexpr float kMaxHalfExtent = 1e5f;
}

void BoxCollider2D::setSize(Vector2 size) {
    if (!IsFinite(size)) {
        Log::Warning("BoxCollider2D: ignored a size that is not a finite number on '" + name() + "'");
        return;
    }
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider2D::ComputeShape(Vector2 bodyPosition, float bodyAngle) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const Vector2 worldCenter(t->TransformPoint(Vector3(offset(), 0)));
    ColliderShape s;
    s.center = Rotate(worldCenter - bodyPosition, -bodyAngle);
    s.angle = WrapPi(AngleOf(t) - bodyAngle);
    s.size = glm::clamp(glm::abs(size_ * Vector2(scale)) * 0.5f, Vector2(kMinHalfExtent), Vector2(kMaxHalfExtent));
    return s;
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body* body, const ColliderShape& s) const {
    b2PolygonShape box;
    box.SetAsBox(s.size.x, s.size.y, ToB2(s.center), s.angle);
    b2FixtureDef def;
    FillFixtureDef(def);
    def.shape = &box;
    return body->CreateFixture(&def);
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>().Property<Vector2>("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
}

}  // namespace engine
