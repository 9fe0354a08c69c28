#pragma once
// Puts the 2D physics into the engine: registers the physics component types, adds the physics
// subsystem with its world, and lets particle emitters ask whether a point is inside a trigger zone.
// Call once at start-up (again after ResetProcessState); a second call while installed only takes
// the new settings' gravity and solver values.

#include "engine/physics/PhysicsSettings.h"

namespace engine {

void InstallPhysics(const PhysicsSettings& settings = {});

/// Registers the physics types with the type registry only (tools that read scene files).
void RegisterPhysicsTypes();

}  // namespace engine
