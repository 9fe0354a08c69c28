/*
 * Connects the 2D physics to the rest of the engine. InstallPhysics registers the component types,
 * gives the particle system its zone test, and then either creates the world as a subsystem or
 * updates the one already there. The zone test looks up the current world at each call, so it can
 * be set before a world exists.
 */
#include "engine/physics/InstallPhysics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Box2DMath.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
// Particles die in a zone when a collider on the zone's object holds their point.
bool ZoneContains(const SceneObject* zone, Vector2 point) {
    // Without a world no collider has a live fixture, so the component walk is skipped.
    if (!zone || !IsAlive(zone) || !PhysicsWorld::Current()) return false;
    for (const auto& c : zone->components()) {
        if (const auto* collider = dynamic_cast<const Collider2D*>(c.get()); collider && collider->OverlapPoint(point)) {
            return true;
        }
    }
    return false;
}
}  // namespace

void RegisterPhysicsTypes() {
    TypeRegistry::Add<Rigidbody2D>();
    TypeRegistry::Add<Collider2D>();
    TypeRegistry::Add<BoxCollider2D>();
    TypeRegistry::Add<CircleCollider2D>();
    TypeRegistry::Add<BuoyancyEffector2D>();
}

void InstallPhysics(const PhysicsSettings& settings) {
    RegisterPhysicsTypes();
    ParticleSystem::SetZoneTest(ZoneContains);
    // A second call keeps the world and its bodies. It also overwrites a gravity or trigger-query
    // flag that game code has set since.
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        const Vector2 g = settings.gravity;
        w->settings() = settings;
        w->SetGravity(g);
        // Storing the settings does not reach Box2D's own switches, so they are set on its world
        // directly.
        w->world().SetAllowSleeping(settings.allowSleep);
        w->world().SetContinuousPhysics(settings.continuousPhysics);
        return;
    }
    Engine::AddSubsystem(std::make_unique<PhysicsWorld>(settings));
}

}  // namespace engine
