/*
 * Turns the optional page-group file into a tree of PackGroup values whose rectangles are sprite
 * indices. LoadPageGroups makes one Reader for the whole file; Reader::Group recurses through
 * nested lists and hands each string to Pattern. The shared `claimed` flags make the reading order
 * matter: a sprite taken by one pattern is skipped by later ones, so no index lands in two groups.
 */
#include "tools/atlas/PageGroups.h"

#include <fnmatch.h>

#include <stdexcept>

#include "tools/atlas/JsonFile.h"

namespace fizz::atlas {
namespace {

struct Reader {
    const std::vector<std::pair<std::string, std::string>>& sprites;
    std::vector<bool> claimed;
    // Start of each error message; the position is appended to it, such as "0.alone[1]" for the
    // second item of an alone group.
    std::string where;

    PackGroup Group(const nlohmann::json& entry, const std::string& at) {
        if (entry.is_object()) {
            const bool mipmapsGiven = entry.contains("mipmaps");
            // The key count rejects unknown keys: two are allowed when `mipmaps` is present,
            // otherwise just `alone`.
            if (!entry.contains("alone") || entry.size() != (mipmapsGiven ? 2u : 1u) ||
                (mipmapsGiven && !entry["mipmaps"].is_boolean()))
                throw std::runtime_error(where + at +
                                         ": a group written as an object is {\"alone\": [...]}, with "
                                         "\"mipmaps\": false for art drawn at its own size");
            PackGroup g = Group(entry["alone"], at + ".alone");
            g.alone = true;
            g.mipmaps = !mipmapsGiven || entry["mipmaps"].get<bool>();
            return g;
        }
        const nlohmann::json& list = entry;
        if (!list.is_array() || list.empty())
            throw std::runtime_error(where + at + ": a group is a list of patterns and groups");
        PackGroup g;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& e = list[i];
            const std::string here = at + "[" + std::to_string(i) + "]";
            if (e.is_array() || e.is_object()) {
                g.parts.push_back(Group(e, here));
            } else if (e.is_string()) {
                // A pattern becomes a part of its own instead of adding to g.rects, so its matches
                // stay together when the group is split.
                PackGroup leaf = Pattern(e.get<std::string>(), here);
                if (!leaf.rects.empty()) g.parts.push_back(std::move(leaf));
            } else {
                throw std::runtime_error(where + here + ": expected a pattern or a group, not " + e.dump());
            }
        }
        return g;
    }

    PackGroup Pattern(const std::string& pattern, const std::string& at) {
        const bool byPath = pattern.find('/') != std::string::npos;
        PackGroup leaf;
        bool any = false;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const std::string& subject = byPath ? sprites[i].second : sprites[i].first;
            if (fnmatch(pattern.c_str(), subject.c_str(), byPath ? FNM_PATHNAME : 0) != 0) continue;
            // Set before the claimed test, so a pattern whose matches were all taken earlier is no
            // error; it returns an empty leaf, which Group drops.
            any = true;
            if (claimed[i]) continue;
            claimed[i] = true;
            leaf.rects.push_back(static_cast<int>(i));
        }
        if (!any) throw std::runtime_error(where + at + ": '" + pattern + "' matches no sprite");
        return leaf;
    }
};

}  // namespace

std::vector<PackGroup> LoadPageGroups(const std::filesystem::path& file,
                                      const std::vector<std::pair<std::string, std::string>>& sprites) {
    std::vector<PackGroup> groups;
    const std::optional<nlohmann::json> read = ReadJsonFile(file);
    if (!read) return groups;
    const nlohmann::json& doc = *read;
    if (!doc.is_array()) throw std::runtime_error(file.string() + ": expected a list of page groups");
    Reader reader{sprites, std::vector<bool>(sprites.size(), false), file.string() + ": group "};
    for (std::size_t i = 0; i < doc.size(); ++i) groups.push_back(reader.Group(doc[i], std::to_string(i)));
    return groups;
}

}  // namespace fizz::atlas
