// When the disk refuses a write the game goes on: one log line, the store reads exactly what the file
// holds (a failed transaction leaves it as before), and the next write works once the fault is gone.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/testing/FaultInjection.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::store::test {
namespace {

namespace fs = std::filesystem;
using testing::ClearFaults;
using testing::FailAfterWrites;
using testing::WriteFault;

const char* const kDrinkFields[] = {"glassName", "juiceName", "sodaName",       "drinkName",
                                    "fizzSize",  "fizzY",     "decorationDatas"};

std::string DrinkKey(int drink, const char* field) {
    return "drink" + std::to_string(drink) + field;
}

// One drink as the game saves it: seven keys and the count, in one transaction.
bool SaveDrink(int drink) {
    SaveStore::Transaction transaction;
    for (const char* field : kDrinkFields)
        SaveStore::SetText(DrinkKey(drink, field), std::string(field) + "!");
    SaveStore::SetInt("ListIDGlasscount", drink);
    return transaction.Commit();
}

// "whole", "absent" or "torn".
std::string DrinkState(int drink) {
    int present = 0;
    for (const char* field : kDrinkFields) {
        if (SaveStore::GetText(DrinkKey(drink, field)) == std::string(field) + "!") ++present;
    }
    return present == 7 ? "whole" : present == 0 ? "absent" : "torn";
}

int CountLevel(const std::vector<LogLine>& lines, LogLevel level) {
    int n = 0;
    for (const LogLine& line : lines) n += line.level == level;
    return n;
}

class FailingWriteTest : public StoreTest {};

// Every set is a commit on the main thread: a preference, a drink and a drink replaced write their
// files but leave the sync to the checkpoint, so no frame waits for the disk (a kill still loses
// nothing, which the crash tests show).
TEST_F(FailingWriteTest, ACommitWritesWithoutWaitingForTheDisk) {
    FailAfterWrites(1'000'000, false);  // installs the shim; counts without failing
    ASSERT_TRUE(Preferences::SetInt("warm-up", 1));
    ASSERT_TRUE(SaveDrink(0));
    const int64_t writes = testing::WritesSeen(), syncs = testing::SyncsSeen();
    for (int i = 1; i <= 20; ++i) {
        ASSERT_TRUE(Preferences::SetInt("music", i % 2));
        ASSERT_TRUE(Preferences::SetString("background", "BG_" + std::to_string(i)));
        ASSERT_TRUE(SaveDrink(i));
        ASSERT_TRUE(SaveDrink(0));
    }
    EXPECT_GT(testing::WritesSeen() - writes, 80);
    EXPECT_EQ(testing::SyncsSeen() - syncs, 0);
    CloseStores();
    EXPECT_EQ(Preferences::GetString("background"), "BG_20");
    EXPECT_EQ(DrinkState(20), "whole");
}

TEST_F(FailingWriteTest, TheKthWriteOfADrinkFailingLeavesTheStoreAsBefore) {
    FailAfterWrites(1'000'000, false);  // installs the shim; counts without failing
    ASSERT_TRUE(SaveDrink(0));
    const int64_t before = testing::WritesSeen();
    ASSERT_TRUE(SaveDrink(1));
    const int64_t writesPerDrink = testing::WritesSeen() - before;
    ASSERT_GE(writesPerDrink, 2);  // WAL frames and the sync
    ClearFaults();
    TakeLog();

    int drink = 2;
    for (const bool sticky : {false, true}) {
        for (int64_t k = 0; k <= writesPerDrink; ++k, ++drink) {
            SCOPED_TRACE("k = " + std::to_string(k) + (sticky ? ", sticky" : ""));
            FailAfterWrites(k, sticky);
            const bool stored = SaveDrink(drink);
            EXPECT_EQ(stored, k == writesPerDrink);  // every write of a commit matters
            if (sticky && !stored) {
                EXPECT_FALSE(SaveDrink(1000 + drink));
            }
            ClearFaults();

            EXPECT_EQ(DrinkState(0), "whole");
            EXPECT_EQ(DrinkState(drink), stored ? "whole" : "absent");
            EXPECT_EQ(DrinkState(1000 + drink), "absent");
            EXPECT_EQ(SaveStore::GetInt("ListIDGlasscount"), stored ? drink : drink - 1);
            const auto failure = TakeLog();
            EXPECT_EQ(CountLevel(failure, LogLevel::Error), stored ? 0 : 1);

            // The fault is gone: the next write works, and says so once.
            EXPECT_TRUE(SaveStore::SetInt("after", drink));
            EXPECT_EQ(CountLevel(TakeLog(), LogLevel::Info), stored ? 0 : 1);

            CloseStores();  // what the file holds agrees with what we read
            EXPECT_EQ(DrinkState(drink), stored ? "whole" : "absent");
            EXPECT_EQ(SaveStore::GetInt("after"), drink);
            if (!stored) SaveDrink(drink);  // keep the count running for the next case
        }
    }
    CloseStores();
    EXPECT_EQ(IntegrityCheck(SaveStore::FilePath()), "ok");
}

TEST_F(FailingWriteTest, TheHalvesOfASixtyFourBitValueAreNeverTorn) {
    auto store = [](int32_t low, int32_t high) {
        Preferences::Batch batch;
        Preferences::SetInt("timerShow_lowBits", low);
        Preferences::SetInt("timerShow_highBits", high);
    };
    store(1, 1);
    for (int64_t k = 0; k < 4; ++k) {
        FailAfterWrites(k, false);
        store(static_cast<int32_t>(k + 2), static_cast<int32_t>(k + 2));
        ClearFaults();
        CloseStores();
        const int32_t low = Preferences::GetInt("timerShow_lowBits");
        EXPECT_EQ(Preferences::GetInt("timerShow_highBits"), low) << "k = " << k;
    }
}

TEST_F(FailingWriteTest, ARunOfFailuresLogsOneLine) {
    Preferences::SetInt("kept", 1);
    FailAfterWrites(0, true, WriteFault::DiskFull);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(Preferences::SetInt("lost", i));
    EXPECT_FALSE(Preferences::Save());
    auto lines = TakeLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(Preferences::FilePath().string()), std::string::npos) << lines[0].text;
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_FALSE(Preferences::HasKey("lost"));

