/*
 * Keeps a Box2D world and the scene's components in agreement, creating and destroying Box2D
 * objects as components register and leave. Body and collider registration works through Attach
 * and Detach, which tie a collider to one fixture, either on the nearest body at or above it or on
 * a kinematic body of its own. FixedStep pulls changed transforms into Box2D, steps, and writes
 * the poses back; transform version numbers tell moves by game code from the world's own writes. A
 * component's worldSerial_ must match serial_ before its Box2D pointers are used.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchStack.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerEvents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

using namespace physics_detail;

namespace {
PhysicsWorld* gCurrent = nullptr;
// Starts at 1, so a worldSerial_ of 0 on a component means that it is in no world.
uint64_t gNextWorldSerial = 1;

// A collider's own body jumps instead of sweeping when its transform moved further than this in
// one step: a swept jump would fling whatever it passes through.
constexpr float kTeleportDistance = 1.f;
constexpr float kTeleportAngle = 0.5f;  // radians

// The tolerance grows with the values: 1e-5 up to a sum of 1, but 0.002 for two sizes near 100.
// Without it, rounding in the transform math would look like a new shape and rebuild the fixture.
// Angles are compared by their wrapped difference, so a full turn apart counts as equal.
bool NearlySame(const ColliderShape& a, const ColliderShape& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * std::max(1.f, std::fabs(x) + std::fabs(y)); };
    return near(a.center.x, b.center.x) && near(a.center.y, b.center.y) && near(WrapPi(a.angle - b.angle), 0.f) &&
           near(a.size.x, b.size.x) && near(a.size.y, b.size.y);
}

// SetTransform does not wake the neighbours of the body it moves. The contact list still holds the
// contacts of the old place at that point, as Box2D drops them only during a step, so whatever
// rested on the body is reached.
void WakeTouching(b2Body* body) {
    body->SetAwake(true);
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}
}  // namespace

// Gravity that is not finite is replaced by a plain downward pull in the Box2D world only;
// gravity() reads it from there, while settings_ keeps the value passed in.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : settings_(settings),
      world_(std::make_unique<b2World>(ToB2(IsFinite(settings.gravity) ? settings.gravity : Vector2(0, -9.81f)))),
      triggers_(std::make_unique<TriggerTracker>()),
      pointer_(std::make_unique<PointerEvents>()) {
    world_->SetAllowSleeping(settings.allowSleep);
    world_->SetContinuousPhysics(settings.continuousPhysics);
    serial_ = gNextWorldSerial++;
    bodies_.reserve(64);
    colliders_.reserve(128);
    if (gCurrent) Log::Warning("Physics2D: a second physics world was made; the newest one is used");
    gCurrent = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget their Box2D objects (the world frees them).
    for (Rigidbody2D* rb : bodies_) {
        // A null body_ is what AddBody requires, so a component that outlives this world can be
        // added to another.
        rb->body_ = nullptr;
        rb->worldSerial_ = 0;
    }
    for (Collider2D* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->worldSerial_ = 0;
        // AddCollider accepts a collider only while its serial is 0.
        c->serial_ = 0;
    }
    for (BuoyancyEffector2D* e : effectors_) e->worldSerial_ = 0;
    triggers_->Clear();
    // An older world that is destroyed after a newer one was made must not uninstall the newer
    // one.
    if (gCurrent == this) gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return gCurrent; }

Vector2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 g) {
    if (!IsFinite(g)) return;
    // Setting the same gravity each frame must not keep every body awake.
    if (FromB2(world_->GetGravity()) == g) return;
    world_->SetGravity(ToB2(g));
    // Sleeping bodies would not notice the new pull.
    for (Rigidbody2D* rb : bodies_) {
        if (rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
    }
}

// ---- Bodies ------------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    // A second call for the same body would leave its first Box2D body in the world with nobody to
    // remove it.
    assert(!rb->body_);
    if (rb->body_) return;
    Transform* t = rb->transform();
    const Vector3 p = t->position();
    b2BodyDef def;
    def.type = ToB2(static_cast<int>(rb->bodyType_));
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t);
    def.linearVelocity = ToB2(rb->velocity_);
    // The component keeps degrees per second, Box2D radians: 90 becomes about 1.57.
    def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    def.linearDamping = rb->linearDrag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = (rb->constraints_ & kFreezeRotation) != 0;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->worldSerial_ = serial_;
    rb->serial_ = nextBodySerial_++;
    // The body starts at the transform's pose, so the next sync must not take that pose for a move
    // by game code.
    rb->seenVersion_ = t->version();
    rb->frozenPosition_ = {p.x, p.y};
    rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    bodies_.push_back(rb);
    // Colliders below that had a body of their own (or a farther one) move over to this one.
    const SceneObject* owner = rb->sceneObject();
    // FindBodyFor needs body_ and worldSerial_ of the new body, so both are set before this loop.
    // A collider with another live body between it and this one keeps the nearer one.
    for (Collider2D* c : colliders_) {
        if (c->rigidbody_ == rb || !c->sceneObject()->IsChildOf(owner)) continue;
        if (FindBodyFor(c) == rb) {
            Detach(c);
            Attach(c, rb);
        }
    }
    // Attach already refreshes the mass for each collider it adds; this call covers a body that
    // got none.
    RefreshMass(rb);
}

// Takes the body out and hands its colliders on. They are detached while the Box2D body still
// exists, because destroying it frees its fixtures and would leave fixture_ dangling.
void PhysicsWorld::RemoveBody(Rigidbody2D* rb, bool quiet) {
    if (!rb->body_ || rb->worldSerial_ != serial_) return;
    b2Body* body = rb->body_;
    // Keep the motion, so a body enabled again goes on as it was.
    rb->velocity_ = FromB2(body->GetLinearVelocity());
    rb->angularVelocity_ = body->GetAngularVelocity() * kRad2Deg;
    std::erase(bodies_, rb);
    const ScratchStretch moved(moving_);
    for (Collider2D* c : colliders_) {
        if (c->rigidbody_ == rb) {
            Detach(c);
            moving_.push_back(c);
        }
    }
    const size_t end = moving_.size();
    // Cleared before the colliders look for a new body: FindBodyFor skips a component without a
    // body, so they find the next one up or get a body of their own.
    rb->body_ = nullptr;
    rb->worldSerial_ = 0;
    world_->DestroyBody(body);
    // From a destructor the object tree may be half torn down: the colliders go back on at the next
    // step (or are removed before it).
    if (quiet) return;
    for (size_t i = moved.from(); i < end; ++i) Attach(moving_[i], FindBodyFor(moving_[i]));
}

// Gives the body exactly the component's mass while keeping the centre and the spread of its
// fixtures. Must run after each change of fixtures, type or fixed rotation, since Box2D then
// computes its own mass again.
void PhysicsWorld::RefreshMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();  // from the fixtures' areas at density 1
    b2MassData md;
    b->GetMassData(&md);
    const float m = rb->mass_;
    if (b->GetFixtureList() && md.mass > 0) {
        const float cc = b2Dot(md.center, md.center);
        // Box2D reports the inertia about the body's origin. Only the part about the centre of
        // mass scales with the mass ratio, then the offset is added back for the new mass. A 2 by
        // 1 box centred at (1, 0) has mass 2 and I 2.83, so iCenter is 0.83; for a mass of 6 that
        // gives 0.83 * 3 + 6 * 1 = 8.5.
        const float iCenter = md.I - md.mass * cc;
        md.I = iCenter * (m / md.mass) + m * cc;
    } else {
        // Without fixtures the body has its mass at its origin and no inertia, so torque does not
        // turn it.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    b->SetMassData(&md);
}

// Walks from the collider's own object to the root and takes the first live body of this world.
// Disabled bodies have no body_ and are passed over; null means that the collider needs a body of
// its own.
Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D* c) const {
    for (const SceneObject* o = c->sceneObject(); o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && rb->body_ && rb->worldSerial_ == serial_) return rb;
        }
    }
    return nullptr;
}

// ---- Colliders ---------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D* c) {
    assert(c->serial_ == 0);
    if (c->serial_ != 0) return;
    c->serial_ = nextColliderSerial_++;
    c->worldSerial_ = serial_;
    colliders_.push_back(c);
    Attach(c, FindBodyFor(c));
}

void PhysicsWorld::RemoveCollider(Collider2D* c, bool quiet) {
    if (c->serial_ == 0 || c->worldSerial_ != serial_) return;
    // Out of the list first, so no later pass over colliders_ meets it; fixture and body stay
    // until the exits are sent.
    std::erase(colliders_, c);
    // Exits go out while the collider still knows its body, so the body's object hears them too.
    triggers_->Remove(c, quiet);
    Detach(c);
    c->serial_ = 0;
    c->worldSerial_ = 0;
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
    if (c->serial_ == 0 || c->worldSerial_ != serial_) return;
    Rigidbody2D* rb = c->rigidbody_;
    Detach(c);
    // Stays on the same body if that is still live, which saves the search up the tree. The serial
    // is not changed, so the collider stays registered.
    Attach(c, rb && rb->body_ ? rb : FindBodyFor(c));
}

void PhysicsWorld::Reparented(Collider2D* c) {
    if (c->serial_ == 0 || c->worldSerial_ != serial_) return;
    Rigidbody2D* rb = FindBodyFor(c);
    // With the same body nothing has to move, unless the fixture is gone and must be made again.
    if (rb == c->rigidbody_ && c->fixture_) return;
    Detach(c);
    Attach(c, rb);
}

// Makes the fixture for a collider that has none; callers detach first, as the old pointers are
// overwritten. With no rigidbody the collider gets a kinematic body, which contacts cannot push
// and which can be given a velocity to follow its transform.
void PhysicsWorld::Attach(Collider2D* c, Rigidbody2D* rb) {
    b2Body* body = nullptr;
    Vector2 bodyPosition;
    float bodyAngle;
    if (rb) {
        body = rb->body_;
        // The body's transform is where the body will be after the next sync.
        const Transform* bt = rb->transform();
        bodyPosition = Vector2(bt->position());
        bodyAngle = AngleOf(bt);
    } else {
        const Transform* t = c->transform();
        bodyPosition = Vector2(t->position());
        bodyAngle = AngleOf(t);
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = ToB2(bodyPosition);
        def.angle = bodyAngle;
        body = world_->CreateBody(&def);
    }
    // The shape is computed relative to the body's pose, and kept so that later syncs can tell a
    // real change of shape from a plain move.
    c->shape_ = c->ComputeShape(bodyPosition, bodyAngle);
    c->fixture_ = c->CreateFixture(body, c->shape_);
    c->fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(c);
    c->rigidbody_ = rb;
    c->ownBody_ = rb ? nullptr : body;
    c->driven_ = false;
    c->seenVersion_ = c->transform()->version();
    if (rb) {
        // Adding a fixture can change the mass data, and a sleeping body would not react to its
        // new shape.
        RefreshMass(rb);
        body->SetAwake(true);
    }
}

// Undoes Attach and is harmless to repeat, as a collider without a fixture returns at once. The
// collider stays in colliders_ and keeps its serial; without a new Attach, the next step's sync
// gives it a fixture again.
void PhysicsWorld::Detach(Collider2D* c) {
    if (!c->fixture_) return;
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);  // with its fixture
    } else if (c->rigidbody_ && c->rigidbody_->body_) {
        c->rigidbody_->body_->DestroyFixture(c->fixture_);
        // Box2D recomputes the mass from the remaining fixtures when one is destroyed.
        RefreshMass(c->rigidbody_);
    }
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
}

// ---- Effectors ---------------------------------------------------------------------------------

void PhysicsWorld::AddEffector(BuoyancyEffector2D* e) {
    // The serial doubles as the membership mark, so an effector is listed at most once.
    if (e->worldSerial_ == serial_) return;
    e->worldSerial_ = serial_;
    effectors_.push_back(e);
}

void PhysicsWorld::RemoveEffector(BuoyancyEffector2D* e) {
    if (e->worldSerial_ != serial_) return;
    std::erase(effectors_, e);
    e->worldSerial_ = 0;
}

// ---- The step ----------------------------------------------------------------------------------

void PhysicsWorld::SyncBodiesFromTransforms(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        const Transform* t = rb->transform();
        if (t->version() != rb->seenVersion_) {
            // Game code moved the object (or its parent): the body goes there, keeping its motion.
            const Vector3 p = t->position();
            const float a = AngleOf(t);
            const b2Vec2 bp = b->GetPosition();
            // The version can change while the pose stays the same; the body is then neither moved
            // nor woken.
            if (p.x != bp.x || p.y != bp.y || WrapPi(a - b->GetAngle()) != 0.f) {
                b->SetTransform(b2Vec2(p.x, p.y), a);
                b->SetAwake(true);
            }
            rb->frozenPosition_ = {p.x, p.y};
            rb->seenVersion_ = t->version();
        }
        if (b->GetType() == b2_staticBody) continue;
        if (rb->hasMoveTarget_) {
            // The speed that covers the distance in one step: 0.1 units at a dt of 0.02 gives 5
            // units per second.
            b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / dt));
        }
        if (rb->hasRotateTarget_) {
            // Box2D's angle keeps counting past a full turn, so the difference is wrapped to take
            // the short way: from 170 to -170 degrees is a turn of 20, not 340.
            b->SetAngularVelocity(WrapPi(rb->rotateTarget_ - b->GetAngle()) / dt);
        }
        // Comes after the move target, so a frozen axis wins over MovePosition.
        if (rb->constraints_ & kFreezePosition) {
            b2Vec2 v = b->GetLinearVelocity();
            if (rb->constraints_ & kFreezePositionX) v.x = 0;
            if (rb->constraints_ & kFreezePositionY) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::SyncCollidersFromTransforms(float dt) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c->fixture_) {  // its body went away from a destructor
            Attach(c, FindBodyFor(c));
            continue;
        }
        const Transform* t = c->transform();
        const bool moved = t->version() != c->seenVersion_;
        if (b2Body* own = c->ownBody_) {
            if (moved) {
                const Vector2 p(t->position());
                const float a = AngleOf(t);
                c->seenVersion_ = t->version();
                // Measured against the new pose, a plain move gives the same shape; only a changed
                // size, offset or scale differs.
                if (!NearlySame(c->ComputeShape(p, a), c->shape_)) {
                    RebuildCollider(c);  // a new own body, already in place
                    continue;
                }
                const b2Vec2 d = b2Vec2(p.x, p.y) - own->GetPosition();
                const float da = WrapPi(a - own->GetAngle());
                // With a dt of 0.02, a move of 0.5 units is swept at 25 units per second, while
                // one of 1.5 units jumps.
                if (d.Length() > kTeleportDistance || std::fabs(da) > kTeleportAngle) {
                    own->SetTransform(b2Vec2(p.x, p.y), a);
                    own->SetLinearVelocity(b2Vec2_zero);
                    own->SetAngularVelocity(0);
                    WakeTouching(own);
                    c->driven_ = false;
                } else {
                    // Swept there during the step, so what it meets is pushed, not overlapped.
                    own->SetLinearVelocity((1.f / dt) * d);
                    own->SetAngularVelocity(da / dt);
                    own->SetAwake(true);
                    c->driven_ = true;
                }
            } else if (c->driven_) {
                // A kinematic body keeps its velocity, so it would glide on past the transform
                // after the one step meant to bring it there.
                own->SetLinearVelocity(b2Vec2_zero);
                own->SetAngularVelocity(0);
                c->driven_ = false;
            }
        } else if (moved) {
            // Moved against its body (or the body's object moved, which changes nothing here).
            c->seenVersion_ = t->version();
            const Transform* bt = c->rigidbody_->transform();
            // When the collider moved along with its body, its shape relative to that body is
            // unchanged and the fixture stays.
            if (!NearlySame(c->ComputeShape(Vector2(bt->position()), AngleOf(bt)), c->shape_)) RebuildCollider(c);
        }
    }
}

void PhysicsWorld::ApplyEffectors(float dt) {
    if (effectors_.empty()) return;
    const Vector2 g = gravity();
    // The pairs come from contacts collected after an earlier step, so a body that enters a region
    // gets its first push in the step after.
    for (BuoyancyEffector2D* e : effectors_) {
        e->BeginStep();
        const SceneObject* region = e->sceneObject();
        for (const TriggerTracker::Pair& p : triggers_->touching()) {
            Collider2D* zone = p.a;
            Collider2D* other = p.b;
            // A pair may list the region's collider second; after the swap, zone belongs to the
            // region or the pair is not for it. Pairs within the region's own object are skipped
            // too.
            if (zone->sceneObject() != region) std::swap(zone, other);
            if (zone->sceneObject() != region || other->sceneObject() == region) continue;
            // A fixture is missing while a collider waits to be attached again, and a collider
            // without a rigidbody has nothing to push.
            if (!zone->fixture_ || !other->fixture_ || other->isTrigger_ || !other->rigidbody_) continue;
            e->Act(zone->fixture_, other->fixture_, g, dt);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        if (rb->hasMoveTarget_ || rb->hasRotateTarget_) {
            // A move lasts one step: the body stops where it was sent.
            if (rb->hasMoveTarget_) b->SetLinearVelocity(b2Vec2_zero);
            if (rb->hasRotateTarget_) b->SetAngularVelocity(0);
            rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
        }
        Transform* t = rb->transform();
        // Checked before anything is written, so the transform still holds the pose from before
        // the step and can restore the body.
        if (!Finite(b->GetPosition()) || !std::isfinite(b->GetAngle()) || !Finite(b->GetLinearVelocity()) ||
            !std::isfinite(b->GetAngularVelocity())) {
            Log::Warning("Physics2D: the body of '" + rb->name() +
                         "' left the range of finite numbers; it is put back and stopped");
            const Vector3 p = t->position();
            b->SetTransform(b2Vec2(p.x, p.y), AngleOf(t));
            b->SetLinearVelocity(b2Vec2_zero);
            b->SetAngularVelocity(0);
            continue;
        }
        // Zeroing the velocity before the step is not enough: contacts can still push the body
        // along a frozen axis while it runs.
        if (rb->constraints_ & kFreezePosition) {
            b2Vec2 p = b->GetPosition();
            const b2Vec2 before = p;
            if (rb->constraints_ & kFreezePositionX) p.x = rb->frozenPosition_.x;
            if (rb->constraints_ & kFreezePositionY) p.y = rb->frozenPosition_.y;
            if (p != before) b->SetTransform(p, b->GetAngle());
        }
        const b2Vec2 p = b->GetPosition();
        const Vector3 cur = t->position();
        // Written only when different, so a resting body does not change its transform's version;
        // z is kept, as the physics knows only x and y.
        if (cur.x != p.x || cur.y != p.y) t->setPosition({p.x, p.y, cur.z});
        const float a = b->GetAngle();
        // The angle is read back from the transform's rotation with some rounding, so an exact
        // comparison would write nearly every time.
        if (std::fabs(WrapPi(a - AngleOf(t))) > 1e-6f) t->setRotation(glm::angleAxis(a, Vector3(0, 0, 1)));
    }
    // Our own writes are not moves by game code.
    for (Rigidbody2D* rb : bodies_) rb->seenVersion_ = rb->transform()->version();
    for (Collider2D* c : colliders_) {
        // Colliders with a body of their own are left out: their body follows the transform, and a
        // new version there is a move still to be made.
        if (c->rigidbody_) c->seenVersion_ = c->transform()->version();
    }
}

void PhysicsWorld::FixedStep() {
    const float dt = Time::fixedDeltaTime();
    // Written this way round to stop on NaN too; the syncs divide by dt.
    if (!(dt > 0)) return;
    SyncBodiesFromTransforms(dt);
    SyncCollidersFromTransforms(dt);
    ApplyEffectors(dt);
    // Settings may be changed between steps, so the counts are held to at least one here and not
    // just once at the start.
    world_->Step(dt, std::max(1, settings_.velocityIterations), std::max(1, settings_.positionIterations));
    ++stepCount_;
    WriteBack();
    // Last, because trigger callbacks run game code: by now the transforms show the new poses, and
    // what a callback moves is picked up by the next step.
    triggers_->AfterStep(*this);
}

void PhysicsWorld::DispatchEvents() {
    if (settings_.pointerEvents) pointer_->Update();
}

void PhysicsWorld::OnSceneUnloaded() { pointer_->Clear(); }

}  // namespace engine
