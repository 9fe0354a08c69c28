#pragma once
// The preferences store: small settings by key (integers, floats, texts), like a phone engine's player
// preferences. Kept in "preferences.db" in the data folder. Write-through: every Set is committed
// before it returns, so a killed process loses nothing that was set. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/StoredType.h"

namespace engine {

class Preferences {
  public:
    /// The value under `key` if it was stored with the same type, else `defaultValue` (a key set with
    /// another type reads as absent). Keys and texts are any bytes, NULs included.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    /// Store a value (replacing one of any type) and commit it. Floats keep their exact bits (NaN, -0.0,
    /// denormals). Returns whether it is stored; on failure one log line, the old value stays and the
    /// game goes on.
    static bool SetInt(std::string_view key, int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    /// Whether anything is stored under `key`.
    static bool HasKey(std::string_view key);
    /// What is stored under `key`: None, Int, Float or Text.
    static StoredType TypeOf(std::string_view key);
    /// Remove one key / every key. Committed at once, like the sets.
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    /// Everything is already committed; kept for code written against the usual preferences API.
    /// Returns false while writes are failing.
    static bool Save();

    /// Groups the sets made while it lives into one transaction: all of them are stored or none (the
    /// two halves of a 64-bit value must never be torn). Batches nest; the outermost one commits when
    /// it is destroyed. Not copyable; keep it on the stack.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        uint64_t ticket_;
    };

    /// Changes whenever a read may give something other than before (a set, a delete, a batch's
    /// end, a reset, a failure, another data folder), never on a read that succeeds. A caller asking
    /// for the same key every frame keeps the value with the revision it was read at and reads the
    /// store again only when this moved.
    static uint64_t Revision();

    /// The file (for tools and tests).
    static std::filesystem::path FilePath();

    /// Closes the file and forgets all state; the next call opens it again. Part of ResetProcessState.
    static void Reset();
};

}  // namespace engine
