#include "engine/device/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {
namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

// "$HOME/Pictures", "/abs/path" or a path relative to home, quoted, as user-dirs.dirs writes them.
std::filesystem::path Expand(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
        std::string rest = value.substr(5);
        while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
        return rest.empty() ? Home() : Home() / rest;
    }
    if (!value.empty() && value.front() == '/') return value;
    return Home() / value;
}

}  // namespace

std::filesystem::path DesktopPicturesFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path config =
        (configHome && *configHome ? std::filesystem::path(configHome) : Home() / ".config") / "user-dirs.dirs";
    if (std::ifstream in(config); in) {
        std::string line;
        while (std::getline(in, line)) {
            const std::string key = "XDG_PICTURES_DIR=";
            if (line.rfind(key, 0) != 0) continue;
            const std::filesystem::path dir = Expand(line.substr(key.size()));
            // Set to home itself means "no pictures folder" for the XDG tools; use the usual one.
            if (!dir.empty() && dir != Home()) return dir;
        }
    }
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return Expand(env);
    return Home() / "Pictures";
}

}  // namespace engine
