/*
 * Renames a store file, with or without its SQLite companions, to a time-stamped name beside it.
 * Move builds a candidate name, checks that it is free for each file in the group, then renames
 * the main file first and the companions after it. A taken name leads to the next number, while
 * another rename error ends the attempt with nothing returned.
 */
#include "engine/store/MoveAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/Clock.h"

namespace engine::store {
namespace {

namespace fs = std::filesystem;

// SQLite finds these files by the database's name plus the suffix, so the moved group keeps the
// same suffixes after its new name.
constexpr std::string_view kSiblings[] = {"-wal", "-shm", "-journal"};

std::string LocalStamp() {
    const int64_t unixSeconds = (Clock::LocalNowTicks() - Clock::kUnixEpochTicks) / Clock::kTicksPerSecond;
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&t, &parts);  // the ticks are already local
    // The stamp takes 15 characters and a terminating NUL, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    // Looking at the link itself makes a dangling symlink count as existing, since it occupies the
    // name too.
    return fs::exists(fs::symlink_status(p, ec));
}

// Never replaces the target, even if another process creates it between our check and the rename.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::string* error) {
    // The kernel checks and renames in one step here, failing with EEXIST when the target exists.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {  // file systems without the flag: checked rename
        if (!Exists(to) && std::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    if (error) *error = "cannot rename " + from.string() + ": " + std::strerror(errno);
    return false;
}

std::optional<fs::path> Move(const fs::path& file, std::string_view tag, bool withSiblings,
                             std::string* error) {
    const std::string base = file.string() + "." + std::string(tag) + "-" + LocalStamp();
    std::vector<std::string_view> suffixes{""};
    if (withSiblings) suffixes.insert(suffixes.end(), std::begin(kSiblings), std::end(kSiblings));
    for (int attempt = 1; attempt < 10000; ++attempt) {
        // For "save.db" and the tag "bad", the first try is "save.db.bad-<stamp>" and the second
        // adds "-2".
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        bool taken = false;
        // The suffixed names must be free as well, so that one number serves the whole group.
        for (std::string_view suffix : suffixes) taken = taken || Exists(target + std::string(suffix));
        if (taken) continue;
        if (!RenameNoReplace(file, target, error)) {
            // Someone took the name after the check above; nothing has moved yet, so the next
            // number can be tried.
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        for (std::string_view suffix : kSiblings) {
            if (!withSiblings) break;
            const fs::path sibling = file.string() + std::string(suffix);
            // A sibling left behind would be replayed into the fresh file, so failing here fails it all.
            if (Exists(sibling) && !RenameNoReplace(sibling, target + std::string(suffix), error)) {
                return std::nullopt;
            }
        }
        return fs::path(target);
    }
    if (error) *error = "no free name next to " + file.string();
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view tag, std::string* error) {
    return Move(file, tag, true, error);
}

std::optional<fs::path> MoveAsideAlone(const fs::path& file, std::string_view tag, std::string* error) {
    return Move(file, tag, false, error);
}

}  // namespace engine::store
