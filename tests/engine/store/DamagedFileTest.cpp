// A store file that is not what we wrote is never fatal: one log line names it and the fault, the
// file goes aside with its bytes untouched, and the store starts again, keeping what it could read.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::store::test {
namespace {

namespace fs = std::filesystem;

// The tests below are written once against these callables, and each store fills in its own. get
// answers "" both for an absent key and for a stored empty text, so the tests store only non-empty
// values and can take "" to mean lost.
struct StoreUnderTest {
    const char* name;
    std::function<fs::path()> file;
    std::function<bool(const std::string&, const std::string&)> set;
    std::function<std::string(const std::string&)> get;  // "" when absent
    std::function<void(const std::function<void()>&)> inOneTransaction;
};

// GoogleTest finds this by argument-dependent lookup and prints the parameter by its name instead
// of dumping the bytes of the struct.
void PrintTo(const StoreUnderTest& store, std::ostream* out) {
    *out << store.name;
}

const StoreUnderTest kStores[] = {
    {"Preferences", [] { return Preferences::FilePath(); },
     [](const std::string& k, const std::string& v) { return Preferences::SetString(k, v); },
     [](const std::string& k) { return Preferences::GetString(k); },
     [](const std::function<void()>& sets) {
         // The batch commits when it goes out of scope, so it has to be declared before the sets
         // run and outlive them.
         Preferences::Batch batch;
         sets();
     }},
    {"SaveStore", [] { return SaveStore::FilePath(); },
     [](const std::string& k, const std::string& v) { return SaveStore::SetText(k, v); },
     [](const std::string& k) { return SaveStore::GetText(k); },
     [](const std::function<void()>& sets) {
         // Unlike the batch above, this one is committed by an explicit call after the sets, and
         // the result of that call is checked.
         SaveStore::Transaction transaction;
         sets();
         EXPECT_TRUE(transaction.Commit());
     }},
};

// Enough entries to fill many pages, so damage can hit some of them and spare others.
std::map<std::string, std::string> FillStore(const StoreUnderTest& store) {
    std::map<std::string, std::string> entries;
    store.inOneTransaction([&] {
        for (int i = 0; i < 300; ++i) {
            // Starting at 1000 gives every key the same length, key1000 to key1299, so key order
            // is also number order.
            const std::string key = "key" + std::to_string(1000 + i);
            // Each value starts with its own key, so a value recovered under the wrong key is
            // noticed. For i = 27 the key is key1027 and the value is "key1027:" followed by 300
            // times 'b', since 27 % 26 is 1. The 300 values come to about 92 KB.
            entries[key] = key + ":" + std::string(300, static_cast<char>('a' + i % 26));
            EXPECT_TRUE(store.set(key, entries[key]));
        }
    });
    return entries;
}

size_t PageSize(const std::string& bytes) {
    // SQLite keeps the page size big-endian at offset 16 of the file header: bytes 0x10 0x00 give
    // 4096. The casts keep a byte above 0x7F from being sign-extended. 65536 does not fit in two
    // bytes and is stored as 1. The caller must pass at least 18 bytes.
    const size_t raw = (static_cast<uint8_t>(bytes[16]) << 8) | static_cast<uint8_t>(bytes[17]);
    return raw == 1 ? 65536 : raw;
}

// Marks the middle one of the table's leaf pages as a page of no known type.
std::string BreakALeafPage(std::string bytes) {
    const size_t pageSize = PageSize(bytes);
    std::vector<size_t> leaves;
    // The walk starts at the second page because the first one opens with the 100-byte file
    // header, so its type byte is not at its start. The bound leaves out a partial page at the
    // end.
    for (size_t offset = pageSize; offset + pageSize <= bytes.size(); offset += pageSize) {
        // 0x0D is SQLite's type byte for a leaf of a table b-tree, the pages that hold the rows.
        if (bytes[offset] == 0x0D) leaves.push_back(offset);
    }
    // With three or more leaves the middle one has a leaf on each side: for three, index 3 / 2 =
    // 1. That leaves rows to recover both before and after the break.
    EXPECT_GE(leaves.size(), 3u);
    bytes[leaves[leaves.size() / 2]] = 0x7F;
    return bytes;
}

// make gets the bytes of a healthy, closed store file and returns what is written in its place.
// keepsSome decides whether the test expects a partial recovery or an empty store.
struct Damage {
    const char* what;
    std::function<std::string(const std::string& healthy)> make;  // the damaged bytes
    const char* fault;                                            // in the log line
    bool keepsSome;                                               // readable entries survive
};

// The first two cases lose the SQLite header itself. The third keeps those 100 bytes, so the file
// still looks like a database, but no page after them is usable. The last two leave whole pages
// intact, and so only they keep entries.
const Damage kDamage[] = {
    {"not an SQLite file", [](const std::string&) { return std::string(5000, 'x'); },
     "not an SQLite database", false},
    {"all zeros", [](const std::string& h) { return std::string(h.size(), '\0'); }, "not an SQLite database",
     false},
    {"garbage after the header",
     [](const std::string& h) { return h.substr(0, 100) + RandomBytes(h.size() - 100, 1); }, "damaged",
     false},
    {"truncated to half", [](const std::string& h) { return h.substr(0, h.size() / 2); }, "malformed", true},
    {"a leaf page broken", BreakALeafPage, "integrity check failed", true},
};

class DamagedFileTest : public StoreTest, public ::testing::WithParamInterface<StoreUnderTest> {};

TEST_P(DamagedFileTest, EachKindOfDamageIsMovedAsideAndTheStoreGoesOn) {
    const StoreUnderTest& store = GetParam();
    for (const Damage& damage : kDamage) {
        SCOPED_TRACE(damage.what);
        const fs::path file = store.file();
        const auto original = FillStore(store);
        // Closing the last connection folds the WAL into the main file, so the bytes read next
        // hold all 300 entries and nothing has the file open while it is replaced.
        CloseStores();
        const std::string damaged = damage.make(ReadBytes(file));
        WriteBytes(file, damaged);
        // Empties the log, so that the single line expected below can only come from the recovery.
        TakeLog();

        store.get("probe");  // the first use opens, checks and recovers
        const auto lines = TakeLog();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find(file.string()), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(damage.fault), std::string::npos) << lines[0].text;

        const fs::path aside = file.string() + ".damaged-" + kPinnedStamp;
        ASSERT_TRUE(fs::exists(aside)) << lines[0].text;
        // Compared inside EXPECT_TRUE so that a mismatch does not print both files.
        EXPECT_TRUE(ReadBytes(aside) == damaged);

        // Recovery may lose entries but may not alter them: an empty answer counts as lost, and
        // whatever else comes back must equal the original.
        size_t kept = 0;
        for (const auto& [key, value] : original) {
            const std::string got = store.get(key);
            if (got.empty()) continue;
            ++kept;
            EXPECT_EQ(got, value) << key;
        }
        if (damage.keepsSome) {
            // Both bounds matter: none kept would mean nothing was salvaged, all kept that the
            // damage hit no entry. The number in the log line must match the count found by
            // reading.
            EXPECT_GT(kept, 0u);
            EXPECT_LT(kept, original.size());
            EXPECT_NE(lines[0].text.find("kept " + std::to_string(kept) + " readable entries"),
                      std::string::npos)
                << lines[0].text;
        } else {
            EXPECT_EQ(kept, 0u);
        }

        EXPECT_TRUE(store.set("after", "works"));
        CloseStores();
        // The close before this read makes the value come from the new file. The empty log after
        // it shows that recovery happened once and is not repeated at the next opening.
        EXPECT_EQ(store.get("after"), "works");
        EXPECT_EQ(IntegrityCheck(file), "ok");
        EXPECT_TRUE(TakeLog().empty());

        CloseStores();
        // The stamp is pinned, so a leftover aside file would push the next case to a numbered
        // name and its check for the plain one would fail.
        for (const auto& name : FileNames(folder_)) fs::remove(folder_ / name);
    }
}

