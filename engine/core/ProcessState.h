#pragma once
// Every static of the engine and the game can be put back to its program-start value, so each test
// starts as if from a fresh process. A module that keeps statics registers one reset hook for them
// (usually in its type-registration function).

#include <functional>
#include <string>

namespace engine {

/// Registers `hook` under `name`; registering the same name again replaces the hook (so calling a
/// module's registration twice is harmless). Hooks run in registration order.
void AddProcessResetHook(const std::string& name, std::function<void()> hook);

/// Destroys every scene and object without calling their hooks, then runs every reset hook, then
/// resets the engine's own statics (time, random, log, scenes, clocks).
void ResetProcessState();

}  // namespace engine
