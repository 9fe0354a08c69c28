// The saved drinks' stored format as another program reads it, the id scheme, a save the disk
// refuses, and a process killed while saving.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <random>
#include <regex>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SaveStore.h"
#include "engine/store/testing/FaultInjection.h"
#include "game/custom/NSaveManager.h"
#include "tests/game/custom/CustomWorld.h"

namespace fizztest {
namespace {

using engine::SaveStore;
using game::DecorationData;
using game::DrinkData;
using game::NSaveManager;

// These tests save drinks through NSaveManager and check what the store's file holds afterwards,
// by SaveStore, by the SQLite tool or by reading each drink back. SameDrink is the common
// yardstick: the round-trip and crash tests pass it a drink read back and the one expected.
// SaveStore::Reset marks the points where a test must stop relying on an open connection and go by
// the file. The in-process tests run in a CustomWorld, while the crash test forks a child that
// saves in a loop and lets the parent judge the file after each kill.
bool SameDrink(const DrinkData& a, const DrinkData& b) {
    // Unequal counts end the comparison here, so the loop can index both lists by the size of the
    // first.
    if (a.decorationDatas.size() != b.decorationDatas.size()) return false;
    for (size_t i = 0; i < a.decorationDatas.size(); ++i) {
        const DecorationData &x = a.decorationDatas[i], &y = b.decorationDatas[i];
        if (x.name != y.name) return false;
        for (int k = 0; k < 3; ++k) {
            // Bits are compared because == would call -0.0f and 0.0f equal; here 0x80000000 and 0
            // differ, so a lost sign is noticed.
            if (std::bit_cast<uint32_t>(x.localPos[k]) != std::bit_cast<uint32_t>(y.localPos[k])) return false;
            if (std::bit_cast<uint32_t>(x.eulerAngles[k]) != std::bit_cast<uint32_t>(y.eulerAngles[k])) return false;
        }
    }
    return a.id == b.id && a.glassName == b.glassName && a.juiceName == b.juiceName && a.sodaName == b.sodaName &&
           a.drinkName == b.drinkName && std::bit_cast<uint32_t>(a.fizzSize) == std::bit_cast<uint32_t>(b.fizzSize) &&
           std::bit_cast<uint32_t>(a.fizzY) == std::bit_cast<uint32_t>(b.fizzY);
}

class DrinkStore : public CustomWorld {};

TEST_F(DrinkStore, KeysTypesAndWriteOrderReadBackWithTheSqliteTool) {
    StartCustom();
    // One drink has two decorations and the other none, so the empty decoration list is stored and
    // read back as well.
    DrinkData a = Drink("TestGlassTall", "test_juice_orange", "TestSodaCola", "Sunrise",
                        {{"TestDecoLemon", {12.5f, -3.25f, 0}, {0, 0, 30}}, {"TestDecoStraw", {-40, 110, 0}, {0, 0, 359.5f}}});
    DrinkData b = Drink("TestGlassRound", "test_juice_berry", "TestSodaTonic", "Night", {});
    // A negative zero keeps its sign only if the float is stored by its bits, which SameDrink
    // checks at the end.
    b.fizzSize = -0.0f;
    ASSERT_TRUE(NSaveManager::SaveGlass(a));
    EXPECT_EQ(SaveStore::GetInt("ListIDGlasscount"), 1);
    EXPECT_EQ(SaveStore::GetTextList("ListIDGlass"), std::vector<std::string>{a.id});
    ASSERT_TRUE(NSaveManager::SaveGlass(b));
    const std::string file = SaveStore::FilePath().string();
    // Dropping the connection here means the tool reads the file by itself, and the later SavedIds
    // and ReadGlass calls have to open it anew.
    SaveStore::Reset();

    // The two list entries are expected first although the second save rewrites them: an update
    // must keep its row, since deleting and inserting again would give it a later rowid. With
    // seven fields for each of the two drinks, 2 + 2 * 7 = 16 lines are expected.
    std::string expected = Hex("ListIDGlasscount") + "|1\n" + Hex("ListIDGlass") + "|5\n";
    for (const DrinkData* d : {&a, &b}) {
        for (const auto& [field, kind] : std::vector<std::pair<std::string, int>>{
                 {"glassName", 4}, {"juiceName", 4}, {"sodaName", 4}, {"drinkName", 4},
                 {"fizzSize", 2}, {"fizzY", 2}, {"decorationDatas", 6}})
            expected += Hex(d->id + field) + "|" + std::to_string(kind) + "\n";
    }
    EXPECT_EQ(Sqlite(file, "SELECT hex(key) || '|' || kind FROM entries ORDER BY rowid;"), expected);
    EXPECT_EQ(Sqlite(file, "SELECT value FROM entries WHERE key = 'ListIDGlasscount';"), "2\n");
    EXPECT_EQ(Sqlite(file, "SELECT hex(value) FROM entries WHERE key = '" + a.id + "drinkName';"), Hex("Sunrise") + "\n");
    // A float is stored as the decimal number of its 32 bits, not as a fraction: 1.0f would read
    // 1065353216 (0x3F800000).
    EXPECT_EQ(Sqlite(file, "SELECT value FROM entries WHERE key = '" + a.id + "fizzY';"),
              std::to_string(std::bit_cast<uint32_t>(a.fizzY)) + "\n");

    // What the other program saw is what the game reads back, bit for bit.
    EXPECT_EQ(NSaveManager::SavedIds(), (std::vector<std::string>{a.id, b.id}));
    for (const DrinkData* d : {&a, &b}) {
        auto back = NSaveManager::ReadGlass(d->id);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(SameDrink(*back, *d)) << d->drinkName;
    }
}

TEST_F(DrinkStore, IdsAreFreshVersionFourUuidsEvenUnderTheSameSeed) {
    const std::regex uuid("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    // The set outlives both runs, so the 500 ids of the second are also compared with those of the
    // first. An id drawn from the reseeded generator would repeat there.
    std::set<std::string> seen;
    for (int run = 0; run < 2; ++run) {
        engine::ResetProcessState();  // the game's generator starts from the same seed each time
        for (int i = 0; i < 500; ++i) {
            const std::string id = DrinkData().id;
            ASSERT_TRUE(std::regex_match(id, uuid)) << id;
            EXPECT_TRUE(seen.insert(id).second) << "the id " << id << " came twice";
        }
    }
}

TEST_F(DrinkStore, ACountOfZeroStartsTheListAfreshAndAPositiveOneKeepsItInFront) {
    StartCustom();
    SaveStore::SetTextList("ListIDGlass", std::vector<std::string>{"stale-1", "stale-2"});
    // The count decides, not the list: with 0 stored, the two stale ids must be dropped by the
    // next save even though the list still has them.
    SaveStore::SetInt("ListIDGlasscount", 0);
    const DrinkData first = Drink("TestGlassTall", "test_juice_orange", "TestSodaCola", "One");
    ASSERT_TRUE(NSaveManager::SaveGlass(first));
    EXPECT_EQ(SaveStore::GetTextList("ListIDGlass"), std::vector<std::string>{first.id});
    const DrinkData second = Drink("TestGlassTall", "test_juice_berry", "TestSodaCola", "Two");
    ASSERT_TRUE(NSaveManager::SaveGlass(second));
    // The count is 1 by now, so this save appends to the list it finds and the older id stays
    // first.
    EXPECT_EQ(SaveStore::GetTextList("ListIDGlass"), (std::vector<std::string>{first.id, second.id}));
    EXPECT_EQ(SaveStore::GetInt("ListIDGlasscount"), 2);
}

// The disk refuses the k-th write of a drink (once, or from then on): nothing of that drink is
// stored, one line says so, the game goes on, and the next drink saves once the disk is back.
TEST_F(DrinkStore, ARefusedSaveStoresNothingOfTheDrinkAndTheNextSaveWorks) {
    StartCustom();
    // A drink already in the store makes the starting list non-empty, so a refused save that wiped
    // or shortened it would show.
    ASSERT_TRUE(NSaveManager::SaveGlass(Drink("TestGlassTall", "test_juice_orange", "TestSodaCola", "Kept")));
    using engine::store::testing::WriteFault;
    struct Case {
        int64_t k;
        bool sticky;
        WriteFault fault;
    };
    // The cases share one store and each ends with a successful save, so `before` holds 1, 2, 3
    // and then 4 ids.
    for (const Case c : {Case{0, false, WriteFault::DiskFull}, Case{1, false, WriteFault::IoError},
                         Case{0, true, WriteFault::DiskFull}, Case{2, true, WriteFault::IoError}}) {
        SCOPED_TRACE("k = " + std::to_string(c.k) + (c.sticky ? ", sticky" : ""));
        const std::vector<std::string> before = NSaveManager::SavedIds();
        // Only the difference is checked, so lines logged in earlier cases do not count.
        const int linesBefore = Warnings("");
        engine::store::testing::FailAfterWrites(c.k, c.sticky, c.fault);
        const DrinkData lost = Drink("TestGlassRound", "test_juice_berry", "TestSodaTonic", "Lost");
        EXPECT_FALSE(NSaveManager::SaveGlass(lost));
        EXPECT_EQ(Warnings("") - linesBefore, 1) << "one line for the refused drink";
        // A sticky fault lasts until it is cleared, and would refuse the next drink too.
        engine::store::testing::ClearFaults();
        EXPECT_EQ(NSaveManager::SavedIds(), before);
        EXPECT_EQ(SaveStore::GetInt("ListIDGlasscount"), static_cast<int64_t>(before.size()));
        // The unchanged id list alone would not reveal fields left behind under the lost id, so
        // each key is looked up.
        for (const char* field : {"glassName", "juiceName", "sodaName", "drinkName", "fizzSize", "fizzY", "decorationDatas"})
            EXPECT_FALSE(SaveStore::Has(lost.id + field)) << field;

        const DrinkData next = Drink("TestGlassRound", "test_juice_lime", "TestSodaTonic", "Next");
        EXPECT_TRUE(NSaveManager::SaveGlass(next));
        SaveStore::Reset();  // what the file holds, not what a connection remembers
        std::vector<std::string> grown = before;
        grown.push_back(next.id);
        EXPECT_EQ(NSaveManager::SavedIds(), grown);
        auto back = NSaveManager::ReadGlass(next.id);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->drinkName, "Next");
    }
}

// A child process saves drink after drink and reports each saved id on a pipe; it is killed at
// random moments. Every reported drink is there whole, in order, and no listed id lacks a key.
class DrinkStoreCrash : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetProcessState();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/fizz-custom-crash-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        engine::DataFolder::SetPath(folder_);
    }
    void TearDown() override {
        // The store lets go of its file before the folder is deleted under it.
        SaveStore::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Everything but the id follows from n, so the parent can rebuild the drink expected at a list
    // position without hearing its contents from the child.
    static DrinkData Numbered(int n) {
        DrinkData d;
        d.glassName = "glass" + std::to_string(n);
        d.juiceName = "juice" + std::to_string(n);
        d.sodaName = "soda" + std::to_string(n);
        // The padding runs from 0 to 899 characters, so saves differ in size: n = 1 adds 37, n =
        // 25 adds 925 % 900 = 25.
        d.drinkName = "drink " + std::to_string(n) + std::string(static_cast<size_t>(n * 37 % 900), 'x');
        d.fizzSize = static_cast<float>(n);
        d.fizzY = -static_cast<float>(n);
        // From 0 to 4 decorations: n = 7 gives deco0 and deco1, n = 10 gives none.
        for (int i = 0; i < n % 5; ++i) d.decorationDatas.push_back({"deco" + std::to_string(i), {float(n), float(i), 0}, {0, 0, float(i)}});
        return d;
    }
    // The child leaves only by a signal or _exit, so it never returns into the test and never runs
    // TearDown, which would delete the folder the parent still needs.
    [[noreturn]] void SaveUntilKilled(int reports) {
        alarm(60);  // never outlive a parent that failed to kill us
        // Numbering goes on from what earlier rounds stored, which keeps n equal to the drink's
        // position in the list; the parent's check relies on that.
        for (int n = static_cast<int>(NSaveManager::SavedIds().size());; ++n) {
            const DrinkData d = Numbered(n);
            if (!NSaveManager::SaveGlass(d)) _exit(2);
            // The report follows the successful save, so a reported id must be in the file. A
            // UUID's text is 32 digits and 4 hyphens, 36 bytes, and a pipe write this short is
            // atomic: the parent finds whole ids or nothing.
            if (write(reports, d.id.data(), 36) != 36) _exit(3);
        }
    }
    std::filesystem::path folder_;
};

TEST_F(DrinkStoreCrash, AProcessKilledWhileSavingLosesNoSavedDrink) {
    std::mt19937 random(8);
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    std::vector<std::string> reported;
    for (int round = 0; round < 20; ++round) {
        SaveStore::Reset();  // no connection may cross the fork
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ends[0]);
            SaveUntilKilled(ends[1]);
        }
        // While the parent held its own write end, the read loop below would never meet the end of
        // the pipe and would block after the last id.
        close(ends[1]);
        // Two short delays of 1 ms aim at the child's start; the others spread up to 40 ms across
        // its saving.
        usleep(static_cast<useconds_t>(round < 2 ? 1000 : delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Only a signal counts: a refused save ends the child by _exit(2) and shows here as status
        // 512, a failed report as 768.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        char id[36];
        while (read(ends[0], id, sizeof id) == static_cast<ssize_t>(sizeof id)) reported.emplace_back(id, sizeof id);
        close(ends[0]);

        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<std::string> ids = NSaveManager::SavedIds();
        EXPECT_EQ(SaveStore::GetInt("ListIDGlasscount"), static_cast<int64_t>(ids.size()));
        // At most one save can lie between being stored and being reported: after 14 reports the
        // list holds 14 or 15 ids.
        ASSERT_GE(ids.size(), reported.size());
        ASSERT_LE(ids.size(), reported.size() + 1);  // the drink whose report the kill cut off
        for (size_t n = 0; n < ids.size(); ++n) {
            if (n < reported.size()) {
                ASSERT_EQ(ids[n], reported[n]);
            }
            auto back = NSaveManager::ReadGlass(ids[n]);
            ASSERT_TRUE(back.has_value()) << "drink " << n << " is torn";
            DrinkData expected = Numbered(static_cast<int>(n));
            // The id is made afresh for each DrinkData, so it is the one field Numbered cannot
            // reproduce.
            expected.id = ids[n];
            ASSERT_TRUE(SameDrink(*back, expected)) << "drink " << n;
        }
        // The unreported drink stays in the file, so it is taken over as reported. Otherwise the
        // next round's ids would sit one place too early in `reported` and fail the comparison.
        if (ids.size() > reported.size()) reported.push_back(ids.back());
    }
    EXPECT_GT(reported.size(), 20u) << "the kills came while saving, not before";
}

}  // namespace
}  // namespace fizztest
