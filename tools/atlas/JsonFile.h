#pragma once
// The tool's optional settings files: JSON with comments allowed.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace fizz::atlas {

/// The file's JSON, or none when `file` is empty or missing. Throws std::runtime_error naming the
/// file when it is not JSON.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace fizz::atlas
