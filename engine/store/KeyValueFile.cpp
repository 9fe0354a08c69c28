#include "engine/store/KeyValueFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/MoveAside.h"

namespace engine::store {
namespace {

namespace fs = std::filesystem;

// Marks a file as ours ("Fizz"); anything else with tables in it is a foreign file.
constexpr int64_t kApplicationId = 0x46697A7A;
constexpr int64_t kSchemaVersion = 1;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "PRAGMA application_id = 1181317754;"
    "PRAGMA user_version = 1;"
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
    "COMMIT;";
static_assert(kApplicationId == 1181317754);

// Salvage gives up after this many rows: a damaged tree must not keep us busy forever.
constexpr int kMaxSalvagedRows = 10'000'000;

std::string ErrorOf(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool ValidEntry(EntryKind kind, int storage, int64_t number) {
    switch (kind) {
        case EntryKind::Int:
        case EntryKind::Double:
            return storage == SQLITE_INTEGER;
        case EntryKind::Float:
            return storage == SQLITE_INTEGER && number >= 0 && number <= 0xFFFFFFFFLL;
        case EntryKind::Text:
            return storage == SQLITE_TEXT;
        case EntryKind::TextList:
        case EntryKind::RecordList:
            return storage == SQLITE_BLOB;
    }
    return false;
}

// `withBytes` false reads only the kind and the number (no copy of a long text).
std::optional<Entry> ReadEntry(const SqliteStatement& st, int kindColumn, int valueColumn,
                               bool withBytes = true) {
    if (st.ColumnType(kindColumn) != SQLITE_INTEGER) return std::nullopt;
    Entry entry;
    entry.kind = static_cast<EntryKind>(st.ColumnInt(kindColumn));
    const int storage = st.ColumnType(valueColumn);
    if (storage == SQLITE_INTEGER) entry.number = st.ColumnInt(valueColumn);
    if (!ValidEntry(entry.kind, storage, entry.number)) return std::nullopt;
    if (withBytes && storage != SQLITE_INTEGER) entry.bytes = std::string(st.ColumnBytes(valueColumn));
    return entry;
}

int BindValue(SqliteStatement& st, int index, EntryKind kind, int64_t number, std::string_view bytes) {
    switch (kind) {
        case EntryKind::Int:
        case EntryKind::Float:
        case EntryKind::Double:
            return st.BindInt(index, number);
        case EntryKind::Text:
            return st.BindText(index, bytes);
        case EntryKind::TextList:
        case EntryKind::RecordList:
            return st.BindBlob(index, bytes);
    }
    return SQLITE_MISUSE;
}

int QueryInt(sqlite3* db, const char* sql, int64_t* out) {
    SqliteStatement st(db, sql);
    if (!st.Ok()) return sqlite3_extended_errcode(db);
    const int rc = st.Step();
    if (rc == SQLITE_ROW) *out = st.ColumnInt(0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryText(sqlite3* db, const char* sql, std::string* out) {
    SqliteStatement st(db, sql);
    if (!st.Ok()) return sqlite3_extended_errcode(db);
    const int rc = st.Step();
    if (rc == SQLITE_ROW) *out = std::string(st.ColumnBytes(0));
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// True when the file on disk is an SQLite database in WAL mode (header bytes 18 and 19 are 2).
bool IsWalDatabase(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header)) return false;
    return std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16) && header[18] == 2 &&
           header[19] == 2;
}

// Adds what can still be read of a damaged file of ours, through a read-only connection that never
// writes to it. Rows are scanned from both ends, so those past a bad page count too.
void ScanInto(const fs::path& file, std::map<std::string, Entry>& found) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Lets SQLite read a file shorter than its header says (a truncated one).
        sqlite3_exec(db, "PRAGMA writable_schema = ON; PRAGMA cell_size_check = ON;", nullptr, nullptr,
                     nullptr);
        int64_t applicationId = 0, version = 0;
        if (QueryInt(db, "PRAGMA application_id", &applicationId) == SQLITE_OK &&
            QueryInt(db, "PRAGMA user_version", &version) == SQLITE_OK && applicationId == kApplicationId &&
            version == kSchemaVersion) {
            int rows = 0;
            for (const char* sql : {"SELECT key, kind, value FROM entries",
                                    "SELECT key, kind, value FROM entries ORDER BY rowid DESC"}) {
                SqliteStatement scan(db, sql);
                while (scan.Ok() && ++rows < kMaxSalvagedRows && scan.Step() == SQLITE_ROW) {
                    if (scan.ColumnType(0) != SQLITE_TEXT) continue;
                    if (auto entry = ReadEntry(scan, 1, 2)) {
                        found.try_emplace(std::string(scan.ColumnBytes(0)), std::move(*entry));
                    }
                }
            }
        }
    }
    sqlite3_close_v2(db);
}

// A copy of the main file marked as one without a WAL, so nothing beside it is read with it.
bool CopyAlone(const fs::path& file, const fs::path& copy) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 100) return false;
    bytes[18] = bytes[19] = 1;  // the header's read and write versions: 1 is a rollback journal
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::pair<std::string, Entry>> Salvage(const fs::path& file) {
    std::map<std::string, Entry> found;
    ScanInto(file, found);
    // A WAL of another database (its own pages, its own schema) hides a main file that may be whole:
    // read the main file alone too.
    std::error_code ec;
    if (found.empty() && fs::exists(file.string() + "-wal", ec)) {
        const fs::path alone = file.string() + ".alone";
        if (CopyAlone(file, alone)) ScanInto(alone, found);
        fs::remove(alone, ec);
    }
    return {std::make_move_iterator(found.begin()), std::make_move_iterator(found.end())};
}

}  // namespace

