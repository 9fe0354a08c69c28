/*
 * Pushes dynamic bodies in a fluid region with lift, drag and flow. BeginStep settles the step's
 * flow and whether it may wake resting bodies; Act reads both, so BeginStep has to come first in
 * each step. For one fixture, Act finds the area inside the region and below the surface, then
 * scales its forces by that area. The setters drop values that are not finite, so none of them
 * reaches the forces.
 */
#include "engine/physics/BuoyancyEffector2D.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/ConvexPolygon.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

using namespace physics_detail;

namespace {

// The polygon is inscribed, so its area is about 3.06 r² instead of 3.14 r², some 2.5% short when
// a circle is clipped.
constexpr int kCircleSides = 16;

// Unit circle points, made once.
const Vector2* UnitCircle() {
    // Static, so the returned pointer stays valid after the call.
    static const auto points = [] {
        std::array<Vector2, kCircleSides> p{};
        for (int i = 0; i < kCircleSides; ++i) {
            const float a = 2.f * 3.14159265f * float(i) / kCircleSides;
            p[size_t(i)] = Vector2(std::cos(a), std::sin(a));
        }
        return p;
    }();
    return points.data();
}

// The fixture's shape in world space as a counter-clockwise polygon (circles as 16 sides).
void WorldPolygon(const b2Fixture* f, ConvexPolygon& out) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    out.count = 0;
    const b2Shape* shape = f->GetShape();
    // Shapes other than polygons and circles leave the result empty.
    if (shape->GetType() == b2Shape::e_polygon) {
        const auto* poly = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < poly->m_count && i < ConvexPolygon::kMaxVertices; ++i) {
            out.v[out.count++] = FromB2(b2Mul(xf, poly->m_vertices[i]));
        }
    } else if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const Vector2 c = FromB2(b2Mul(xf, circle->m_p));
        const Vector2* unit = UnitCircle();
        for (int i = 0; i < kCircleSides; ++i) out.v[out.count++] = c + circle->m_radius * unit[i];
    }
}

// Whether a box lies inside a counter-clockwise convex region and below a surface line.
bool WhollyInside(const b2AABB& box, const ConvexPolygon& region, Vector2 up, float surface) {
    const Vector2 corners[4] = {{box.lowerBound.x, box.lowerBound.y},
                                {box.upperBound.x, box.lowerBound.y},
                                {box.upperBound.x, box.upperBound.y},
                                {box.lowerBound.x, box.upperBound.y}};
    for (const Vector2& c : corners) {
        if (glm::dot(up, c) > surface) return false;
    }
    for (int i = 0; i < region.count; ++i) {
        const Vector2 a = region.v[i];
        const Vector2 edge = region.v[(i + 1) % region.count] - a;
        // With counter-clockwise order this points out of the region: a bottom edge (1, 0) gives
        // (0, -1).
        const Vector2 outward(edge.y, -edge.x);
        for (const Vector2& c : corners) {
            if (glm::dot(outward, c - a) > 0) return false;
        }
    }
    // With no vertices the loop above tests nothing, so an empty region has to be refused here.
    return region.count >= 3;
}

float ShapeArea(const b2Fixture* f) {
    b2MassData md;
    // At density 1 the mass equals the area.
    f->GetShape()->ComputeMass(&md, 1.f);
    return md.mass;
}

}  // namespace

BuoyancyEffector2D::~BuoyancyEffector2D() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The serial check keeps this from touching a world other than the one whose serial it holds.
    if (w && worldSerial_ == w->serial()) w->RemoveEffector(this);
}

void BuoyancyEffector2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddEffector(this);
    else Log::Warning("BuoyancyEffector2D: no physics world is installed; '" + name() + "' floats nothing");
}

void BuoyancyEffector2D::OnDisable() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w && worldSerial_ == w->serial()) w->RemoveEffector(this);
}

// True means the caller must keep its old value. Infinity would otherwise pass straight through
// the setters' std::max.
bool BuoyancyEffector2D::Refuse(float v, const char* what) const {
    if (std::isfinite(v)) return false;
    Log::Warning(std::string("BuoyancyEffector2D: ignored a ") + what + " that is not a finite number on '" + name() + "'");
    return true;
}

void BuoyancyEffector2D::setSurfaceLevel(float level) {
    if (!Refuse(level, "surface level")) surfaceLevel_ = level;
}
void BuoyancyEffector2D::setDensity(float density) {
    // A negative density would turn the lift into a downward push, so it becomes 0.
    if (!Refuse(density, "density")) density_ = std::max(0.f, density);
}
void BuoyancyEffector2D::setLinearDrag(float drag) {
    if (!Refuse(drag, "linear drag")) linearDrag_ = std::max(0.f, drag);
}
void BuoyancyEffector2D::setAngularDrag(float drag) {
    if (!Refuse(drag, "angular drag")) angularDrag_ = std::max(0.f, drag);
}
void BuoyancyEffector2D::setFlowMagnitude(float newtons) {
    // The sign is kept: a negative magnitude flows against the flow angle.
    if (!Refuse(newtons, "flow magnitude")) flowMagnitude_ = newtons;
}
void BuoyancyEffector2D::setFlowAngle(float degrees) {
    if (!Refuse(degrees, "flow angle")) flowAngle_ = degrees;
}
void BuoyancyEffector2D::setFlowVariation(float newtons) {
    // BeginStep tests for a value above 0 and draws from both sides of zero, so -2 means the same
    // as 2.
    if (!Refuse(newtons, "flow variation")) flowVariation_ = std::fabs(newtons);
}

