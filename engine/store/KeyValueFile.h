#pragma once
// One SQLite file of typed entries by key: the layer under Preferences and the SaveStore. It opens the
// file on first use (checking it, moving a damaged one aside and keeping what can still be read), runs
// every change as a transaction, and turns a failure into one log line while the game goes on.
//
// Journal: WAL with synchronous=FULL. A commit appends its pages and a checksummed commit frame to the
// WAL and syncs once; a process killed at any moment leaves the whole transaction or none of it (the
// next open ignores frames after the last complete commit). FULL also makes each commit survive power
// loss, which NORMAL only does at the next checkpoint. The price is one fsync per change: a handful of
// settings and one save per drink. A rollback journal would cost two or more syncs per commit and a
// file created and deleted every time.
//
// The file is held under an exclusive lock while open: a read makes no system call (reading back 1,000
// saved drinks takes a third of the time), no shared-memory file is needed, and a second copy of the
// game on the same folder cannot interleave its writes with ours (it runs without saving, with one log
// line). Tools such as the sqlite3 shell read the file once the game has closed it.
//
// Nothing is cached: reads go to the file, so after a failed write the store reads exactly what the
// file holds.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SqliteStatement.h"
#include "engine/store/StoredType.h"

namespace engine::store {

/// What an entry holds. The numbers are written into files: never renumber.
enum class EntryKind : int64_t { Int = 1, Float = 2, Double = 3, Text = 4, TextList = 5, RecordList = 6 };

/// One entry read back. Int, Float and Double keep their value in `number` (floats as their IEEE bits,
/// so NaN payloads, -0.0 and denormals survive); the other kinds keep theirs in `bytes`.
struct Entry {
    EntryKind kind = EntryKind::Int;
    int64_t number = 0;
    std::string bytes;
};

class KeyValueFile {
  public:
    /// `fileName` is the file's name inside the data folder ("preferences.db", "save.db").
    explicit KeyValueFile(std::string fileName);
    /// Closes without logging (it may run after the log is gone at exit).
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    /// The entry under `key`; nothing when absent, unreadable or of an unknown kind.
    std::optional<Entry> Get(std::string_view key);
    /// The kind of the entry under `key` (nothing when absent or unreadable), without reading its bytes.
    std::optional<EntryKind> KindOf(std::string_view key);
    /// Whether any entry is stored under `key`.
    bool Has(std::string_view key);

    /// Stores (replacing any entry of any kind). Each returns whether the change is in the file (or in
    /// the open transaction); a failure changes nothing. Text is stored as SQL text, lists as blobs.
    bool PutNumber(std::string_view key, EntryKind kind, int64_t number);
    bool PutBytes(std::string_view key, EntryKind kind, std::string_view bytes);
    bool Delete(std::string_view key);
    bool DeleteAll();

    /// Starts a transaction; they nest. Returns a ticket for End. A failure inside any level (a write,
    /// or a read that fails rather than finds nothing) dooms the whole outermost transaction: it is
    /// rolled back at once and later changes in it are refused.
    uint64_t Begin();
    /// Ends the innermost transaction: commits when `commit` (returning whether it is now stored),
    /// else rolls it back. A ticket from before a Reset is ignored (returns false).
    bool End(uint64_t ticket, bool commit);
    /// Nesting depth of open transactions.
    int Depth() const { return depth_; }

    /// False from a failed write (or open) until a later write succeeds.
    bool Healthy() const { return !failing_; }
    /// Where the file is (or would be): the data folder joined with the file name.
    std::filesystem::path Path() const;
    /// Changes whenever a read may give something other than before: a change or a transaction's end
    /// (committed, undone or failed), the file closed, any failure (an open or a read included),
    /// another data folder chosen. Reads that succeed leave it alone, so a caller that keeps a value it
    /// read knows by this whether it still holds.
    uint64_t Revision() const;

    /// Closes the file and forgets transactions and failure state; the next use opens it again.
    void Reset();

  private:
    struct Statements;
    struct Inspection;

    std::optional<Entry> Read(std::string_view key, bool withBytes);
    bool EnsureOpen();
    bool Open();
    Inspection Inspect();
    void MoveStrayJournal();
    size_t Restore(const std::vector<std::pair<std::string, Entry>>& entries);
    void CloseConnection();
    bool ReadyToWrite();
    bool PutBytesOrNumber(std::string_view key, EntryKind kind, int64_t number, std::string_view bytes);
    bool Write(SqliteStatement& statement, std::string_view what);
    void FailWrite(int rc, std::string_view what);
    void FailRead(int rc);
    void DoomTransaction();
    void RecoverFromDamage();
    void NoteFailure(const std::string& what);
    void NoteSuccess();
    int Run(SqliteStatement& statement);

    std::string fileName_;
    std::filesystem::path path_;
    uint64_t generation_ = 0;  // DataFolder generation the file was opened for
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    int depth_ = 0;
    bool doomed_ = false;
    uint64_t resetEpoch_ = 1;
    uint64_t changes_ = 0;  // statements that change the file, closes and failures
    bool failing_ = false;
    int64_t suppressedFailures_ = 0;
    std::string lastError_;
};

/// The public name of a kind.
StoredType TypeOfKind(EntryKind kind);

/// Whether a result code means the file itself is damaged (rather than the disk refusing a write).
bool IsDamageCode(int rc);

}  // namespace engine::store