    ClearFaults();
    EXPECT_TRUE(Preferences::SetInt("lost", 99));
    lines = TakeLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("19 more failures"), std::string::npos) << lines[0].text;
    EXPECT_TRUE(Preferences::Save());
}

// A real full disk: the process may not grow any file past a limit, as on a full partition.
TEST_F(FailingWriteTest, ADiskTooFullForABigValueKeepsTheOldOne) {
    SaveStore::SetText("name", "old");
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    tight.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);

    const std::string big = RandomBytes(1 << 20, 4);
    EXPECT_FALSE(SaveStore::SetText("name", big));
    EXPECT_EQ(SaveStore::GetText("name"), "old");
    EXPECT_EQ(CountLevel(TakeLog(), LogLevel::Error), 1);

    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_TRUE(SaveStore::SetText("name", big));
    CloseStores();
    EXPECT_TRUE(SaveStore::GetText("name") == big);
    EXPECT_EQ(IntegrityCheck(SaveStore::FilePath()), "ok");
}

// The data folder cannot be made (a file stands where it should be): reads give defaults, writes fail
// with one line, and once the obstacle is gone the store works.
TEST_F(FailingWriteTest, AnUnusableDataFolderIsSurvivedAndRecoveredFrom) {
    const fs::path blocker = folder_ / "blocker";
    WriteBytes(blocker, "a file, not a folder");
    DataFolder::SetPath(blocker / "data");

    EXPECT_EQ(Preferences::GetInt("btnBgsIndex", 1), 1);
    EXPECT_FALSE(Preferences::SetInt("btnBgsIndex", 3));
    EXPECT_FALSE(SaveStore::SetText("k", "v"));
    EXPECT_EQ(CountLevel(TakeLog(), LogLevel::Error), 2);  // one per store

    fs::remove(blocker);
    EXPECT_TRUE(Preferences::SetInt("btnBgsIndex", 3));
    EXPECT_TRUE(SaveStore::SetText("k", "v"));
    CloseStores();
    EXPECT_EQ(Preferences::GetInt("btnBgsIndex", 1), 3);
    EXPECT_EQ(SaveStore::GetText("k"), "v");
}

// A second copy of the game on the same data folder: the first keeps its files; the second runs
// without saving, with one log line.
TEST_F(FailingWriteTest, AStoreInUseByAnotherProcessIsLeftAlone) {
    CloseStores();  // no connection may cross the fork
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte = 0;
        if (read(go[0], &byte, 1) != 1) _exit(2);
        TakeLog();
        const bool stored = Preferences::SetInt("k", 2);
        const int errors = CountLevel(TakeLog(), LogLevel::Error);
        _exit(stored ? 3 : 10 + errors);
    }
    EXPECT_TRUE(Preferences::SetInt("k", 1));
    ASSERT_EQ(write(go[1], "g", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 11);  // refused, one error line
    EXPECT_TRUE(Preferences::SetInt("k", 3));
    CloseStores();
    EXPECT_EQ(Preferences::GetInt("k"), 3);
}

}  // namespace
}  // namespace engine::store::test