StoredType TypeOfKind(EntryKind kind) {
    switch (kind) {
        case EntryKind::Int:
            return StoredType::Int;
        case EntryKind::Float:
            return StoredType::Float;
        case EntryKind::Double:
            return StoredType::Double;
        case EntryKind::Text:
            return StoredType::Text;
        case EntryKind::TextList:
            return StoredType::TextList;
        case EntryKind::RecordList:
            return StoredType::RecordList;
    }
    return StoredType::None;
}

bool IsDamageCode(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

struct KeyValueFile::Statements {
    explicit Statements(sqlite3* db)
        : db_(db),
          get(Prepare("SELECT kind, value FROM entries WHERE key = ?1")),
          has(Prepare("SELECT 1 FROM entries WHERE key = ?1")),
          put(Prepare("INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value")),
          remove(Prepare("DELETE FROM entries WHERE key = ?1")),
          removeAll(Prepare("DELETE FROM entries")),
          savepoint(Prepare("SAVEPOINT store")),
          release(Prepare("RELEASE store")),
          rollbackTo(Prepare("ROLLBACK TO store")),
          rollback(Prepare("ROLLBACK")) {}

    bool Ok() const {
        return get.Ok() && has.Ok() && put.Ok() && remove.Ok() && removeAll.Ok() && savepoint.Ok() &&
               release.Ok() && rollbackTo.Ok() && rollback.Ok();
    }

    // Kept from the first statement that failed: a later one that succeeds clears the connection's.
    SqliteStatement Prepare(const char* sql) {
        SqliteStatement st(db_, sql);
        if (!st.Ok() && firstError == SQLITE_OK) firstError = sqlite3_extended_errcode(db_);
        return st;
    }

    sqlite3* db_;
    int firstError = SQLITE_OK;
    SqliteStatement get, has, put, remove, removeAll, savepoint, release, rollbackTo, rollback;
};

struct KeyValueFile::Inspection {
    enum class State { Ok, Damaged, Failed };
    State state = State::Failed;
    std::string message;
};

KeyValueFile::KeyValueFile(std::string fileName) : fileName_(std::move(fileName)) {}

KeyValueFile::~KeyValueFile() {
    CloseConnection();
}

fs::path KeyValueFile::Path() const {
    if (db_ && generation_ == DataFolder::Generation()) return path_;
    return DataFolder::Path() / fileName_;
}

uint64_t KeyValueFile::Revision() const {
    // Both only grow, so their sum moves whenever either does.
    return changes_ + DataFolder::Generation();
}

void KeyValueFile::Reset() {
    CloseConnection();
    depth_ = 0;
    doomed_ = false;
    failing_ = false;
    suppressedFailures_ = 0;
    generation_ = 0;
    path_.clear();
    ++resetEpoch_;
}

void KeyValueFile::CloseConnection() {
    ++changes_;
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    // Closing rolled back whatever was open; the transaction objects still running must not commit.
    if (depth_ > 0) doomed_ = true;
}

bool KeyValueFile::EnsureOpen() {
    if (db_ && generation_ != DataFolder::Generation()) CloseConnection();
    if (!db_) return Open();
    // A rollback that failed (out of memory) leaves the connection inside the transaction it was to
    // undo: its changes would still be read, and later ones would join it and never reach the file.
    // Outside our own transactions, undo it now; closing the connection undoes it if nothing else does.
    if (depth_ == 0 && !sqlite3_get_autocommit(db_)) {
        Run(statements_->rollback);
        if (!sqlite3_get_autocommit(db_)) {
            CloseConnection();
            return Open();
        }
    }
    return true;
}

bool KeyValueFile::Open() {
    generation_ = DataFolder::Generation();
    const fs::path folder = DataFolder::Path();
    path_ = folder / fileName_;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        NoteFailure("cannot be opened: its folder does not exist and cannot be made");
        return false;
    }
    MoveStrayJournal();

    Inspection first = Inspect();
    if (first.state == Inspection::State::Ok) return true;
    if (first.state == Inspection::State::Failed) {
        NoteFailure(first.message);
        return false;
    }

    const auto salvaged = Salvage(path_);
    std::string error;
    const auto moved = MoveAside(path_, "damaged", &error);
    if (!moved) {
        NoteFailure("is damaged (" + first.message + ") and cannot be moved aside: " + error);
        return false;
    }
    const std::string line =
        "is damaged (" + first.message + "); moved aside as " + moved->filename().string();
    Inspection fresh = Inspect();
    if (fresh.state != Inspection::State::Ok) {
        NoteFailure(line + ", but a fresh file cannot be made: " + fresh.message);
        return false;
    }
    const size_t kept = Restore(salvaged);
    Log::Error("Store file " + path_.string() + " " + line +
               (kept ? "; kept " + std::to_string(kept) + " readable entries" : "; starting fresh"));
    return true;
}