TEST_P(DamagedFileTest, AFileOfAnotherSchemaIsMovedAsideUnread) {
    const StoreUnderTest& store = GetParam();
    const fs::path file = store.file();
    struct Foreign {
        const char* what;
        const char* sql;
        const char* fault;
    };
    // These are all sound SQLite files, refused for what they contain. The first lacks the
    // application id the other two set. The second has the id but another version, and the version
    // is the fault expected although its columns differ too. The third passes both and fails on
    // the missing table.
    const Foreign cases[] = {
        {"someone else's tables",
         "CREATE TABLE entries(key, value); INSERT INTO entries VALUES('key1000', 'x');",
         "not a Fizzworks store"},
        {"a later version of ours",
         "PRAGMA application_id = 1181317754; PRAGMA user_version = 2;"
         "CREATE TABLE entries(key TEXT PRIMARY KEY, kind, value, extra);"
         "INSERT INTO entries VALUES('key1000', 4, 'x', 1);",
         "schema version 2"},
        {"ours, with the table gone",
         "PRAGMA application_id = 1181317754; PRAGMA user_version = 1;"
         "CREATE TABLE other(x);",
         "wrong schema"},
    };
    for (const Foreign& foreign : cases) {
        SCOPED_TRACE(foreign.what);
        RunSql(file, foreign.sql);
        const std::string bytes = ReadBytes(file);

        // The first two cases hold a row under this very key, so the empty answer shows that
        // nothing was carried over from the refused file.
        EXPECT_EQ(store.get("key1000"), "");
        const auto lines = TakeLog();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(foreign.fault), std::string::npos) << lines[0].text;
        const fs::path aside = file.string() + ".damaged-" + kPinnedStamp;
        EXPECT_TRUE(ReadBytes(aside) == bytes);
        EXPECT_TRUE(store.set("after", "works"));

        CloseStores();
        for (const auto& name : FileNames(folder_)) fs::remove(folder_ / name);
    }
}

