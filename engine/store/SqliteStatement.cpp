/*
 * Keeps one prepared statement behind a single handle: preparing fills it, binding and stepping
 * use it, and destruction or move assignment finalises it. A caller binds, steps, reads the
 * columns of the current row, and resets before binding again. SQLite's result codes go back to
 * the caller unchanged.
 */
#include "engine/store/SqliteStatement.h"

#include <utility>

namespace engine::store {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // The length is passed along, so the view needs no terminating NUL. The null tail argument
    // drops any text after the first statement.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

// A reset alone keeps the old bindings; without the clear, a parameter left unbound next time
// would reuse its previous value.
void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty key or value must stay an empty text.
    return sqlite3_bind_text64(stmt_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

int SqliteStatement::BindBlob(int index, std::string_view bytes) {
    return sqlite3_bind_blob64(stmt_, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                               SQLITE_TRANSIENT);
}

int SqliteStatement::BindInt(int index, int64_t value) {
    return sqlite3_bind_int64(stmt_, index, value);
}

int SqliteStatement::Step() {
    return sqlite3_step(stmt_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string_view SqliteStatement::ColumnBytes(int column) const {
    // Raw bytes whatever the storage class: no UTF conversion, embedded NULs kept.
    const void* data = sqlite3_column_blob(stmt_, column);
    // Asked after the blob call, which may convert the value; the size must describe the converted
    // bytes.
    const int size = sqlite3_column_bytes(stmt_, column);
    // SQL NULL and an empty value both come back as an empty view; ColumnType tells them apart.
    if (!data || size <= 0) return {};
    return {static_cast<const char*>(data), static_cast<size_t>(size)};
}

}  // namespace engine::store
