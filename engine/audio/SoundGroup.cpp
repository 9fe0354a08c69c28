/*
 * Turns a JSON group file into SoundGroup values. ReadSoundGroups loads the whole file and hands
 * its text to ParseSoundGroups, which rejects the document if its outer shape is wrong but drops
 * unusable groups one by one, keeping the rest in file order. Optional fields that are missing or
 * of the wrong type silently take their defaults.
 */
#include "engine/audio/SoundGroup.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A value of the wrong type counts as absent: a volume written as the string "0.5" gives
// `otherwise`, not 0.5.
float NumberOr(const nlohmann::json& g, const char* key, float otherwise) {
    auto it = g.find(key);
    if (it == g.end() || !it->is_number()) return otherwise;
    const float v = it->get<float>();
    return std::isfinite(v) ? v : otherwise;
}

}  // namespace

std::optional<std::vector<SoundGroup>> ParseSoundGroups(const std::string& text, const std::string& origin) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Contains must come before the [] access, which would insert a missing key into this mutable
    // document.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array()) {
        Log::Error("Sound groups: " + origin + " is not a group file ({\"groups\": [...]} expected); no sound groups");
        return std::nullopt;
    }
    std::vector<SoundGroup> groups;
    std::set<std::string> seen;
    for (const auto& g : doc["groups"]) {
        SoundGroup group;
        if (g.is_object() && g.contains("name") && g["name"].is_string()) group.name = g["name"].get<std::string>();
        if (g.is_object() && g.contains("clips") && g["clips"].is_array()) {
            for (const auto& c : g["clips"]) {
                if (c.is_string() && !c.get<std::string>().empty()) group.clips.push_back(c.get<std::string>());
            }
        }
        if (group.name.empty() || group.clips.empty()) {
            Log::Warning("Sound groups: " + origin + ": skipping a group without a name or clips: " + g.dump());
            continue;
        }
        // Names are recorded only after the check above, so a skipped entry without clips does not
        // block a later usable group of the same name.
        if (!seen.insert(group.name).second) {
            Log::Warning("Sound groups: " + origin + ": the group '" + group.name + "' is defined twice; the first is used");
            continue;
        }
        group.volume = std::clamp(NumberOr(g, "volume", 1.f), 0.f, 1.f);
        group.pitch = std::clamp(NumberOr(g, "pitch", 1.f), 0.01f, 10.f);
        // The fraction is cut off before clamping: 2.9 gives 2 voices, 0.5 becomes 0 and is raised
        // to 1, and 100 is lowered to 64.
        group.voices = std::clamp(static_cast<int>(NumberOr(g, "voices", 1.f)), 1, 64);
        group.loop = g.contains("loop") && g["loop"].is_boolean() && g["loop"].get<bool>();
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<SoundGroup> ReadSoundGroups(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Sound groups: cannot read " + file.string() + "; no sound groups");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseSoundGroups(text.str(), file.string()).value_or(std::vector<SoundGroup>{});
}

}  // namespace engine