TEST_P(DamagedFileTest, AMovedAsideFileIsNeverOverwrittenAndKeepsItsWal) {
    const StoreUnderTest& store = GetParam();
    const fs::path file = store.file();
    std::vector<std::pair<fs::path, std::string>> asides;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // A truncated main file next to a WAL holding its last change: both go aside together, under
        // a name no earlier damage took.
        FillStore(store);
        CloseStores();
        // The close before this set emptied the WAL into the main file, so the WAL copied next
        // holds this last change. The copy has to be taken while the store is open, because
        // closing removes the WAL.
        store.set("k", "v" + std::to_string(round));
        fs::copy_file(file.string() + "-wal", folder_ / "wal.copy", fs::copy_options::overwrite_existing);
        CloseStores();
        fs::resize_file(file, fs::file_size(file) / 2);
        // Put back after the close and the truncation, which leaves a pair of files as a crash
        // might.
        fs::copy_file(folder_ / "wal.copy", file.string() + "-wal", fs::copy_options::overwrite_existing);
        const std::string damaged = ReadBytes(file);
        const std::string wal = ReadBytes(file.string() + "-wal");

        store.get("probe");
        ASSERT_EQ(TakeLog().size(), 1u);
        // The first round gets the plain name, the second ends in "-2" and the third in "-3". The
        // folder is not emptied between rounds, so each name is already taken when the next damage
        // comes.
        const fs::path aside =
            file.string() + ".damaged-" + kPinnedStamp + (round == 0 ? "" : "-" + std::to_string(round + 1));
        EXPECT_TRUE(ReadBytes(aside) == damaged);
        // SQLite looks for a WAL under the database's name plus "-wal", so it has to take the new
        // name along to stay paired with its file.
        EXPECT_TRUE(ReadBytes(aside.string() + "-wal") == wal);
        asides.emplace_back(aside, damaged);
        CloseStores();
    }
    // Checked again after the last round, since a later move could have overwritten an earlier
    // file that was right in its own round.
    for (const auto& [aside, bytes] : asides) EXPECT_TRUE(ReadBytes(aside) == bytes) << aside;
}

TEST_P(DamagedFileTest, AnEmptyFileIsSimplyANewStore) {
    const StoreUnderTest& store = GetParam();
    // SQLite takes a file of zero bytes as an empty database, so there is nothing to report or to
    // move aside. The exact file list below would show an aside file.
    WriteBytes(store.file(), "");
    EXPECT_TRUE(store.set("k", "v"));
    EXPECT_EQ(store.get("k"), "v");
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(FileNames(folder_),
              (std::vector<std::string>{store.file().filename(), store.file().filename().string() + "-wal"}));
}

TEST_P(DamagedFileTest, AStrayRollbackJournalIsMovedAsideNotReplayed) {
    const StoreUnderTest& store = GetParam();
    const fs::path file = store.file();
    const auto original = FillStore(store);
    CloseStores();
    // A journal we never wrote (a stale one, or another database's): replayed, it would write its
    // pages over ours.
    std::string journal = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";  // the journal magic, then junk pages
    journal += RandomBytes(20000, 2);
    WriteBytes(file.string() + "-journal", journal);

    // This first read opens the store, which is when the journal must be out of the way: SQLite
    // looks for one beside the database as it starts to read.
    EXPECT_EQ(store.get("key1000"), original.at("key1000"));
    const auto lines = TakeLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("stray rollback journal"), std::string::npos) << lines[0].text;
    EXPECT_TRUE(ReadBytes(file.string() + "-journal.stray-" + kPinnedStamp) == journal);
    for (const auto& [key, value] : original) EXPECT_EQ(store.get(key), value);
    CloseStores();
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

// The last argument ends each test's name with the store's name instead of an index.
INSTANTIATE_TEST_SUITE_P(BothStores, DamagedFileTest, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::store::test
