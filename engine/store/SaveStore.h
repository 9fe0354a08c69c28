#pragma once
// The save store: typed values and lists by key in one save file, "save.db" in the data folder (the
// saved drinks live here). Every change outside a Transaction is committed before it returns; a
// Transaction stores a group of changes whole or not at all. Main thread only.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SaveRecord.h"
#include "engine/store/StoredType.h"

namespace engine {

class SaveStore {
  public:
    /// The value under `key` if it was stored with that type, else `defaultValue`: an absent key, one
    /// of another type or an unreadable list all read as the default. Keys are any bytes.
    static int64_t GetInt(std::string_view key, int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    static std::string GetText(std::string_view key, std::string_view defaultValue = {});
    static std::vector<std::string> GetTextList(std::string_view key,
                                                std::vector<std::string> defaultValue = {});
    static std::vector<SaveRecord> GetRecordList(std::string_view key,
                                                 std::vector<SaveRecord> defaultValue = {});

    /// Store a value, replacing one of any type. Floats and doubles keep their exact bits. Returns
    /// whether it is stored (or, inside a Transaction, part of it); on failure one log line, nothing
    /// changes and the game goes on.
    static bool SetInt(std::string_view key, int64_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetDouble(std::string_view key, double value);
    static bool SetText(std::string_view key, std::string_view value);
    static bool SetTextList(std::string_view key, std::span<const std::string> items);
    static bool SetRecordList(std::string_view key, std::span<const SaveRecord> records);

    /// Whether anything is stored under `key`.
    static bool Has(std::string_view key);
    /// What is stored under `key` (None when nothing readable is).
    static StoredType TypeOf(std::string_view key);
    static bool Delete(std::string_view key);
    static bool DeleteAll();

    /// A group of changes stored whole or not at all (one drink). Commit() stores them; destroying the
    /// Transaction without a successful Commit rolls them back. Transactions nest: an inner one rolled
    /// back undoes only its own changes; a failed write anywhere undoes the outermost one. Not
    /// copyable; keep it on the stack.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// Returns whether the changes are now stored (false after a failed write inside, or if
        /// called twice).
        bool Commit();

      private:
        uint64_t ticket_;
        bool ended_ = false;
    };

    /// The save file (for tools and tests).
    static std::filesystem::path FilePath();

    /// Closes the file and forgets all state; the next call opens it again. Part of ResetProcessState.
    static void Reset();
};

}  // namespace engine
