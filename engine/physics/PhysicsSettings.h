#pragma once
// The start values of the 2D physics world (a project setting), given to InstallPhysics.

#include "engine/core/Math.h"

namespace engine {

struct PhysicsSettings {
    /// Global gravity in m/s² until game code sets another.
    Vector2 gravity{0.f, -9.81f};
    /// Solver passes per step: more is stiffer and slower.
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Whether point and ray queries (and the pointer) find trigger colliders.
    bool queriesHitTriggers = true;
    /// Whether bodies at rest may sleep (and cost nothing until touched).
    bool allowSleep = true;
    /// Whether fast dynamic bodies are swept against static and kinematic ones so they cannot pass
    /// through thin walls (about a sixth of a step's cost with a glass full of add-ins).
    bool continuousPhysics = true;
    /// Whether the pointer sends mouse events to colliders under it.
    bool pointerEvents = true;
};

}  // namespace engine
