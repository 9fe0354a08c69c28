#pragma once
// A named sound group as the group file defines it: clips played as variations of one sound, with
// the group's volume, pitch and number of voices.
//
//   {"groups": [{"name": "pour beer", "clips": ["pour beer"], "volume": 1.0, "pitch": 1.0,
//                "voices": 2, "loop": false}, …]}

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundGroup {
    std::string name;
    /// Clip names (sounds/<clip>.wav); each is one variation, chosen at random unless asked by name.
    std::vector<std::string> clips;
    /// Gain in [0, 1] that a request's volume is multiplied by.
    float volume = 1;
    /// Pitch used when a request gives none.
    float pitch = 1;
    /// How many plays of the group can sound at once (at least 1).
    int voices = 1;
    /// Whether the group's clips loop (music).
    bool loop = false;
};

/// Reads the groups of a group file. A file that is missing or not valid gives none and one log
/// line; a group without a name or clips is skipped with one log line, and so is a later group of
/// a name already read. Out-of-range numbers are clamped.
std::vector<SoundGroup> ReadSoundGroups(const std::filesystem::path& file);
/// The same from the file's text; `origin` names it in log lines. None when the text is not valid.
std::optional<std::vector<SoundGroup>> ParseSoundGroups(const std::string& text, const std::string& origin);

}  // namespace engine
