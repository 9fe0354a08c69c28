#pragma once
// Registers the core engine types (Transform) with the type registry. Call once at start-up,
// before reading any data file.

namespace engine {
void RegisterCoreTypes();
}