// A magnitude of 5 with a variation of 2 gives a flow between 3 and 7. An angle of 0 points along
// +x, 90 along +y.
void BuoyancyEffector2D::BeginStep() {
    // The shared generator is drawn from only when a variation is asked for.
    const float magnitude = flowMagnitude_ + (flowVariation_ > 0 ? Random::Range(-flowVariation_, flowVariation_) : 0.f);
    const float a = flowAngle_ * kDeg2Rad;
    stepFlow_ = magnitude * Vector2(std::cos(a), std::sin(a));
    // Bodies at rest are woken when the flow has changed noticeably, not by every small drift of it
    // (game code eases the flow towards its target every step).
    wakeForFlow_ = glm::length(stepFlow_ - wokenFlow_) > kFlowWakeChange;
    // The reference is the flow that last woke bodies, not the previous step's, so slow drift adds
    // up. Changing by a quarter of kFlowWakeChange per step in one direction, it wakes them on the
    // fifth step.
    if (wakeForFlow_) wokenFlow_ = stepFlow_;
}

void BuoyancyEffector2D::Act(b2Fixture* region, b2Fixture* bodyFixture, Vector2 gravity, float dt) const {
    b2Body* body = bodyFixture->GetBody();
    if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) return;
    if (!body->IsAwake() && !wakeForFlow_) return;  // at rest in the fluid: the forces balance

    ConvexPolygon zone;
    WorldPolygon(region, zone);
    // Below the surface: across gravity, `surfaceLevel` above this object.
    const float g = glm::length(gravity);
    // Almost zero gravity has no usable direction, and dividing by its length could blow up, so up
    // falls back to +y.
    const Vector2 up = g > 1e-6f ? -gravity / g : Vector2(0, 1);
    const Vector2 origin(transform()->position());
    // A height measured along `up`: with gravity straight down, an object at y 2 and a level of
    // 1.5 put the surface at 3.5.
    const float surface = glm::dot(up, origin) + surfaceLevel_;

    b2MassData shape;
    bodyFixture->GetShape()->ComputeMass(&shape, 1.f);  // area and centroid
    float area;
    Vector2 centroid;
    // The box encloses the shape, so a box that is inside proves the shape is too. A box that
    // sticks out proves nothing and only costs the clipping.
    if (WhollyInside(bodyFixture->GetAABB(0), zone, up, surface)) {
        area = shape.mass;  // most add-ins lie deep in the glass: no clipping needed
        centroid = FromB2(b2Mul(body->GetTransform(), shape.center));
    } else {
        ConvexPolygon part;
        WorldPolygon(bodyFixture, part);
        part.ClipInside(zone);
        part.ClipBelow(up, surface);
        area = part.Area(&centroid);
    }
    // Written as a negation so that a NaN area also returns here.
    if (!(area > 0)) return;

    const float fixtureArea = shape.mass;
    float bodyArea = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (!f->IsSensor()) bodyArea += ShapeArea(f);
    }
    if (!(fixtureArea > 0) || !(bodyArea > 0)) return;
    const float submerged = std::min(area / fixtureArea, 1.f);  // of this fixture
    // Act handles one fixture, but drag and flow are meant for the whole body. Solid fixtures of
    // area 3 and 1 take 0.75 and 0.25, so a compound body is not slowed once per fixture.
    const float share = fixtureArea / bodyArea;                 // this fixture's part of the body

    // Archimedes: the weight of the displaced fluid, against the body's own gravity.
    const Vector2 lift = -gravity * body->GetGravityScale() * density_ * area;
    body->ApplyForce(ToB2(lift), ToB2(centroid), false);

    // Damping proportional to how much is under, never reversing the motion within a step.
    const float k = std::min(linearDrag_ * submerged, 1.f / dt) * share;
    body->ApplyForceToCenter(-body->GetMass() * k * body->GetLinearVelocity(), false);
    const b2Vec2 lc = body->GetLocalCenter();
    // Box2D gives the inertia about the body's origin, while torque turns it about the centre of
    // mass, so the offset's part is taken off: 1.5 with mass 2 and an offset of 0.5 leaves 1.
    const float inertia = body->GetInertia() - body->GetMass() * b2Dot(lc, lc);
    const float ka = std::min(angularDrag_ * submerged, 1.f / dt) * share;
    body->ApplyTorque(-inertia * ka * body->GetAngularVelocity(), false);

    if (stepFlow_.x != 0 || stepFlow_.y != 0) {
        // The only force here that can wake a body. The calls above pass false, and Box2D ignores
        // those while the body sleeps.
        body->ApplyForce(ToB2(stepFlow_ * submerged * share), ToB2(centroid), wakeForFlow_);
    }
}

void BuoyancyEffector2D::Reflect(TypeBuilder<BuoyancyEffector2D>& t) {
    // Each property is registered with its checking setter, not the bare field, so the limits
    // apply here as well.
    t.Property<float>("surfaceLevel", &BuoyancyEffector2D::surfaceLevel, &BuoyancyEffector2D::setSurfaceLevel)
        .Property<float>("density", &BuoyancyEffector2D::density, &BuoyancyEffector2D::setDensity)
        .Property<float>("linearDrag", &BuoyancyEffector2D::linearDrag, &BuoyancyEffector2D::setLinearDrag)
        .Property<float>("angularDrag", &BuoyancyEffector2D::angularDrag, &BuoyancyEffector2D::setAngularDrag)
        .Property<float>("flowMagnitude", &BuoyancyEffector2D::flowMagnitude, &BuoyancyEffector2D::setFlowMagnitude)
        .Property<float>("flowAngle", &BuoyancyEffector2D::flowAngle, &BuoyancyEffector2D::setFlowAngle)
        .Property<float>("flowVariation", &BuoyancyEffector2D::flowVariation, &BuoyancyEffector2D::setFlowVariation);
}

}  // namespace engine
