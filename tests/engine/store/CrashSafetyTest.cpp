// A process killed at any moment of saving loses nothing it had committed and leaves nothing half
// written. A child process saves in a loop and reports each commit on a pipe; the parent kills it
// with SIGKILL at random moments, reopens the stores and checks them against the reports.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace engine::store::test {
namespace {

const char* const kFields[] = {"glassName", "juiceName", "sodaName",       "drinkName",
                               "fizzSize",  "fizzY",     "decorationDatas"};

std::string Key(int step, int field) {
    return std::to_string(step) + kFields[field];
}

// Sizes vary so records span pages and the WAL reaches its checkpoints.
std::string Value(int step, int field) {
    const size_t size = 20 + static_cast<size_t>(step * 977 + field * 131) % 6000;
    return std::to_string(step) + ":" + std::string(size, static_cast<char>('a' + field));
}

struct Report {
    int32_t store;  // 0: a drink was committed, 1: a preference batch was committed
    int32_t step;
};

[[noreturn]] void SaveUntilKilled(const std::filesystem::path& folder, int reports) {
    alarm(60);  // never outlive a parent that failed to kill us
    DataFolder::SetPath(folder);
    for (int step = static_cast<int>(SaveStore::GetInt("counter")) + 1;; ++step) {
        SaveStore::Transaction drink;
        for (int f = 0; f < 7; ++f) SaveStore::SetText(Key(step, f), Value(step, f));
        SaveStore::SetInt("counter", step);
        if (!drink.Commit()) _exit(2);
        Report saved{0, step};
        if (write(reports, &saved, sizeof saved) != sizeof saved) _exit(3);
        {
            // A 64-bit moment as its two halves; torn, they would disagree.
            Preferences::Batch batch;
            Preferences::SetInt("timerShow_lowBits", step);
            Preferences::SetInt("timerShow_highBits", -step);
        }
        if (!Preferences::Save()) _exit(4);
        Report pref{1, step};
        if (write(reports, &pref, sizeof pref) != sizeof pref) _exit(5);
    }
}

class CrashSafetyTest : public StoreTest {};

TEST_F(CrashSafetyTest, KilledAtRandomMomentsWhileSavingNothingIsTornOrLost) {
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int checked = 0, checkedPref = 0;  // what the parent found committed after the previous kill
    for (int round = 0; round < 30; ++round) {
        CloseStores();  // no connection may cross the fork
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveUntilKilled(folder_, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        const int delay = round < 3 ? round * 300 : delayMicros(random);  // the first ones hit the opening
        usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        int lastDrink = checked, lastPref = checkedPref;
        Report report{};
        while (read(pipeEnds[0], &report, sizeof report) == sizeof report) {
            (report.store == 0 ? lastDrink : lastPref) = report.step;
        }
        close(pipeEnds[0]);

        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " us");
        for (const auto& file : {SaveStore::FilePath(), Preferences::FilePath()}) {
            if (!std::filesystem::exists(file)) continue;  // killed before making it
            EXPECT_EQ(IntegrityCheck(file), "ok") << file;
        }
        const int counter = static_cast<int>(SaveStore::GetInt("counter"));
        EXPECT_GE(counter, lastDrink);                 // nothing reported as saved is lost
        EXPECT_LE(counter, lastDrink + 1);             // at most the commit whose report the kill cut off
        for (int step = 1; step <= counter; ++step) {  // earlier rounds' drinks too
            for (int f = 0; f < 7; ++f) ASSERT_EQ(SaveStore::GetText(Key(step, f)), Value(step, f)) << step;
        }
        checked = counter;
        for (int f = 0; f < 7; ++f) EXPECT_FALSE(SaveStore::Has(Key(counter + 1, f)));  // no half drink

        const int low = Preferences::GetInt("timerShow_lowBits");
        EXPECT_EQ(Preferences::GetInt("timerShow_highBits"), -low);
        EXPECT_GE(low, lastPref);
        EXPECT_LE(low, counter);  // each step's batch follows its drink
        checkedPref = low;
    }
    EXPECT_GT(checked, 30);  // the kills came while saving, not before
    std::printf("%d drinks saved across 30 kills\n", checked);
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
}  // namespace engine::store::test