void KeyValueFile::MoveStrayJournal() {
    // We only ever write WAL files. A rollback journal beside a WAL database is someone else's (or
    // stale), and SQLite would replay it into our file on the first read.
    const fs::path journal = path_.string() + "-journal";
    std::error_code ec;
    if (!fs::exists(journal, ec) || !IsWalDatabase(path_)) return;
    std::string error;
    if (const auto moved = MoveAsideAlone(journal, "stray", &error)) {
        Log::Warning("Store file " + path_.string() + " had a stray rollback journal; moved aside as " +
                     moved->filename().string());
    } else {
        Log::Warning("Store file " + path_.string() +
                     " has a stray rollback journal that cannot be moved: " + error);
    }
}

KeyValueFile::Inspection KeyValueFile::Inspect() {
    Inspection result;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    auto finish = [&](Inspection::State state, std::string message) {
        statements.reset();
        sqlite3_close_v2(db);
        result.state = state;
        result.message = std::move(message);
        return std::move(result);
    };
    auto readFailure = [&](int rc) {
        if ((rc & 0xff) == SQLITE_NOTADB) return finish(Inspection::State::Damaged, "not an SQLite database");
        if (IsDamageCode(rc)) return finish(Inspection::State::Damaged, "unreadable: " + ErrorOf(db));
        return finish(Inspection::State::Failed, "cannot be read: " + ErrorOf(db));
    };
    // Only a statement the schema refuses means another schema: running out of memory or a failing
    // disk while preparing is no reason to move a healthy file aside.
    auto prepareFailure = [&](int rc, const std::string& what) {
        if ((rc & 0xff) == SQLITE_ERROR) return finish(Inspection::State::Damaged, what);
        return readFailure(rc);
    };

    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return finish(Inspection::State::Failed, "cannot be opened: " + ErrorOf(db));
    }
    sqlite3_extended_result_codes(db, 1);
    // No busy wait: the only other holder can be a second copy of the game or a tool, and the main
    // thread must not stall; a locked file fails now and is tried again on the next use.
    // Until the file has passed, closing must not checkpoint a WAL into it: a damaged file is moved
    // aside with its bytes as they were.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Exclusive: see the header. Set before the first read so the WAL index lives in our memory.
    // Temporary data in memory: phones have no /tmp.
    sqlite3_exec(db,
                 "PRAGMA locking_mode = EXCLUSIVE; PRAGMA temp_store = MEMORY; PRAGMA cell_size_check = ON;"
                 "PRAGMA trusted_schema = OFF;",
                 nullptr, nullptr, nullptr);

    int64_t applicationId = 0, version = 0, tables = 0;
    int rc = QueryInt(db, "PRAGMA application_id", &applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", &tables);
    if (rc != SQLITE_OK) return readFailure(rc);
    const bool fresh = applicationId == 0 && version == 0 && tables == 0;
    const bool ours = applicationId == kApplicationId && version == kSchemaVersion;

    if (!fresh) {
        std::string verdict;
        rc = QueryText(db, "PRAGMA integrity_check(1)", &verdict);
        if (rc != SQLITE_OK) return readFailure(rc);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one log line
            return finish(Inspection::State::Damaged, "integrity check failed: " + verdict);
        }
        if (!ours) {
            return finish(Inspection::State::Damaged,
                          applicationId == kApplicationId
                              ? "schema version " + std::to_string(version) + ", this game reads version 1"
                              : std::string("not a Fizzworks store"));
        }
        // Checked before anything is written to the file (switching it to WAL would be a write).
        SqliteStatement probe(db, "SELECT key, kind, value FROM entries");
        if (!probe.Ok()) return prepareFailure(sqlite3_extended_errcode(db), "wrong schema: " + ErrorOf(db));
    }

    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) return readFailure(rc);
    // Commits write the WAL without waiting for the disk: every set is a commit made on the main
    // thread, and a sync of a busy phone's flash stalls that frame for tens of milliseconds. A killed
    // process loses nothing (the kernel holds what was written); a power cut may lose the last
    // commits but never tears the file. The WAL is synced when it is checkpointed.
    if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 1048576;", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
        return finish(Inspection::State::Failed, "cannot be set up: " + ErrorOf(db));
    }
    if (fresh && sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string error = ErrorOf(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return finish(Inspection::State::Failed, "cannot be created: " + error);
    }
    statements = std::make_unique<Statements>(db);
    if (!statements->Ok())
        return prepareFailure(statements->firstError, "wrong schema: the entries table differs");

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db_ = db;
    statements_ = std::move(statements);
    result.state = Inspection::State::Ok;
    return result;
}

