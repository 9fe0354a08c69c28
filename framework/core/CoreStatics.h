#pragma once
// Process-state hook of framework/core.

namespace VX {

/// Registers the reset hook "VX.core", which puts VXDice's pool, index and seed back to their
/// program-start values on engine::ResetProcessState(). Harmless to call again. Called by the first
/// seeded pool build; application start and test fixtures may call it up front.
void RegisterCoreStatics();

}  // namespace VX
