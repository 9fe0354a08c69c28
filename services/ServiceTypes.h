#pragma once
// Registers the device-service components with the engine and the reset of their statics.

namespace services {

/// Call once at start-up (and again after a process reset), before reading any data file.
void RegisterServiceTypes();

}  // namespace services
