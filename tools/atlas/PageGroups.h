#pragma once
// Optional page groups from pages.json: sprites drawn one after another, to be packed onto one page.
//
//   // comments are allowed
//   [
//     ["drink/bg/bg_?", "sun_light"],            a group: kept on one page when it fits one
//     ["drink/addin/*", ["view_a", "view_b"]],   a group with a smaller group inside it
//     {"alone": ["menu/*"]},                     a group whose pages hold nothing else
//     {"alone": ["bg_0"], "mipmaps": false}      ...drawn at its own size: no smaller levels
//   ]
//
// A group is a list of patterns and smaller groups. A pattern is a glob (*, ?, [..]) over sprite
// names, or over paths in the sprite folder without ".svg" when it holds a '/' (then a * stays
// within one folder); the sprites it matches stay together if the group has to be split. A sprite
// belongs to the first pattern that matches it, in the file's order; a pattern that matches no
// sprite at all fails the run. A group written {"alone": [...]} keeps its pages to itself.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/atlas/Pack.h"

namespace fizz::atlas {

/// `sprites`: each sprite's name and its path under the sprite folder without the extension
/// ("drink/addin/cherry"); group members are indices into it. A missing file means no groups.
/// Throws std::runtime_error naming the file on bad JSON, a bad entry or a pattern that matches nothing.
std::vector<PackGroup> LoadPageGroups(const std::filesystem::path& file,
                                      const std::vector<std::pair<std::string, std::string>>& sprites);

}  // namespace fizz::atlas
