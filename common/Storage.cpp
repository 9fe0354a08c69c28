/*
 * Reads and writes small files under one folder, as raw text or as records turned to and from JSON
 * through their reflected fields. Paths relative to that folder go through GetFullPath, and an
 * empty result ends the call. Writes happen at once or are queued on BackgroundFileWriter, whose
 * pending content is consulted before the disk. Failures of queued writes are collected on the
 * caller's thread, at the start of the next write or read or in Flush. Reported() holds the last
 * damage line for each file until a write of that file is done or queued.
 */
#include "common/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "common/DurableFile.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/store/DataFolder.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// Storage files hold plain values only: no object references, no assets.
class PlainReadContext final : public engine::ReadContext {
  public:
    engine::Object* ResolveReference(const engine::Json&, std::string& error) override {
        error = "references cannot be stored in a storage file";
        return nullptr;
    }
    std::shared_ptr<engine::Asset> ResolveAsset(const std::string&, const std::string&,
                                                std::string& error) override {
        error = "assets cannot be stored in a storage file";
        return nullptr;
    }
};

std::string Quoted(std::string_view pathInStorage) {
    return "'" + std::string(pathInStorage) + "'";
}

// The deepest nesting of arrays and objects, counted without parsing (strings are skipped), so
// that absurdly deep input never reaches the parser.
int NestingDepth(std::string_view text) {
    // For {"a":["["]} the brace makes the depth 1 and the first bracket 2; the bracket inside the
    // string is skipped, so the result is 2.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

// Numbers in the shortest text that reads back as the same float (90 rather than 90.0, 0.1 rather
// than 0.10000000149011612).
void ShortenNumbers(engine::Json& j) {
    if (j.is_structured()) {
        for (auto& child : j) ShortenNumbers(child);
        return;
    }
    if (!j.is_number_float()) return;
    const double d = j.get<double>();
    const float f = static_cast<float>(d);
    // A double that no float holds exactly is left as it is, since going through float would
    // change its value.
    if (!std::isfinite(d) || static_cast<double>(f) != d) return;
    if (std::nearbyint(d) == d && std::fabs(d) < 9.0e15) {
        j = static_cast<int64_t>(d);
        return;
    }
    // The float 0.1 arrives as 0.10000000149011612; its shortest float text is 0.1, and parsing
    // that as a double gives a number that is dumped as 0.1.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    j = std::stod(std::string(buffer, result.ptr));
}

// Faults already reported per file, so that reading a damaged file again (before it is replaced)
// does not repeat the line.
std::map<std::string, std::string>& Reported() {
    static std::map<std::string, std::string> reported;
    // The static makes the hook register once, on the first call to Reported().
    static const bool hooked = [] {
        engine::AddProcessResetHook("common.storage", [] {
            Storage::Flush();  // a run ends with its files written
            reported.clear();
        });
        return true;
    }();
    (void)hooked;
    return reported;
}

// Logs `line` about the file at `full` unless the same line was the last one logged for it.
void ReportOnce(const fs::path& full, const std::string& line) {
    // A new file starts with an empty line, so its first fault is logged; a different fault later
    // replaces the line and is logged too.
    std::string& last = Reported()[full.string()];
    if (last == line) return;
    last = line;
    engine::Log::Warning(line);
}

// Whether a value read for a number field is a plain finite JSON number.
bool IsFiniteNumber(const engine::Json& j) {
    // The type test comes first because get<double> throws on JSON such as a string.
    return j.is_number() && std::isfinite(j.get<double>());
}

// Lines for the background writes that failed since the last look (on the main thread, where the
// log is written); how many.
size_t ReportBackgroundFailures() {
    const std::vector<BackgroundFileWriter::Failure> failed = BackgroundFileWriter::Get().TakeFailures();
    for (const BackgroundFileWriter::Failure& f : failed) {
        std::error_code ec;
        const fs::path inStorage = fs::relative(f.file, Storage::Location(), ec);
        engine::Log::Warning("Storage: could not write " +
                             Quoted(ec || inStorage.empty() ? f.file.string() : inStorage.string()) + " (" +
                             f.why + "); the previous file is kept");
    }
    return failed.size();
}

}  // namespace

fs::path Storage::Location() {
    return engine::DataFolder::Path() / "Data";
}

fs::path Storage::GetFullPath(std::string_view pathInStorage) {
    const fs::path relative(pathInStorage);
    bool safe = !relative.empty() && relative.is_relative() && !relative.has_root_name();
    // Checked part by part: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside the folder.
    for (const auto& part : relative) {
        if (part == "..") safe = false;
    }
    if (!safe) {
        engine::Log::Warning("Storage: " + Quoted(pathInStorage) +
                             " is not a path inside the storage folder; ignored");
        return {};
    }
    return Location() / relative;
}

bool Storage::CreateDirectory(const fs::path& fullPath) {
    const fs::path folder = fullPath.parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    // The folder's presence decides the result, not the error from create_directories, so a folder
    // that something else made meanwhile also counts.
    return fs::is_directory(folder, ec);
}

bool Storage::FileExists(std::string_view pathInStorage) {
    const fs::path full = GetFullPath(pathInStorage);
    std::error_code ec;
    return !full.empty() && (BackgroundFileWriter::Get().Pending(full) || fs::is_regular_file(full, ec));
}

