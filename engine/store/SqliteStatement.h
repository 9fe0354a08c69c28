#pragma once
// A prepared statement that finalises itself. Values are always bound with explicit lengths, never
// spliced into SQL text, so keys and values may hold quotes, SQL and NUL bytes.

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace engine::store {

class SqliteStatement {
  public:
    /// An empty statement (Ok() is false).
    SqliteStatement() = default;
    /// Prepares `sql` on `db` (which must outlive the statement); on failure Ok() is false and the
    /// reason is sqlite3_errmsg(db).
    SqliteStatement(sqlite3* db, std::string_view sql);
    /// Finalises the statement.
    ~SqliteStatement();
    /// Moves ownership; the source is left empty.
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Whether the statement was prepared.
    bool Ok() const { return stmt_ != nullptr; }

    /// Resets and clears the bindings; always call it after the last Step so no read stays open.
    void Reset();
    /// Binds parameter `index` (1-based). Returns an SQLite result code.
    int BindText(int index, std::string_view text);
    int BindBlob(int index, std::string_view bytes);
    int BindInt(int index, int64_t value);
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();

    /// Column accessors for the current row. Text and blob views live until the next Step or Reset.
    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    std::string_view ColumnBytes(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine::store
