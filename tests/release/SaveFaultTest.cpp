// A save the disk or the memory refuses part-way: the k-th write, sync or allocation of saving a
// drink (and then of a 64-bit preference) fails, once or from then on, for every k up to the last
// one a save makes; and a disk that fills up (RLIMIT_FSIZE). Each case runs in a child process on a
// copy of a store of earlier drinks, so a crash is counted rather than ending the test; the parent
// then opens what the child left, as the next start of the game would.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "audio/PreferencesExtension.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/testing/AllocationFault.h"
#include "engine/store/testing/FaultInjection.h"
#include "game/custom/NSaveManager.h"
#include "tests/release/ReleaseSupport.h"

namespace fizzrelease {
namespace {

using engine::SaveStore;
using game::NSaveManager;
using game::PreferencesExtension;
namespace faults = engine::store::testing;

constexpr int kEarlierDrinks = 6;
constexpr int64_t kOldLong = static_cast<int64_t>(0x00000001FFFFFFFFULL);  // low half 0xFFFFFFFF
constexpr int64_t kNewLong = INT64_MIN;                                    // low half 0, high 0x80000000

enum class Fault { WriteOrSync, Allocation };

struct FaultCase {
    const char* name;
    Fault fault;
    bool sticky;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

void Arm(const FaultCase& c, int64_t k) {
    if (c.fault == Fault::WriteOrSync) {
        faults::FailAfterWrites(k, c.sticky);
    } else {
        faults::FailAfterAllocations(k, c.sticky);
    }
}

void Disarm() {
    faults::ClearFaults();
    faults::ClearAllocationFaults();
}

int64_t Seen(Fault fault) {
    return fault == Fault::WriteOrSync ? faults::WritesSeen() : faults::AllocationsSeen();
}

// What a child found in its own session, sent to the parent.
struct SessionReport {
    int32_t stored = -1;         // the save under the fault said it stored the drink
    int32_t newDrink = -1;       // 0 absent, 1 whole, 2 torn, read back in the same session
    int32_t earlierIntact = -1;  // earlier drinks that read back whole in the same session
    int32_t longStored = -1;
    int32_t longState = -1;   // 0 the old value, 1 the new one, 2 torn
    int32_t nextStored = -1;  // the save after the fault was gone
    int32_t refusals = 0;     // saves refused (the full disk)
};

int DrinkState(const std::string& id, const game::DrinkData& expected, const std::vector<std::string>& ids) {
    const bool listed = std::find(ids.begin(), ids.end(), id) != ids.end();
    int keys = 0;
    for (const char* field :
         {"glassName", "juiceName", "sodaName", "drinkName", "fizzSize", "fizzY", "decorationDatas"})
        keys += SaveStore::Has(id + field);
    if (!listed && keys == 0) return 0;
    const auto back = NSaveManager::ReadGlass(id);
    return listed && keys == 7 && back && SameDrink(*back, expected) ? 1 : 2;
}

// Store files a store moved aside as damaged.
int MovedAside(const fs::path& folder) {
    int n = 0;
    for (const std::string& name : FilesUnder(folder)) n += name.find(".damaged-") != std::string::npos;
    return n;
}

int LongState() {
    const int64_t value = PreferencesExtension::GetLong("timerShow", 0);
    return value == kOldLong ? 0 : value == kNewLong ? 1 : 2;
}

// A store of earlier drinks, and a child process to fail a save in.
class EarlierDrinks : public ::testing::Test {
  protected:
    void SetUp() override {
        // The allocation hooks first: installing them restarts SQLite, which would drop the file shim.
        faults::FailAfterAllocations(INT64_MAX, false);
        faults::FailAfterWrites(INT64_MAX, false);
        Disarm();
        base_ = folder_.path() / "base";
        fs::create_directories(base_);
        engine::DataFolder::SetPath(base_);
        for (int n = 0; n < kEarlierDrinks; ++n) {
            game::DrinkData d = NumberedDrink(n);
            ASSERT_TRUE(NSaveManager::SaveGlass(d));
            earlier_.push_back(d);
        }
        ASSERT_TRUE(PreferencesExtension::SetLong("timerShow", kOldLong));
        CloseStores();
    }
    void TearDown() override {
        Disarm();
        CloseStores();
        engine::DataFolder::Reset();
    }

    // A fresh copy of the store of earlier drinks, as the data folder.
    fs::path Copy(const std::string& name) {
        const fs::path to = folder_.path() / name;
        fs::remove_all(to);
        fs::copy(base_, to);
        engine::DataFolder::SetPath(to);
        return to;
    }

    size_t EarlierIntact() {
        const std::vector<std::string> ids = NSaveManager::SavedIds();
        size_t intact = 0;
        for (size_t i = 0; i < earlier_.size(); ++i) {
            const auto back =
                i < ids.size() && ids[i] == earlier_[i].id ? NSaveManager::ReadGlass(ids[i]) : std::nullopt;
            intact += back && SameDrink(*back, earlier_[i]);
        }
        return intact;
    }

