/*
 * Reads per-sprite settings into a map, starting each entry from the SpriteMeta defaults so that a
 * key left out keeps its default. An absent file gives an empty map. The first wrong shape,
 * refused value or unknown key ends the whole load.
 */
#include "tools/atlas/SpriteMeta.h"

#include <stdexcept>

#include "tools/atlas/JsonFile.h"

namespace fizz::atlas {

std::map<std::string, SpriteMeta> LoadSpriteMeta(const std::filesystem::path& file) {
    std::map<std::string, SpriteMeta> result;
    const std::optional<nlohmann::json> read = ReadJsonFile(file);
    if (!read) return result;
    const nlohmann::json& doc = *read;
    if (!doc.is_object()) throw std::runtime_error(file.string() + ": expected an object of sprite names");
    for (const auto& [name, entry] : doc.items()) {
        const std::string where = file.string() + ": sprite '" + name + "': ";
        if (!entry.is_object()) throw std::runtime_error(where + "expected an object");
        SpriteMeta meta;
        // Checks in this block throw just the reason; the handlers below put the file and sprite
        // name in front.
        try {
            for (const auto& [key, value] : entry.items()) {
                if (key == "pivot") {
                    if (!value.is_array() || value.size() != 2) throw std::runtime_error("pivot is [x, y]");
                    meta.pivot = {value[0].get<double>(), value[1].get<double>()};
                } else if (key == "border") {
                    if (!value.is_array() || value.size() != 4)
                        throw std::runtime_error("border is [left, bottom, right, top]");
                    for (int i = 0; i < 4; ++i) {
                        meta.border[i] = value[i].get<int>();
                        if (meta.border[i] < 0) throw std::runtime_error("border values are not negative");
                    }
                } else if (key == "ppu") {
                    meta.ppu = value.get<double>();
                    if (!(meta.ppu > 0)) throw std::runtime_error("ppu must be positive");
                } else if (key.rfind("_", 0) != 0) {  // keys starting with _ are notes for people
                    // Calling rfind with position 0 tests only the start of the key. A misspelt
                    // "pivots" therefore stops the run instead of being ignored.
                    throw std::runtime_error("unknown key '" + key + "' (pivot, border, ppu)");
                }
            }
        } catch (const nlohmann::json::exception& e) {
            // The JSON library's exceptions do not derive from std::runtime_error, so a value of
            // the wrong type needs this handler of its own.
            throw std::runtime_error(where + e.what());
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + e.what());
        }
        result.emplace(name, meta);
    }
    return result;
}

}  // namespace fizz::atlas
