#pragma once
// Moving a damaged store file out of the way, so the game can start fresh without destroying what the
// player had: the old bytes stay on disk for a developer (or a later repair) to look at.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::store {

/// Renames `file` and its "-wal", "-shm" and "-journal" siblings to `<file>.<tag>-<YYYYMMDD-HHMMSS>`
/// (local time from engine::Clock) plus the sibling's suffix, adding "-2", "-3", ... when that name is
/// taken, so nothing is ever overwritten. Returns the new name of `file`, or nothing with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string* error);

/// The same for one lone file (no siblings), e.g. a stray rollback journal.
std::optional<std::filesystem::path> MoveAsideAlone(const std::filesystem::path& file, std::string_view tag,
                                                    std::string* error);

}  // namespace engine::store
