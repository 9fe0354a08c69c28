/*
 * Maps typed settings onto one KeyValueFile. Each setter stores a kind along with the value, and
 * each typed getter returns its default unless that kind matches. Floats travel as their bits
 * inside the integer column. A Batch holds a transaction ticket from construction to destruction,
 * so sets made in between join that transaction.
 */
#include "engine/store/Preferences.h"

#include <bit>
#include <limits>

#include "engine/store/KeyValueFile.h"
#include "engine/store/StoreResetHook.h"

namespace engine {
namespace {

using store::EntryKind;

// The file object is built on the first call, which avoids depending on the order in which globals
// are initialised.
store::KeyValueFile& File() {
    static store::KeyValueFile file("preferences.db");
    store::EnsureStoreResetHook();
    return file;
}

}  // namespace

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
    const auto entry = File().Get(key);
    if (!entry || entry->kind != EntryKind::Int) return defaultValue;
    // Only we write this file, but a value edited in by hand must not wrap around.
    if (entry->number < std::numeric_limits<int32_t>::min() ||
        entry->number > std::numeric_limits<int32_t>::max()) {
        // Casting 3000000000 would give -1294967296, so the default is returned instead.
        return defaultValue;
    }
    return static_cast<int32_t>(entry->number);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const auto entry = File().Get(key);
    if (!entry || entry->kind != EntryKind::Float) return defaultValue;
    return std::bit_cast<float>(static_cast<uint32_t>(entry->number));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    auto entry = File().Get(key);
    if (!entry || entry->kind != EntryKind::Text) return std::string(defaultValue);
    // The explicit move avoids a copy, since a member of a local is not moved from by itself; this
    // is why entry is not const.
    return std::move(entry->bytes);
}

bool Preferences::SetInt(std::string_view key, int32_t value) {
    return File().PutNumber(key, EntryKind::Int, value);
}

bool Preferences::SetFloat(std::string_view key, float value) {
    // The unsigned type widens without sign extension: -0.0f is stored as 2147483648, and GetFloat
    // narrows it back to the same 32 bits.
    return File().PutNumber(key, EntryKind::Float, std::bit_cast<uint32_t>(value));
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return File().PutBytes(key, EntryKind::Text, value);
}

bool Preferences::HasKey(std::string_view key) {
    return File().Has(key);
}

StoredType Preferences::TypeOf(std::string_view key) {
    const auto kind = File().KindOf(key);
    return kind ? store::TypeOfKind(*kind) : StoredType::None;
}
bool Preferences::DeleteKey(std::string_view key) {
    return File().Delete(key);
}
bool Preferences::DeleteAll() {
    return File().DeleteAll();
}
bool Preferences::Save() {
    return File().Healthy();
}

Preferences::Batch::Batch() : ticket_(File().Begin()) {}
Preferences::Batch::~Batch() {
    // Commits however the scope is left, early returns and exceptions included. The result is
    // dropped, so a caller that needs it can ask Save() afterwards.
    File().End(ticket_, true);
}

uint64_t Preferences::Revision() {
    return File().Revision();
}

std::filesystem::path Preferences::FilePath() {
    return File().Path();
}
void Preferences::Reset() {
    File().Reset();
}

}  // namespace engine
