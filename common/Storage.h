#pragma once
// Small JSON files of the game under one folder of the persistent data folder ("Data").
//
// Writes go to a temporary file that is then renamed over the old one, so a failed write leaves
// the old file as it was. The syncs that make a write durable wait for the disk (milliseconds, over
// a second on a busy one): what the game saves while it plays goes through WriteSoon, which leaves
// them to a thread of its own. A file that cannot be used (too large, not JSON, nested too deeply, a
// member of the wrong type, a number that is not finite) costs one log line (not repeated for the
// same file until it is written again): the members that could be read are kept, the others keep
// their defaults, and the game goes on.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/TypeRegistry.h"

namespace common {

/// All-static; everything runs on the main thread (WriteSoon's files are written on a thread of
/// their own).
class Storage {
  public:
    Storage() = delete;

    /// Files larger than this are not read (these are settings, not documents).
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    /// JSON nested deeper than this is refused before it is parsed.
    static constexpr int kMaxJsonDepth = 64;

    /// The persistent data folder joined with "Data".
    static std::filesystem::path Location();
    /// Location() joined with `pathInStorage`; empty (with one log line) when the path is absolute,
    /// empty or climbs out of the folder with "..".
    static std::filesystem::path GetFullPath(std::string_view pathInStorage);
    /// Creates the folder that contains `fullPath`, with every missing level; false if it cannot.
    static bool CreateDirectory(const std::filesystem::path& fullPath);
    /// Whether a regular file exists at the full path.
    static bool FileExists(std::string_view pathInStorage);
    /// Replaces the whole file with `content` (creating the folder); false, with one log line and
    /// the old file intact, when it cannot.
    static bool Write(std::string_view pathInStorage, std::string_view content);
    /// Replaces the whole file with `content` on the background writer (the folder is made now):
    /// false, with one log line, for a path or folder that cannot be; true once queued. Reads and
    /// FileExists see the new content at once. A write that fails later costs one log line at the
    /// next call here (the old file is kept); a later write of the same file replaces one still
    /// waiting.
    static bool WriteSoon(std::string_view pathInStorage, std::string content);
    /// Waits for the writes WriteSoon queued; false if one of them failed (each with its log line).
    /// Also run when the process state is reset (the end of a run).
    static bool Flush();
    /// The whole file; none when it is missing, unreadable or larger than kMaxFileBytes (the last
    /// two with one log line).
    static std::optional<std::string> ReadText(std::string_view pathInStorage);

    /// None when the file does not exist; otherwise a T filled from the file's JSON object, member
    /// by reflected field name (missing members keep their defaults, unknown ones are ignored).
    template <class T>
    static std::optional<T> ReadJsonFile(std::string_view pathInStorage);
    /// Writes `data`'s reflected fields as compact JSON ({"Hue":90}).
    template <class T>
    static bool SaveJsonFile(std::string_view pathInStorage, const T& data);
    /// SaveJsonFile through WriteSoon.
    template <class T>
    static bool SaveJsonFileSoon(std::string_view pathInStorage, const T& data);

    /// The compact JSON text of a record (what SaveJsonFile writes).
    static std::string ToJsonText(const engine::TypeInfo& info, const void* record);
    /// Fills `record` from JSON text; `defaults` is a fresh record of the same type that restores a
    /// member which could not be read. Returns the fault to log, or empty.
    static std::string FromJsonText(std::string_view text, const engine::TypeInfo& info, void* record,
                                    const void* defaults);

  private:
    static void ReadRecordFile(std::string_view pathInStorage, const engine::TypeInfo& info, void* record,
                               const void* defaults);
};

template <class T>
std::optional<T> Storage::ReadJsonFile(std::string_view pathInStorage) {
    if (!FileExists(pathInStorage)) return std::nullopt;
    T record{};
    const T defaults{};
    ReadRecordFile(pathInStorage, engine::TypeRegistry::Add<T>(), &record, &defaults);
    return record;
}

template <class T>
bool Storage::SaveJsonFile(std::string_view pathInStorage, const T& data) {
    return Write(pathInStorage, ToJsonText(engine::TypeRegistry::Add<T>(), &data));
}

template <class T>
bool Storage::SaveJsonFileSoon(std::string_view pathInStorage, const T& data) {
    return WriteSoon(pathInStorage, ToJsonText(engine::TypeRegistry::Add<T>(), &data));
}

}  // namespace common