size_t KeyValueFile::Restore(const std::vector<std::pair<std::string, Entry>>& entries) {
    if (entries.empty()) return 0;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
    SqliteStatement& put = statements_->put;
    for (const auto& [key, entry] : entries) {
        put.BindText(1, key);
        put.BindInt(2, static_cast<int64_t>(entry.kind));
        BindValue(put, 3, entry.kind, entry.number, entry.bytes);
        if (Run(put) != SQLITE_DONE) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return 0;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return entries.size();
}

int KeyValueFile::Run(SqliteStatement& statement) {
    // Every statement run here writes, or starts, ends or undoes a transaction; reads step their own.
    ++changes_;
    const int rc = statement.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) lastError_ = ErrorOf(db_);
    statement.Reset();
    return rc;
}

void KeyValueFile::NoteFailure(const std::string& what) {
    // What was read while failing (nothing, defaults) may differ from what the file gives once it
    // opens or reads again.
    ++changes_;
    // One line per run of failures: a full disk must not flood the log with one line per setting.
    if (failing_) {
        ++suppressedFailures_;
        return;
    }
    failing_ = true;
    suppressedFailures_ = 0;
    Log::Error("Store file " + Path().string() + " " + what);
}

void KeyValueFile::NoteSuccess() {
    if (!failing_) return;
    failing_ = false;
    Log::Info("Store file " + path_.string() + " is written again" +
              (suppressedFailures_
                   ? " (" + std::to_string(suppressedFailures_) + " more failures were not logged)"
                   : std::string()));
}

void KeyValueFile::DoomTransaction() {
    // Whatever the failure left open goes back to the last commit, so the file and what we read agree.
    if (db_ && !sqlite3_get_autocommit(db_)) Run(statements_->rollback);
    if (depth_ > 0) doomed_ = true;
}

void KeyValueFile::FailWrite(int rc, std::string_view what) {
    const std::string message = std::string(what) + ": " + lastError_;
    DoomTransaction();
    NoteFailure(message);
    if (IsDamageCode(rc)) RecoverFromDamage();
}

void KeyValueFile::FailRead(int rc) {
    NoteFailure("cannot be read: " + lastError_);
    // A change made inside the transaction may rest on what this read would have given (a list to
    // grow): committed on a guess, it would overwrite what the file holds. The whole of it fails.
    DoomTransaction();
    if (IsDamageCode(rc)) RecoverFromDamage();
}

