#pragma once
// The game's view of the 2D physics world: global gravity and point and ray queries. Everything
// here reads or changes the world installed by InstallPhysics; with none installed, queries find
// nothing and setters are ignored with a log line.
//
// Queries see the world as it stood after the last fixed step (colliders that moved since follow at
// the next step). They may be called at any time, trigger and mouse callbacks included: no Box2D
// callback is ever running while game code runs.

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Physics2D {
public:
    /// Global gravity in m/s². A value that is not finite is ignored with one log line. Changing it
    /// wakes every sleeping body.
    static Vector2 gravity();
    static void setGravity(Vector2 gravity);

    /// Whether queries find trigger colliders (the project setting's value until set).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    /// The collider under a world point nearest the camera (smallest world z; equal z: the most
    /// recently enabled), or none. `layerMask` holds one bit per scene-object layer.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    /// Every collider under a world point, nearest the camera first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    /// The same into caller storage; returns how many were found (at most results.size()). Allocates
    /// nothing.
    static size_t OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask = kAllLayers);

    /// The first collider along a ray from `origin` in `direction` (need not be unit length) within
    /// `distance` world units. A ray that starts inside a collider does not hit that collider.
    /// Origins or directions that are not finite find nothing (one log line).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e5f, int layerMask = kAllLayers);
};

}  // namespace engine
