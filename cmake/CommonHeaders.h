// Headers nearly every file of the project includes, compiled once for the build (precompiled header):
// the standard library's containers and utilities, GLM and the JSON library behind the data files.
#pragma once
// Keep these library headers system headers inside the precompiled header, as they are elsewhere.
#pragma GCC system_header

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
