/*
 * Holds the values shared by the collider shapes and passes their changes on to the physics world,
 * which owns the fixture work. Enabling adds the collider to the current world; disabling,
 * destruction, reparenting and value changes are forwarded only if that same world is still
 * current. Setters drop bad or unchanged values, store the rest and ask for a rebuild, during
 * which a subclass can read them back through FillFixtureDef.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

using namespace physics_detail;

namespace {
PhysicsWorld* WorldOf(uint64_t worldSerial) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The serial must match as well as the pointer: a collider can outlive its world, and a world
    // installed later knows nothing of its fixture. Serial 0 stands for no world.
    return w && worldSerial != 0 && w->serial() == worldSerial ? w : nullptr;
}
}  // namespace

Collider2D::~Collider2D() {
    // The subclass part is already gone here, so its ComputeShape and CreateFixture can no longer
    // be called; the true flag tells this removal from the one in OnDisable.
    if (PhysicsWorld* w = WorldOf(worldSerial_)) w->RemoveCollider(this, true);
}

void Collider2D::OnEnable() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        Log::Warning("Collider2D: no physics world is installed; '" + name() + "' touches nothing");
        return;
    }
    w->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = WorldOf(worldSerial_)) w->RemoveCollider(this, false);
}

void Collider2D::OnTransformParentChanged() {
    if (PhysicsWorld* w = WorldOf(worldSerial_)) w->Reparented(this);
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::setOffset(Vector2 offset) {
    if (!IsFinite(offset)) {
        Log::Warning("Collider2D: ignored an offset that is not a finite number on '" + name() + "'");
        return;
    }
    // Setting the same value again must not cost a rebuild of the fixture.
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::setFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0) {
        Log::Warning("Collider2D: ignored a friction that is not a finite, non-negative number on '" + name() + "'");
        return;
    }
    if (friction == friction_) return;
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::setBounciness(float bounciness) {
    if (!std::isfinite(bounciness) || bounciness < 0) {
        Log::Warning("Collider2D: ignored a bounciness that is not a finite, non-negative number on '" + name() + "'");
        return;
    }
    if (bounciness == bounciness_) return;
    bounciness_ = bounciness;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // Outside a world this does nothing and the new value simply stays in its field, to be read
    // when a fixture is next made.
    if (PhysicsWorld* w = WorldOf(worldSerial_)) w->RebuildCollider(this);
}

void Collider2D::FillFixtureDef(b2FixtureDef& def) const {
    def.isSensor = isTrigger_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = 1.f;  // the body's mass comes from its Rigidbody2D; this only spreads it
}

// The stored pointer belongs to the world's side, so it is handed out only while that world is
// current.
Rigidbody2D* Collider2D::attachedRigidbody() const { return WorldOf(worldSerial_) ? rigidbody_ : nullptr; }

Bounds2D Collider2D::bounds() const {
    if (!WorldOf(worldSerial_) || !fixture_) {
        const Vector2 p(transform()->position());
        return {p, p};
    }
    const b2Shape* shape = fixture_->GetShape();
    b2AABB box;
    shape->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    // Polygons carry a thin skin for the solver; the bounds are of the shape itself.
    const float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0.f;
    // ComputeAABB grows a polygon's box by m_radius on every side, which is taken off again here.
    // A circle's m_radius is its true size, so its skin is 0 and the box stays as computed.
    return {FromB2(box.lowerBound) + Vector2(skin), FromB2(box.upperBound) - Vector2(skin)};
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsFinite(worldPoint) || !WorldOf(worldSerial_) || !fixture_) return false;
    return fixture_->TestPoint(ToB2(worldPoint));
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsWorld* w = WorldOf(worldSerial_);
    return w && other && w->triggers().IsTouching(this, other);
}

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Property<bool>("isTrigger", &Collider2D::isTrigger, &Collider2D::setIsTrigger)
        .Property<Vector2>("offset", &Collider2D::offset, &Collider2D::setOffset)
        .Property<float>("friction", &Collider2D::friction, &Collider2D::setFriction)
        .Property<float>("bounciness", &Collider2D::bounciness, &Collider2D::setBounciness);
}

}  // namespace engine
