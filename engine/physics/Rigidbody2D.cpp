/*
 * Holds the settings of a 2D body and passes them to its Box2D body while one exists. Setters
 * check their input, store the value and, through Live, apply it to the body; velocities are
 * stored only while there is none, because the body then holds the real ones. OnEnable and
 * OnDisable have the PhysicsWorld make and remove the body. Move targets are only recorded here
 * and are carried out by the world's next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

using namespace physics_detail;

namespace {
// A body of this world, or none (not enabled, or its world is gone).
b2Body* Live(b2Body* body, uint64_t worldSerial) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The serial is compared because body_ alone cannot tell whether it belongs to the world that
    // is installed now.
    return body && w && w->serial() == worldSerial ? body : nullptr;
}

// Box2D keeps the mass fixed when a body turns dynamic again; ours comes from the component.
void AfterTypeChange(b2Body* b, Rigidbody2D* rb) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RefreshMass(rb);
    // Box2D drops the body's contacts on a type change and finds them again only after the next
    // step; putting the body where it is asks for them before it, so triggers do not blink.
    b->SetTransform(b->GetPosition(), b->GetAngle());
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Quiet, as the object tree may be half torn down and no callbacks may run.
    if (Live(body_, worldSerial_)) PhysicsWorld::Current()->RemoveBody(this, true);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        Log::Warning("Rigidbody2D: no physics world is installed; '" + name() + "' does not move");
        return;
    }
    w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (Live(body_, worldSerial_)) PhysicsWorld::Current()->RemoveBody(this, false);
}

// Returns true when the caller must drop the value. A single NaN or infinity in Box2D would spread
// to whatever the body touches.
bool Rigidbody2D::Refuse(bool finite, const char* what) const {
    if (finite) return false;
    Log::Warning(std::string("Rigidbody2D: ignored a ") + what + " that is not a finite number on '" + name() + "'");
    return true;
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    // An enum variable can hold any number of its underlying type, so the value is checked before
    // it is stored.
    if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic && type != RigidbodyType2D::Static) {
        Log::Warning("Rigidbody2D: ignored an unknown body type on '" + name() + "'");
        return;
    }
    if (type == bodyType_) return;
    bodyType_ = type;
    ApplyBodyType();
}

void Rigidbody2D::setIsKinematic(bool kinematic) {
    // False makes the body dynamic even if it was static before.
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::ApplyBodyType() {
    if (b2Body* b = Live(body_, worldSerial_)) {
        b->SetType(ToB2(static_cast<int>(bodyType_)));
        AfterTypeChange(b, this);
    }
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    // A body that is not simulated stays registered with the world but takes no part in steps or
    // contacts.
    if (b2Body* b = Live(body_, worldSerial_)) b->SetEnabled(simulated);
}

void Rigidbody2D::setMass(float kg) {
    if (Refuse(std::isfinite(kg), "mass")) return;
    // RefreshMass hands this mass to Box2D as it is, and Box2D replaces zero or less with 1 kg.
    if (kg <= 0) {
        Log::Warning("Rigidbody2D: ignored a mass that is not positive on '" + name() + "'");
        return;
    }
    mass_ = kg;
    if (Live(body_, worldSerial_)) PhysicsWorld::Current()->RefreshMass(this);
}

void Rigidbody2D::setLinearDrag(float drag) {
    if (Refuse(std::isfinite(drag), "linear drag")) return;
    // Negative drag would speed the body up, so it counts as none.
    linearDrag_ = std::max(0.f, drag);
    if (b2Body* b = Live(body_, worldSerial_)) b->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (Refuse(std::isfinite(drag), "angular drag")) return;
    angularDrag_ = std::max(0.f, drag);
    if (b2Body* b = Live(body_, worldSerial_)) b->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (Refuse(std::isfinite(scale), "gravity scale")) return;
    if (scale == gravityScale_) return;
    gravityScale_ = scale;
    if (b2Body* b = Live(body_, worldSerial_)) {
        b->SetGravityScale(scale);
        // A sleeping body is not moved by gravity and would miss the change.
        b->SetAwake(true);
    }
}

void Rigidbody2D::setConstraints(int constraints) {
    constraints &= kFreezeAll;
    // Only newly set bits: going from 1 (X) to 3 (X and Y) gives 2. Setting the same constraints
    // again adds nothing and keeps the recorded position.
    const int added = constraints & ~constraints_;
    constraints_ = constraints;
    if (b2Body* b = Live(body_, worldSerial_)) {
        // The world puts the body back to this position on its frozen axes after each step.
        if (added & kFreezePosition) frozenPosition_ = FromB2(b->GetPosition());
        const bool fixed = (constraints & kFreezeRotation) != 0;
        if (b->IsFixedRotation() != fixed) {
            b->SetFixedRotation(fixed);  // resets the mass data
            PhysicsWorld::Current()->RefreshMass(this);
        }
    }
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

Vector2 Rigidbody2D::velocity() const {
    // The field is out of date while a body exists. RemoveBody copies the body's motion back into
    // it and AddBody starts from it, so motion survives disabling.
    if (b2Body* b = Live(body_, worldSerial_)) return FromB2(b->GetLinearVelocity());
    return velocity_;
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (Refuse(IsFinite(v), "velocity")) return;
    if (b2Body* b = Live(body_, worldSerial_)) b->SetLinearVelocity(ToB2(v));
    else velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = Live(body_, worldSerial_)) return b->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (Refuse(std::isfinite(degreesPerSecond), "angular velocity")) return;
    if (b2Body* b = Live(body_, worldSerial_)) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else angularVelocity_ = degreesPerSecond;
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = Live(body_, worldSerial_)) return FromB2(b->GetPosition());
    return Vector2(transform()->position());
}

void Rigidbody2D::setPosition(Vector2 p) {
    if (Refuse(IsFinite(p), "position")) return;
    Transform* t = transform();
    // Transform and body are both set, so position() is right at once, without waiting for a step.
    t->setPosition({p.x, p.y, t->position().z});
    if (b2Body* b = Live(body_, worldSerial_)) {
        b->SetTransform(ToB2(p), b->GetAngle());
        b->SetAwake(true);
        // Otherwise a frozen axis would pull the body back to its old place after the next step.
        frozenPosition_ = p;
        // The body is already there, so the next sync need not treat this as a move by game code.
        seenVersion_ = t->version();
    }
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = Live(body_, worldSerial_)) return b->GetAngle() * kRad2Deg;
    return AngleOf(transform()) * kRad2Deg;
}

void Rigidbody2D::setRotation(float degrees) {
    if (Refuse(std::isfinite(degrees), "rotation")) return;
    Transform* t = transform();
    // Replaces the whole rotation by a turn about z; any tilt about x or y is lost.
    t->setRotation(glm::angleAxis(degrees * kDeg2Rad, Vector3(0, 0, 1)));
    if (b2Body* b = Live(body_, worldSerial_)) {
        b->SetTransform(b->GetPosition(), degrees * kDeg2Rad);
        b->SetAwake(true);
        seenVersion_ = t->version();
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (Refuse(IsFinite(force), "force")) return;
    b2Body* b = Live(body_, worldSerial_);
    if (!b) return;
    // An impulse of 6 on a body of 2 kg adds 3 units per second at once, whatever the step length.
    // A force of 6 adds up with others until the next step and gives 0.06 over 0.02 seconds.
    // Without a live body either is dropped, not kept for later.
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else b->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (Refuse(IsFinite(force) && IsFinite(worldPoint), "force")) return;
    b2Body* b = Live(body_, worldSerial_);
    if (!b) return;
    // A point off the centre of mass makes the body turn as well as move.
    if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (Refuse(std::isfinite(torque), "torque")) return;
    b2Body* b = Live(body_, worldSerial_);
    if (!b) return;
    if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
    else b->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (Refuse(IsFinite(p), "position")) return;
    // Becomes a velocity in the next step, so the body pushes what it meets on the way instead of
    // jumping. The last call before the step wins, and a target set before the body is enabled is
    // cleared by AddBody.
    moveTarget_ = p;
    hasMoveTarget_ = true;
    if (b2Body* b = Live(body_, worldSerial_)) b->SetAwake(true);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (Refuse(std::isfinite(degrees), "rotation")) return;
    rotateTarget_ = degrees * kDeg2Rad;
    hasRotateTarget_ = true;
    if (b2Body* b = Live(body_, worldSerial_)) b->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = Live(body_, worldSerial_);
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Live(body_, worldSerial_)) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and pending forces of a body put to sleep.
    if (b2Body* b = Live(body_, worldSerial_)) b->SetAwake(false);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (b2Body* b = Live(body_, worldSerial_)) return FromB2(b->GetWorldCenter());
    return Vector2(transform()->position());
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    // Properties go through the setters, so values set by name get the same checks. freezeRotation
    // and constraints share one field: writing freezeRotation changes its bit in constraints.
    t.Property<RigidbodyType2D>("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType)
        .Property<bool>("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated)
        .Property<float>("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass)
        .Property<float>("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::setLinearDrag)
        .Property<float>("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag)
        .Property<float>("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
        .Property<int>("constraints", &Rigidbody2D::constraints, &Rigidbody2D::setConstraints)
        .Property<bool>("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::setFreezeRotation)
        .Operation("WakeUp", &Rigidbody2D::WakeUp);
}

}  // namespace engine
