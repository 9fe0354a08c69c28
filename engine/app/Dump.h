#pragma once
// An object as JSON for the automation's `dump`: name, tag, active flags, transform (or rect),
// components with their stored fields, and the names of its children.

#include <nlohmann/json.hpp>

namespace engine {
class SceneObject;
nlohmann::json DumpObject(const SceneObject& object);
}  // namespace engine
