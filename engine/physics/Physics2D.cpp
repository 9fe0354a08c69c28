/*
 * Answers point and ray queries by running Box2D callbacks over the current world and translating
 * fixtures back to colliders. The point queries share one path: QueryOk checks the world and the
 * point, QueryPoint finds candidates, Wanted filters them by trigger flag and layer, and a visitor
 * collects them in Nearer order. Raycast has its own callback but uses the same filter. Gravity
 * and the trigger flag are read from and written to the world, so no state is kept here.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

namespace {

// Relies on the fixture's user data holding a Collider2D pointer; a null one is turned away by
// Wanted.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Wanted(const Collider2D* c, int layerMask, bool hitTriggers) {
    if (!c) return false;
    if (!hitTriggers && c->isTrigger()) return false;
    const int layer = c->sceneObject()->layer();
    // A layer outside 0 to 31 has no bit in the mask, so it cannot be filtered out. Layer 3 is
    // tested against bit value 8.
    return layer < 0 || layer > 31 || (layerMask & (1 << layer)) != 0;
}

// Nearer the camera first: smaller world z; on a tie, the collider enabled later.
struct Depth {
    float z;
    uint32_t order;
};
// Collider serials are not reused within a world, so two different colliders never tie and the
// order is strict, as std::sort requires.
bool Nearer(const Depth& x, const Depth& y) { return x.z < y.z || (x.z == y.z && x.order > y.order); }

template <class Visit>
struct PointQuery final : b2QueryCallback {
    b2Vec2 point;
    int mask;
    bool triggers;
    Visit visit;
    PointQuery(b2Vec2 p, int m, bool t, Visit v) : point(p), mask(m), triggers(t), visit(v) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        // The box query reports fixtures whose bounding boxes overlap, which may not contain the
        // point; TestPoint decides on the real shape.
        if (Wanted(c, mask, triggers) && f->TestPoint(point)) visit(c, f);
        // Returning true keeps the query going; false would end it at the first fixture.
        return true;
    }
};

template <class Visit>
void QueryPoint(PhysicsWorld& w, Vector2 p, int layerMask, Visit visit) {
    PointQuery<Visit> q(ToB2(p), layerMask, w.settings().queriesHitTriggers, visit);
    b2AABB box;
    // A tiny box around the point is enough, because it only picks candidates for the exact test.
    box.lowerBound = ToB2(p) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(p) + b2Vec2(1e-4f, 1e-4f);
    w.world().QueryAABB(&q, box);
}

bool QueryOk(Vector2 p) {
    if (!PhysicsWorld::Current()) return false;
    if (!IsFinite(p)) {
        Log::Warning("Physics2D: ignored a query at a point that is not a finite number");
        return false;
    }
    return true;
}

}  // namespace

// Stands outside the unnamed namespace because Collider2D befriends engine::Physics2DAccess; a
// struct of that name inside it would be another type without access to serial_.
struct Physics2DAccess {
    static uint32_t Serial(const Collider2D* c) { return c->serial_; }
};

namespace {
Depth DepthOf(const Collider2D* c) { return {c->transform()->position().z, Physics2DAccess::Serial(c)}; }
}  // namespace

Vector2 Physics2D::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : Vector2(0, 0);
}

void Physics2D::setGravity(Vector2 g) {
    if (!IsFinite(g)) {
        Log::Warning("Physics2D: ignored a gravity that is not a finite number");
        return;
    }
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        Log::Warning("Physics2D: no physics world is installed; the gravity is not set");
        return;
    }
    w->SetGravity(g);
}

bool Physics2D::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->settings().queriesHitTriggers : true;
}

void Physics2D::setQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->settings().queriesHitTriggers = hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    if (!QueryOk(point)) return nullptr;
    Collider2D* best = nullptr;
    Depth bestDepth{};
    QueryPoint(*PhysicsWorld::Current(), point, layerMask, [&](Collider2D* c, b2Fixture*) {
        const Depth d = DepthOf(c);
        // Box2D reports fixtures in no useful order, so each one is compared with the best so far.
        if (!best || Nearer(d, bestDepth)) {
            best = c;
            bestDepth = d;
        }
    });
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (!QueryOk(point)) return out;
    QueryPoint(*PhysicsWorld::Current(), point, layerMask, [&](Collider2D* c, b2Fixture*) { out.push_back(c); });
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return Nearer(DepthOf(a), DepthOf(b)); });
    return out;
}

size_t Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    if (results.empty() || !QueryOk(point)) return 0;
    // Keeps the nearest ones, sorted, by insertion.
    size_t n = 0;
    QueryPoint(*PhysicsWorld::Current(), point, layerMask, [&](Collider2D* c, b2Fixture*) {
        const Depth d = DepthOf(c);
        size_t at = n;
        while (at > 0 && Nearer(d, DepthOf(results[at - 1]))) --at;
        // Every stored entry is nearer and the storage is full, so this collider is dropped.
        if (at >= results.size()) return;
        // When full, the farthest entry is overwritten. With two slots holding z 1 and 3, a
        // collider at z 2 gets at = 1 and last = 1: nothing shifts and it replaces the 3.
        const size_t last = std::min(n, results.size() - 1);
        for (size_t k = last; k > at; --k) results[k] = results[k - 1];
        results[at] = c;
        n = std::min(n + 1, results.size());
    });
    return n;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return hit;
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance)) {
        Log::Warning("Physics2D: ignored a ray that is not made of finite numbers");
        return hit;
    }
    const float len = glm::length(direction);
    // Written as negated comparisons so that a NaN length is refused too, before the division
    // below.
    if (!(len > 0) || !(distance > 0)) return hit;
    // An infinite distance passes the NaN check and is cut to a finite ray here. Direction (3, 4)
    // with distance 10 then ends at origin + (6, 8).
    distance = std::min(distance, 1e5f);
    const Vector2 end = origin + direction / len * distance;

    struct Closest final : b2RayCastCallback {
        int mask;
        bool triggers;
        RaycastHit2D* out;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // Box2D takes -1 as ignoring this fixture and leaves the ray's length as it was.
            if (!Wanted(c, mask, triggers)) return -1.f;  // pass through
            out->collider = c;
            out->point = FromB2(p);
            out->normal = FromB2(n);
            out->fraction = fraction;
            // Box2D shortens the ray to this fraction, so a later report can overwrite the hit
            // without comparing, and the last one written is the nearest.
            return fraction;  // only nearer ones from here on
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = w->settings().queriesHitTriggers;
    cb.out = &hit;
    w->world().RayCast(&cb, ToB2(origin), ToB2(end));
    if (hit.collider) {
        // The fraction is relative to the capped distance: 0.25 of a 10 unit ray is 2.5 units.
        hit.distance = hit.fraction * distance;
        hit.rigidbody = hit.collider->attachedRigidbody();
    }
    return hit;
}

}  // namespace engine
