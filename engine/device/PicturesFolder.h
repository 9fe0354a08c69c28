#pragma once
// The user's pictures folder on a desktop, as the XDG user-dirs settings give it.

#include <filesystem>

namespace engine {

/// XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), which is what
/// `xdg-user-dir PICTURES` reads; else $XDG_PICTURES_DIR from the environment; else ~/Pictures.
std::filesystem::path DesktopPicturesFolder();

}  // namespace engine