// Writes on the calling thread and returns once the file is replaced or the attempt has failed.
// When the same file is still queued, the whole queue is flushed first, so the writes of other
// files are waited for as well.
bool Storage::Write(std::string_view pathInStorage, std::string_view content) {
    ReportBackgroundFailures();
    const fs::path full = GetFullPath(pathInStorage);
    if (full.empty()) return false;
    auto fail = [&](const std::string& why) {
        engine::Log::Warning("Storage: could not write " + Quoted(pathInStorage) + " (" + why +
                             "); the previous file is kept");
        return false;
    };
    if (!CreateDirectory(full)) return fail("cannot create the folder " + full.parent_path().string());
    // A write of the same file still waiting would land after this one.
    if (BackgroundFileWriter::Get().Pending(full)) Flush();
    if (std::string why = WriteFileDurably(full, content); !why.empty()) return fail(why);
    Reported().erase(full.string());
    return true;
}

bool Storage::WriteSoon(std::string_view pathInStorage, std::string content) {
    ReportBackgroundFailures();
    const fs::path full = GetFullPath(pathInStorage);
    if (full.empty()) return false;
    if (!CreateDirectory(full)) {
        engine::Log::Warning("Storage: could not write " + Quoted(pathInStorage) +
                             " (cannot create the folder " + full.parent_path().string() +
                             "); the previous file is kept");
        return false;
    }
    BackgroundFileWriter::Get().Write(full, std::move(content));
    // Besides forgetting the old fault, this call to Reported() makes sure the reset hook is
    // registered, so queued writes are flushed when the process state is reset.
    Reported().erase(full.string());
    return true;
}

bool Storage::Flush() {
    BackgroundFileWriter::Get().Flush();
    // Counts the failures not yet reported, so one from before this call gives false too, while
    // one already logged by an earlier read or write does not.
    return ReportBackgroundFailures() == 0;
}

std::optional<std::string> Storage::ReadText(std::string_view pathInStorage) {
    ReportBackgroundFailures();
    const fs::path full = GetFullPath(pathInStorage);
    if (full.empty()) return std::nullopt;
    // Queued content is returned from memory, since the disk may still hold the previous text.
    if (std::optional<std::string> soon = BackgroundFileWriter::Get().Pending(full)) return soon;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    const auto size = fs::file_size(full, ec);
    if (ec) {
        engine::Log::Warning("Storage: cannot read " + Quoted(pathInStorage) + " (" + ec.message() + ")");
        return std::nullopt;
    }
    // The limit is inclusive: 1048576 bytes are read, 1048577 are not.
    if (size > kMaxFileBytes) {
        ReportOnce(full, "Storage: " + Quoted(pathInStorage) + " is too large (" + std::to_string(size) +
                             " bytes, at most " + std::to_string(kMaxFileBytes) + "); ignored");
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in.is_open()) {
        engine::Log::Warning("Storage: cannot open " + Quoted(pathInStorage));
        return std::nullopt;
    }
    std::string text(size_t(size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // Reaching the end early sets the fail and end flags but not bad, so a file that shrank after
    // its size was taken is still returned, cut to the bytes read.
    if (in.bad()) {
        engine::Log::Warning("Storage: cannot read " + Quoted(pathInStorage));
        return std::nullopt;
    }
    text.resize(size_t(in.gcount()));
    return text;
}

std::string Storage::ToJsonText(const engine::TypeInfo& info, const void* record) {
    engine::WriteContext ctx;
    engine::Json j = engine::Json::object();
    for (const engine::FieldInfo* f : info.AllFields()) j[f->name] = f->write(record, ctx);
    ShortenNumbers(j);
    // Text that is not valid UTF-8 gets replacement characters here; the default handler would
    // throw.
    return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// Refuses unusable text before touching the record, then reads each field separately so that one
// bad member costs only itself. Members absent from the text stay as they were in the record. Only
// the first fault is returned, though every faulty member is restored from defaults.
std::string Storage::FromJsonText(std::string_view text, const engine::TypeInfo& info, void* record,
                                  const void* defaults) {
    if (NestingDepth(text) > kMaxJsonDepth) return "it is nested too deeply";
    const engine::Json j = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return "it is not JSON";
    if (!j.is_object()) return "it is not a JSON object";
    std::string fault;
    engine::CopyContext copy;
    engine::WriteContext written;
    for (const engine::FieldInfo* f : info.AllFields()) {
        const auto it = j.find(f->name);
        if (it == j.end()) continue;
        // A new context per field keeps an earlier member's faults from being counted against this
        // one.
        PlainReadContext ctx;
        f->read(record, *it, ctx);
        std::string problem;
        if (ctx.failed()) {
            problem = ctx.faults().front();
        } else if (f->kind == std::string("float") && !IsFiniteNumber(*it)) {
            problem = "not a finite number: " + it->dump().substr(0, 40);
        } else if (f->kind == std::string("float") && !IsFiniteNumber(f->write(record, written))) {
            // Meant for a number such as 1e300, finite as a JSON double but too large for a float:
            // writing the field back shows what the record really holds.
            problem = "out of range: " + it->dump().substr(0, 40);
        }
        if (!problem.empty()) {
            // Overwrites whatever the failed read left in the member.
            f->copy(defaults, record, copy);
            if (fault.empty()) fault = "\"" + f->name + "\" " + problem;
        }
    }
    return fault;
}

void Storage::ReadRecordFile(std::string_view pathInStorage, const engine::TypeInfo& info, void* record,
                             const void* defaults) {
    const std::optional<std::string> text = ReadText(pathInStorage);
    if (!text) return;  // ReadText logged why
    const std::string fault = FromJsonText(*text, info, record, defaults);
    if (!fault.empty()) {
        ReportOnce(GetFullPath(pathInStorage), "Storage: " + Quoted(pathInStorage) +
                                                   " could not be read fully (" + fault +
                                                   "); defaults are used for what could not be read");
    }
}

}  // namespace common
