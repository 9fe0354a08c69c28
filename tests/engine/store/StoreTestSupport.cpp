/*
 * Gives each store test its own temporary data folder, a fixed clock and a record of log lines,
 * and undoes all of it afterwards. The helpers that open a database directly close the stores
 * first, and the next store call reopens them.
 */
#include "tests/engine/store/StoreTestSupport.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"

namespace engine::store::test {

void StoreTest::SetUp() {
    // mkdtemp writes the real name over the X's, so it needs this writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "fizz-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    DataFolder::SetPath(folder_);
    // This is the moment kPinnedStamp spells out; change the two together.
    Clock::SetForTests(Clock::kUnixEpochTicks + 1798040580LL * Clock::kTicksPerSecond);
    listener_ = Log::AddListener([this](const LogLine& line) { lines_.push_back(line); });
}

// Stores are closed before their folder is deleted, and the listener goes before the fixture it
// points to.
void StoreTest::TearDown() {
    Preferences::Reset();
    SaveStore::Reset();
    DataFolder::Reset();
    Clock::ClearForTests();
    Log::RemoveListener(listener_);
    // With an error code, a failed removal doesn't throw.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::vector<LogLine> StoreTest::TakeLog() {
    return std::exchange(lines_, {});
}

void StoreTest::CloseStores() {
    Preferences::Reset();
    SaveStore::Reset();
}

// A missing file reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    StoreTest::CloseStores();
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Without the create flag a missing file fails here, instead of becoming a new, healthy
    // database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        // Frees the text that verdict was copied from; null is accepted.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

void RunSql(const std::filesystem::path& file, const std::string& sql) {
    StoreTest::CloseStores();
    sqlite3* db = nullptr;
    // Unlike IntegrityCheck, this creates a missing file.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 random(seed);
    std::string out(n, '\0');
    // mt19937 output is fixed by the C++ standard, so a seed gives the same bytes everywhere.
    for (char& c : out) c = static_cast<char>(random() & 0xff);
    return out;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // Directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine::store::test
