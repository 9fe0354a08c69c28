#pragma once
// The physics subsystem: owns the Box2D world and runs it in the frame. Each fixed step:
//   1. bodies whose transform game code moved are put there; colliders re-shape if their size,
//      offset or scale changed; colliders with a body of their own are driven to their transform
//   2. buoyancy regions add their forces
//   3. one Box2D step of Time::fixedDeltaTime()
//   4. bodies write their pose to their transforms (a body that became non-finite is put back)
//   5. trigger contacts are compared with the last step's and dispatched: enter, stay, exit
// In DispatchEvents the pointer sends mouse events to the collider under it.
//
// Game code never runs inside a Box2D callback: contacts are collected after the step, so every
// callback may create, destroy, enable, disable and move anything. Components reach the world
// through Current(); there is at most one.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSettings.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;
class BuoyancyEffector2D;
class TriggerTracker;
class PointerEvents;

class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld() override;

    /// The installed world, or none.
    static PhysicsWorld* Current();

    const char* name() const override { return "physics"; }
    void FixedStep() override;
    void DispatchEvents() override;
    void OnSceneUnloaded() override;

    b2World& world() { return *world_; }
    const b2World& world() const { return *world_; }
    const PhysicsSettings& settings() const { return settings_; }
    PhysicsSettings& settings() { return settings_; }
    /// Unique per world made in this process (components remember which world holds their bodies).
    uint64_t serial() const { return serial_; }
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    TriggerTracker& triggers() { return *triggers_; }
    const TriggerTracker& triggers() const { return *triggers_; }

    // ---- Used by the components (OnEnable, OnDisable, destructors) ----
    void AddBody(Rigidbody2D* rb);
    /// `quiet`: from a destructor, no callbacks.
    void RemoveBody(Rigidbody2D* rb, bool quiet);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c, bool quiet);
    /// Rebuilds a collider's fixture (shape, trigger flag or material changed).
    void RebuildCollider(Collider2D* c);
    /// A collider's object moved in the hierarchy: it moves to the body now nearest above it.
    void Reparented(Collider2D* c);
    void AddEffector(BuoyancyEffector2D* e);
    void RemoveEffector(BuoyancyEffector2D* e);
    /// Sets a body's mass data from its fixtures and the component's mass.
    void RefreshMass(Rigidbody2D* rb);
    /// The enabled bodies and colliders, in the order they were enabled (not owned).
    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    /// Number of fixed steps run (tests, benchmarks).
    uint64_t stepCount() const { return stepCount_; }

private:
    Rigidbody2D* FindBodyFor(const Collider2D* c) const;
    void Attach(Collider2D* c, Rigidbody2D* rb);
    void Detach(Collider2D* c);
    void SyncBodiesFromTransforms(float dt);
    void SyncCollidersFromTransforms(float dt);
    void ApplyEffectors(float dt);
    void WriteBack();

    PhysicsSettings settings_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<TriggerTracker> triggers_;
    std::unique_ptr<PointerEvents> pointer_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> moving_;  // RemoveBody's colliders in passing (ScratchStretch)
    std::vector<BuoyancyEffector2D*> effectors_;
    uint64_t serial_ = 0;
    uint32_t nextColliderSerial_ = 1;
    uint32_t nextBodySerial_ = 1;
    uint64_t stepCount_ = 0;
};

}  // namespace engine
