/*
 * Walks the sprite folder for .svg files and maps each stem to its path, gathering all name
 * clashes before throwing so that one run reports them together.
 */
#include "tools/atlas/SpriteSources.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace fizz::atlas {

std::map<std::string, std::filesystem::path> FindSprites(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(root)) throw std::runtime_error("no sprite folder " + root.string());
    std::vector<fs::path> files;
    for (const auto& entry :
         fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order, and so the same message, on every machine

    std::map<std::string, fs::path> sprites;
    std::string clashes;
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        // On a clash emplace keeps the first path, so later files are reported against it:
        // a/x.svg, b/x.svg and c/x.svg give two lines, a with b and a with c.
        auto [it, inserted] = sprites.emplace(name, file);
        if (!inserted)
            clashes += "\n  sprite name '" + name + "' is used by both " + it->second.string() + " and " +
                       file.string();
    }
    if (!clashes.empty()) throw std::runtime_error("sprite names must be unique across folders:" + clashes);
    return sprites;
}

}  // namespace fizz::atlas
