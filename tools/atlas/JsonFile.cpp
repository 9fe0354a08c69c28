/*
 * Parses a settings file if there is one, turning its absence into an empty optional and a parse
 * failure into an exception that carries the path.
 */
#include "tools/atlas/JsonFile.h"

#include <fstream>
#include <stdexcept>

namespace fizz::atlas {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    if (file.empty() || !std::filesystem::exists(file)) return std::nullopt;
    std::ifstream in(file);
    try {
        return nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace fizz::atlas
