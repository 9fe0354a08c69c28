/*
 * Stores typed save data in one KeyValueFile, with lists packed into single blobs by the list
 * codec. A getter asks for the entry and checks its kind before interpreting the number or bytes;
 * a setter writes the kind with the value. A Transaction wraps several changes and undoes them
 * unless Commit is called.
 */
#include "engine/store/SaveStore.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/store/KeyValueFile.h"
#include "engine/store/ListCodec.h"
#include "engine/store/StoreResetHook.h"

namespace engine {
namespace {

using store::EntryKind;

// Every access goes through here, so the reset hook is requested before the file is used.
store::KeyValueFile& File() {
    static store::KeyValueFile file("save.db");
    store::EnsureStoreResetHook();
    return file;
}

// A key as it can go in a log line: printable ASCII kept, other bytes escaped, long keys cut.
std::string Printable(std::string_view key) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: a byte of 0x80 or more held in a signed char would give a
    // negative index into hex.
    for (unsigned char c : key.substr(0, 80)) {
        // A backslash is escaped too, so one in the key cannot be mistaken for the start of an
        // escape. A newline comes out as \x0a.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    if (key.size() > 80) out += "...";
    return out;
}

// Shared by both list getters. An absent entry or one of another kind gives the default silently,
// while a blob that fails to decode also logs a warning and stays in the file.
template <typename T>
T Decoded(std::string_view key, EntryKind kind, T defaultValue,
          std::optional<T> (*decode)(std::string_view)) {
    const auto entry = File().Get(key);
    // The kind is what tells the two list layouts apart, since both start with version byte 1.
    if (!entry || entry->kind != kind) return defaultValue;
    if (auto value = decode(entry->bytes)) return std::move(*value);
    Log::Warning("Save store: the list under \"" + Printable(key) + "\" is damaged; reading it as absent");
    return defaultValue;
}

}  // namespace

int64_t SaveStore::GetInt(std::string_view key, int64_t defaultValue) {
    const auto entry = File().Get(key);
    return entry && entry->kind == EntryKind::Int ? entry->number : defaultValue;
}

float SaveStore::GetFloat(std::string_view key, float defaultValue) {
    const auto entry = File().Get(key);
    if (!entry || entry->kind != EntryKind::Float) return defaultValue;
    return std::bit_cast<float>(static_cast<uint32_t>(entry->number));
}

double SaveStore::GetDouble(std::string_view key, double defaultValue) {
    const auto entry = File().Get(key);
    // A double uses all 64 bits of the number, so a negative stored number is normal: -0.0 is kept
    // as the lowest int64_t.
    return entry && entry->kind == EntryKind::Double ? std::bit_cast<double>(entry->number) : defaultValue;
}

std::string SaveStore::GetText(std::string_view key, std::string_view defaultValue) {
    auto entry = File().Get(key);
    if (!entry || entry->kind != EntryKind::Text) return std::string(defaultValue);
    return std::move(entry->bytes);
}

std::vector<std::string> SaveStore::GetTextList(std::string_view key, std::vector<std::string> defaultValue) {
    return Decoded(key, EntryKind::TextList, std::move(defaultValue), &store::DecodeTextList);
}

std::vector<SaveRecord> SaveStore::GetRecordList(std::string_view key, std::vector<SaveRecord> defaultValue) {
    return Decoded(key, EntryKind::RecordList, std::move(defaultValue), &store::DecodeRecordList);
}

bool SaveStore::SetInt(std::string_view key, int64_t value) {
    return File().PutNumber(key, EntryKind::Int, value);
}

bool SaveStore::SetFloat(std::string_view key, float value) {
    return File().PutNumber(key, EntryKind::Float, std::bit_cast<uint32_t>(value));
}

bool SaveStore::SetDouble(std::string_view key, double value) {
    return File().PutNumber(key, EntryKind::Double, std::bit_cast<int64_t>(value));
}

bool SaveStore::SetText(std::string_view key, std::string_view value) {
    return File().PutBytes(key, EntryKind::Text, value);
}

bool SaveStore::SetTextList(std::string_view key, std::span<const std::string> items) {
    // The encoded string is a temporary that lives until the full statement ends, so the view
    // passed to PutBytes stays valid during the call.
    return File().PutBytes(key, EntryKind::TextList, store::EncodeTextList(items));
}

bool SaveStore::SetRecordList(std::string_view key, std::span<const SaveRecord> records) {
    return File().PutBytes(key, EntryKind::RecordList, store::EncodeRecordList(records));
}

bool SaveStore::Has(std::string_view key) {
    return File().Has(key);
}

StoredType SaveStore::TypeOf(std::string_view key) {
    const auto kind = File().KindOf(key);
    return kind ? store::TypeOfKind(*kind) : StoredType::None;
}
bool SaveStore::Delete(std::string_view key) {
    return File().Delete(key);
}
bool SaveStore::DeleteAll() {
    return File().DeleteAll();
}

SaveStore::Transaction::Transaction() : ticket_(File().Begin()) {}

SaveStore::Transaction::~Transaction() {
    // Leaving the scope without Commit rolls back, the opposite of Preferences::Batch, so an early
    // return or exception drops the changes.
    if (!ended_) File().End(ticket_, false);
}

bool SaveStore::Transaction::Commit() {
    if (ended_) return false;
    // Set before End and whatever it returns, so the destructor does not call End again after a
    // failed commit. End works on the innermost transaction, and a second call could close an
    // enclosing one.
    ended_ = true;
    return File().End(ticket_, true);
}

std::filesystem::path SaveStore::FilePath() {
    return File().Path();
}
void SaveStore::Reset() {
    File().Reset();
}

}  // namespace engine