void KeyValueFile::RecoverFromDamage() {
    CloseConnection();
    Open();  // inspects again: a damaged file is moved aside and the readable entries kept
}

bool KeyValueFile::Write(SqliteStatement& statement, std::string_view what) {
    const int rc = Run(statement);
    if (rc == SQLITE_DONE) {
        if (depth_ == 0) NoteSuccess();
        return true;
    }
    FailWrite(rc, what);
    return false;
}

std::optional<Entry> KeyValueFile::Get(std::string_view key) {
    return Read(key, true);
}

std::optional<EntryKind> KeyValueFile::KindOf(std::string_view key) {
    const auto entry = Read(key, false);
    return entry ? std::optional(entry->kind) : std::nullopt;
}

std::optional<Entry> KeyValueFile::Read(std::string_view key, bool withBytes) {
    if (!EnsureOpen()) return std::nullopt;
    SqliteStatement& st = statements_->get;
    // A key that cannot be bound (out of memory) would match nothing and read as absent.
    int rc = st.BindText(1, key);
    if (rc == SQLITE_OK) rc = st.Step();
    std::optional<Entry> entry;
    if (rc == SQLITE_ROW) entry = ReadEntry(st, 0, 1, withBytes);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) lastError_ = ErrorOf(db_);
    st.Reset();  // no read may stay open: it would hold back checkpoints
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) FailRead(rc);
    return entry;
}

bool KeyValueFile::Has(std::string_view key) {
    if (!EnsureOpen()) return false;
    SqliteStatement& st = statements_->has;
    int rc = st.BindText(1, key);
    if (rc == SQLITE_OK) rc = st.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) lastError_ = ErrorOf(db_);
    st.Reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) FailRead(rc);
    return rc == SQLITE_ROW;
}

bool KeyValueFile::PutNumber(std::string_view key, EntryKind kind, int64_t number) {
    return PutBytesOrNumber(key, kind, number, {});
}

bool KeyValueFile::PutBytes(std::string_view key, EntryKind kind, std::string_view bytes) {
    return PutBytesOrNumber(key, kind, 0, bytes);
}

bool KeyValueFile::PutBytesOrNumber(std::string_view key, EntryKind kind, int64_t number,
                                    std::string_view bytes) {
    if (!ReadyToWrite()) return false;
    SqliteStatement& st = statements_->put;
    st.BindText(1, key);
    st.BindInt(2, static_cast<int64_t>(kind));
    BindValue(st, 3, kind, number, bytes);
    return Write(st, "cannot be written");
}

bool KeyValueFile::Delete(std::string_view key) {
    if (!ReadyToWrite()) return false;
    statements_->remove.BindText(1, key);
    return Write(statements_->remove, "cannot be written");
}

bool KeyValueFile::DeleteAll() {
    if (!ReadyToWrite()) return false;
    return Write(statements_->removeAll, "cannot be written");
}

bool KeyValueFile::ReadyToWrite() {
    if (depth_ > 0 && doomed_) return false;
    if (!EnsureOpen()) {
        if (depth_ > 0) doomed_ = true;
        return false;
    }
    return !(depth_ > 0 && doomed_);  // reopening for another folder dooms what was open
}

uint64_t KeyValueFile::Begin() {
    if (depth_ == 0) doomed_ = false;
    const bool usable = !doomed_ && EnsureOpen();
    ++depth_;
    if (!usable || doomed_) {
        doomed_ = true;
        return resetEpoch_;
    }
    const int rc = Run(statements_->savepoint);
    if (rc != SQLITE_DONE) FailWrite(rc, "cannot start a transaction");
    return resetEpoch_;
}

bool KeyValueFile::End(uint64_t ticket, bool commit) {
    if (ticket != resetEpoch_ || depth_ == 0) return false;
    --depth_;
    if (doomed_ || !db_) {
        if (depth_ == 0) doomed_ = false;
        return false;
    }
    if (!commit) {
        // Innermost level only: the outer levels keep their changes.
        if (depth_ == 0) {
            Run(statements_->rollback);
        } else {
            Run(statements_->rollbackTo);
            Run(statements_->release);
        }
        return false;
    }
    const int rc = Run(statements_->release);
    if (rc == SQLITE_DONE) {
        if (depth_ == 0) NoteSuccess();
        return true;
    }
    FailWrite(rc, "cannot be written");
    if (depth_ == 0) doomed_ = false;
    return false;
}

}  // namespace engine::store