    // Runs `session` in a child on a copy of the store; returns its report, or nothing if it crashed.
    std::optional<SessionReport> InChild(const std::function<SessionReport()>& session, int* signal) {
        CloseStores();
        int ends[2];
        if (pipe(ends) != 0) return std::nullopt;
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            alarm(30);
            const SessionReport report = session();
            const bool sent = write(ends[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
            _exit(sent ? 0 : 3);  // as a process that is killed: no clean close of the stores
        }
        close(ends[1]);
        SessionReport report;
        const bool got = read(ends[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
        close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        if (!got || *signal) return std::nullopt;
        return report;
    }

    TempFolder folder_{"fizz-save-fault"};
    fs::path base_;
    std::vector<game::DrinkData> earlier_;
};

class SaveFault : public EarlierDrinks, public ::testing::WithParamInterface<FaultCase> {};
class FullDisk : public EarlierDrinks {};

TEST_P(SaveFault, EveryKthFailureKeepsEarlierDrinksAndTheNextSaveWorks) {
    const FaultCase& c = GetParam();
    // How many writes, syncs or allocations saving one drink and one 64-bit value makes.
    Copy("measure");
    const int64_t before = Seen(c.fault);
    ASSERT_TRUE(NSaveManager::SaveGlass(NumberedDrink(kEarlierDrinks)));
    const int64_t perDrink = Seen(c.fault) - before;
    ASSERT_TRUE(PreferencesExtension::SetLong("timerShow", kNewLong));
    const int64_t perLong = Seen(c.fault) - before - perDrink;
    CloseStores();
    ASSERT_GT(perDrink, 1);

    int64_t crashes = 0, refused = 0, earlierBroken = 0, tornDrinks = 0, tornLongs = 0, nextFailed = 0;
    int64_t refusedButFoundLater = 0, storedButLost = 0, movedAside = 0;
    const int64_t lastK = std::max(perDrink, perLong);
    for (int64_t k = 0; k <= lastK; ++k) {
        SCOPED_TRACE("k = " + std::to_string(k));
        const fs::path folder = Copy("k" + std::to_string(k));
        game::DrinkData drink = NumberedDrink(kEarlierDrinks);
        game::DrinkData next = NumberedDrink(kEarlierDrinks + 1);
        int signal = 0;
        const auto report = InChild(
            [&] {
                SessionReport r;
                Arm(c, k);
                r.stored = NSaveManager::SaveGlass(drink);
                Disarm();
                r.newDrink = DrinkState(drink.id, drink, NSaveManager::SavedIds());
                r.earlierIntact = static_cast<int32_t>(EarlierIntact());
                Arm(c, k);
                r.longStored = PreferencesExtension::SetLong("timerShow", kNewLong);
                Disarm();
                r.longState = LongState();
                r.nextStored = NSaveManager::SaveGlass(next);
                return r;
            },
            &signal);
        if (!report) {
            ++crashes;
            ADD_FAILURE() << "the child crashed (signal " << signal << ")";
            continue;
        }
        refused += !report->stored;
        if (report->earlierIntact != kEarlierDrinks) ++earlierBroken;
        if (report->newDrink != (report->stored ? 1 : 0)) ++tornDrinks;
        if (report->longState != (report->longStored ? 1 : 0)) ++tornLongs;
        nextFailed += !report->nextStored;

        // The next start of the game: what the child left in the files.
        engine::DataFolder::SetPath(folder);
        if (EarlierIntact() != kEarlierDrinks) ++earlierBroken;
        const std::vector<std::string> ids = NSaveManager::SavedIds();
        const int state = DrinkState(drink.id, drink, ids);
        if (state == 2) ++tornDrinks;
        if (report->stored && state != 1) ++storedButLost;
        if (!report->stored && state == 1) ++refusedButFoundLater;
        if (DrinkState(next.id, next, ids) != 1) ++nextFailed;
        if (SaveStore::GetInt(NSaveManager::CountKey()) != static_cast<int64_t>(ids.size())) ++tornDrinks;
        const int longState = LongState();
        if (longState == 2 || (report->longStored && longState != 1)) ++tornLongs;
        CloseStores();
        EXPECT_EQ(IntegrityCheck(folder / "save.db"), "ok");
        EXPECT_EQ(IntegrityCheck(folder / "preferences.db"), "ok");
        movedAside += MovedAside(folder);
        fs::remove_all(folder);
    }
    const std::string what = std::string("k-th ") + c.name;
    Figure(what + ": faults placed (k = 1 ... K)", std::to_string(lastK + 1) + " (a drink makes " +
                                                       std::to_string(perDrink) + ", a 64-bit value " +
                                                       std::to_string(perLong) + ")");
    Figure(what + ": saves refused", std::to_string(refused));
    Figure(what + ": crashes", std::to_string(crashes));
    Figure(what + ": earlier drinks intact",
           Share(static_cast<size_t>(lastK + 1 - earlierBroken), static_cast<size_t>(lastK + 1)) +
               " of the cases");
    Figure(what + ": torn drinks or 64-bit values", std::to_string(tornDrinks + tornLongs));
    Figure(what + ": next save failed once the fault was gone", std::to_string(nextFailed));
    Figure(what + ": stored drinks lost at the restart", std::to_string(storedButLost));
    Figure(what + ": refused drinks found at the restart", std::to_string(refusedButFoundLater));
    Figure(what + ": healthy stores moved aside as damaged", std::to_string(movedAside));
    EXPECT_EQ(crashes, 0);
    EXPECT_EQ(earlierBroken, 0);
    EXPECT_EQ(tornDrinks, 0);
    EXPECT_EQ(tornLongs, 0);
    EXPECT_EQ(nextFailed, 0);
    EXPECT_EQ(storedButLost, 0);
    EXPECT_EQ(movedAside, 0);
    EXPECT_GT(refused, 0) << "no fault reached the save";
}

const FaultCase kFaults[] = {
    {"write or sync failing once", Fault::WriteOrSync, false},
    {"write or sync failing from then on", Fault::WriteOrSync, true},
    {"allocation failing once", Fault::Allocation, false},
    {"allocation failing from then on", Fault::Allocation, true},
};

INSTANTIATE_TEST_SUITE_P(EachFault, SaveFault, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// A disk that fills up while drinks are saved: the process may not grow a file past a limit, as on
// a full partition. Limits from a few pages past the store's size to a few hundred kilobytes put
// the wall in the WAL, in a checkpoint and in the main file.
TEST_F(FullDisk, SavesAreRefusedEarlierDrinksKeptAndTheNextSaveWorks) {
    int64_t cases = 0, crashes = 0, refused = 0, earlierBroken = 0, torn = 0, nextFailed = 0;
    for (int64_t headroom = 2048; headroom <= 512 * 1024; headroom = headroom * 3 / 2) {
        SCOPED_TRACE("headroom " + std::to_string(headroom));
        const fs::path folder = Copy("full" + std::to_string(headroom));
        uintmax_t biggest = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            biggest = std::max(biggest, entry.file_size());
        const rlim_t limit = static_cast<rlim_t>(biggest) + static_cast<rlim_t>(headroom);
        int signal = 0;
        ++cases;
        // The child saves 40 drinks against the wall, then the disk is freed and one more must go in.
        int32_t savedCount = 0;
        const auto report = InChild(
            [&] {
                SessionReport r;
                struct sigaction ignore {};
                ignore.sa_handler = SIG_IGN;
                sigaction(SIGXFSZ, &ignore, nullptr);
                rlimit tight{};
                getrlimit(RLIMIT_FSIZE, &tight);
                const rlimit roomy = tight;
                tight.rlim_cur = limit;
                setrlimit(RLIMIT_FSIZE, &tight);
                int stored = 0, failed = 0;
                for (int n = 0; n < 40; ++n) {
                    if (NSaveManager::SaveGlass(NumberedDrink(kEarlierDrinks + n))) {
                        ++stored;
                    } else {
                        ++failed;
                    }
                }
                r.stored = stored;
                r.refusals = failed;
                r.earlierIntact = static_cast<int32_t>(EarlierIntact());
                setrlimit(RLIMIT_FSIZE, &roomy);
                r.nextStored = NSaveManager::SaveGlass(NumberedDrink(999));
                return r;
            },
            &signal);
        if (!report) {
            ++crashes;
            ADD_FAILURE() << "the child crashed (signal " << signal << ")";
            continue;
        }
        savedCount = report->stored;
        refused += report->refusals;
        if (report->earlierIntact != kEarlierDrinks) ++earlierBroken;
        nextFailed += !report->nextStored;

        engine::DataFolder::SetPath(folder);
        if (EarlierIntact() != kEarlierDrinks) ++earlierBroken;
        const std::vector<std::string> ids = NSaveManager::SavedIds();
        if (SaveStore::GetInt(NSaveManager::CountKey()) != static_cast<int64_t>(ids.size())) ++torn;
        for (const std::string& id : ids) torn += !NSaveManager::ReadGlass(id);
        // The earlier ones, those the full disk let in, and the one after it was freed.
        if (ids.size() != static_cast<size_t>(kEarlierDrinks + savedCount + 1)) ++torn;
        CloseStores();
        EXPECT_EQ(IntegrityCheck(folder / "save.db"), "ok");
        EXPECT_EQ(MovedAside(folder), 0);
        fs::remove_all(folder);
    }
    Figure("full disk: limits tried", std::to_string(cases));
    Figure("full disk: saves refused", std::to_string(refused));
    Figure("full disk: crashes", std::to_string(crashes));
    Figure("full disk: earlier drinks intact",
           Share(static_cast<size_t>(cases - earlierBroken), static_cast<size_t>(cases)) + " of the cases");
    Figure("full disk: torn or miscounted drinks", std::to_string(torn));
    Figure("full disk: next save failed once there was room", std::to_string(nextFailed));
    EXPECT_EQ(crashes, 0);
    EXPECT_EQ(earlierBroken, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(nextFailed, 0);
    EXPECT_GT(refused, 0) << "the disk never filled";
}

}  // namespace
}  // namespace fizzrelease
