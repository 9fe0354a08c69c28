// A process killed at any moment of saving loses nothing it had saved and leaves nothing half
// written. A child process saves whole drinks (NSaveManager::SaveGlass, with decorations) and
// preferences (a 64-bit value through PreferencesExtension, an integer, a float, a text) in a loop
// and reports every commit on a pipe; the parent kills it with SIGKILL after a short random delay
// and checks a copy of what the kill left (the next child meets the files as they were left, hot WAL
// included). FIZZ_KILLS sets the number of kills (2,000 by default).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "audio/PreferencesExtension.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "game/custom/NSaveManager.h"
#include "tests/release/ReleaseSupport.h"

namespace fizzrelease {
namespace {

using engine::Preferences;
using engine::SaveStore;
using game::NSaveManager;
using game::PreferencesExtension;

constexpr int kKillsPerFolder = 25;  // a fresh data folder now and then keeps every check quick

struct Report {
    int32_t what;  // 0: a drink was committed, 1: a preferences step was, 2: the stores are open
    int32_t step;
    char id[36];
};

// The preferences of step p, each value telling its step. The 64-bit one has a low half of 2^31 or
// more and a high half that differs from it, so halves of two steps never pass for one.
int64_t LongOf(int p) {
    const uint32_t low = 0x80000000u | static_cast<uint32_t>(p);
    const uint32_t high = ~static_cast<uint32_t>(p);
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}
float FloatOf(int p) {
    return std::bit_cast<float>(0x00400000u + static_cast<uint32_t>(p));  // denormals, one per step
}
std::string TextOf(int p) {
    return std::to_string(p) + std::string(static_cast<size_t>(p * 61 % 3000), '"');
}

// What a step of the 64-bit value reads as: its step, -1 when absent, -2 when torn or foreign.
int StepOfLong(int64_t stored) {
    if (stored == 0) return -1;  // the default: never written
    const auto bits = static_cast<uint64_t>(stored);
    const uint32_t low = static_cast<uint32_t>(bits), high = static_cast<uint32_t>(bits >> 32);
    if (!(low & 0x80000000u) || (low & 0x7FFFFFFFu) != ~high) return -2;
    return static_cast<int>(low & 0x7FFFFFFFu);
}

[[noreturn]] void SaveUntilKilled(const fs::path& folder, int reports) {
    alarm(30);  // never outlive a parent that failed to kill us
    engine::DataFolder::SetPath(folder);
    const int first = static_cast<int>(NSaveManager::SavedIds().size());
    const Report open{2, first, {}};
    if (write(reports, &open, sizeof open) != sizeof open) _exit(3);
    for (int n = first;; ++n) {
        game::DrinkData drink = NumberedDrink(n);
        if (!NSaveManager::SaveGlass(drink)) _exit(2);
        Report saved{0, n, {}};
        drink.id.copy(saved.id, sizeof saved.id);
        if (write(reports, &saved, sizeof saved) != sizeof saved) _exit(3);

        bool stored = PreferencesExtension::SetLong("timerShow", LongOf(n));
        stored = Preferences::SetInt("counterShow", n) && stored;
        stored = Preferences::SetFloat("hue", FloatOf(n)) && stored;
        stored = Preferences::SetString("Nnofi", TextOf(n)) && stored;
        if (!stored) _exit(4);
        Report pref{1, n, {}};
        if (write(reports, &pref, sizeof pref) != sizeof pref) _exit(5);
    }
}

struct Tally {
    int64_t kills = 0, drinksSaved = 0, prefStepsSaved = 0;
    int64_t halfWritten = 0, lostDrinks = 0, lostPrefs = 0, tornLongs = 0, disagreeing = 0,
            integrityFailures = 0;
    int64_t damageLogged = 0;
    int64_t killsBeforeACommit = 0, commitsFoundUnreported = 0, killsWithStoresOpen = 0;
};

// Counts a problem, and shows the first few of each kind.
void Problem(int64_t& counter, const std::string& what) {
    if (++counter <= 3) ADD_FAILURE() << what;
}

class KillWhileSaving : public ::testing::Test {
  protected:
    void TearDown() override {
        CloseStores();
        engine::DataFolder::Reset();
    }

    // Checks the copy in `scratch` against what the child reported; adopts a commit whose report the
    // kill cut off.
    void Check(const fs::path& scratch, std::vector<std::string>& drinks, int& lastPref, Tally& t) {
        for (const char* name : {"save.db", "preferences.db"}) {
            if (!fs::exists(scratch / name)) continue;
            const std::string verdict = IntegrityCheck(scratch / name);
            if (verdict != "ok") Problem(t.integrityFailures, std::string(name) + ": " + verdict);
        }

        // Every row of a drink, by the drink's id.
        std::map<std::string, std::set<std::string>> fieldsOf;
        for (const StoredRow& row : StoredRows(scratch / "save.db")) {
            if (row.key == NSaveManager::key || row.key == NSaveManager::CountKey()) continue;
            fieldsOf[row.key.substr(0, 36)].insert(row.key.substr(std::min<size_t>(36, row.key.size())));
        }

        engine::DataFolder::SetPath(scratch);
        const int listener = engine::Log::AddListener([&](const engine::LogLine& line) {
            if (line.level >= engine::LogLevel::Warning) Problem(t.damageLogged, "logged: " + line.text);
        });
        const std::vector<std::string> ids = NSaveManager::SavedIds();
        const int64_t count = SaveStore::GetInt(NSaveManager::CountKey(), 0);
        if (count != static_cast<int64_t>(ids.size()))
            Problem(t.disagreeing,
                    "count " + std::to_string(count) + ", list of " + std::to_string(ids.size()));
        if (std::set<std::string>(ids.begin(), ids.end()).size() != ids.size())
            Problem(t.disagreeing, "an id listed twice");
        for (const auto& [id, fields] : fieldsOf) {
            const bool listed = std::find(ids.begin(), ids.end(), id) != ids.end();
            if (fields.size() != 7)
                Problem(t.halfWritten, id + " has " + std::to_string(fields.size()) + " of 7 keys");
            if (!listed) Problem(t.disagreeing, id + " has rows but is not listed");
        }
        for (size_t n = 0; n < ids.size(); ++n) {
            const auto back = NSaveManager::ReadGlass(ids[n]);
            game::DrinkData expected = NumberedDrink(static_cast<int>(n));
            expected.id = ids[n];
            if (!back) {
                Problem(t.halfWritten, "listed drink " + std::to_string(n) + " cannot be read");
            } else if (!SameDrink(*back, expected)) {
                Problem(n < drinks.size() ? t.lostDrinks : t.halfWritten,
                        "drink " + std::to_string(n) + " differs");
            }
            if (n < drinks.size() && ids[n] != drinks[n])
                Problem(t.lostDrinks, "drink " + std::to_string(n) + " replaced");
        }
        if (ids.size() < drinks.size()) {
            Problem(t.lostDrinks, std::to_string(drinks.size() - ids.size()) + " saved drinks are gone");
        } else if (ids.size() > drinks.size() + 1) {
            Problem(t.disagreeing, "more drinks than were saved");
        } else if (ids.size() == drinks.size() + 1) {
            drinks.push_back(ids.back());  // committed; the kill came before its report
            ++t.commitsFoundUnreported;
        }

        // The step each preference tells, in the order the child writes them.
        const int longStep = StepOfLong(PreferencesExtension::GetLong("timerShow", 0));
        if (longStep == -2) Problem(t.tornLongs, "the halves of timerShow disagree");
        const int counterStep =
            Preferences::HasKey("counterShow") ? Preferences::GetInt("counterShow", -1) : -1;
        int floatStep = -1;
        if (Preferences::HasKey("hue")) {
            floatStep = static_cast<int>(std::bit_cast<uint32_t>(Preferences::GetFloat("hue")) - 0x00400000u);
        }
        int textStep = -1;
        if (Preferences::HasKey("Nnofi")) {
            const std::string text = Preferences::GetString("Nnofi");
            textStep = std::atoi(text.c_str());
            if (text != TextOf(textStep)) Problem(t.disagreeing, "Nnofi is not a text of its step");
        }
        if (floatStep >= 0 && Preferences::GetFloat("hue") != FloatOf(floatStep))
            Problem(t.disagreeing, "hue is not a value of its step");
        if (!(longStep >= counterStep && counterStep >= floatStep && floatStep >= textStep))
            Problem(t.disagreeing, "preferences out of their writing order");
        if (textStep < lastPref) Problem(t.lostPrefs, "a saved preferences step is gone");
        if (longStep > static_cast<int>(ids.size()) - 1)
            Problem(t.disagreeing, "preferences ahead of their drink");
        lastPref = std::max(lastPref, textStep);
        engine::Log::RemoveListener(listener);
        CloseStores();
    }
};

TEST_F(KillWhileSaving, TwoThousandKillsLoseAndTearNothing) {
    const char* env = std::getenv("FIZZ_KILLS");
    const int kills = env && std::atoi(env) > 0 ? std::atoi(env) : 2000;
    TempFolder root("fizz-kill");
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 10000), earlyMicros(0, 600), commitMicros(0, 3000);
    std::uniform_int_distribution<int> commitsToWait(1, 4);
    Tally t;
    std::vector<std::string> drinks;
    int lastPref = -1;
    fs::path folder;
    const auto started = std::chrono::steady_clock::now();
    for (int k = 0; k < kills; ++k) {
        if (k % kKillsPerFolder == 0) {
            if (!folder.empty()) fs::remove_all(folder);
            folder = root.path() / ("data" + std::to_string(k / kKillsPerFolder));
            fs::create_directories(folder);
            drinks.clear();
            lastPref = -1;
        }
        CloseStores();  // no connection may cross the fork
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ends[0]);
            SaveUntilKilled(folder, ends[1]);
        }
        close(ends[1]);
        // When the kill comes: an eighth at the child's very start (opening, replaying the WAL the last
        // kill left); three eighths a random moment after its stores are open; half a random moment
        // after its first to fourth commit. Waiting for the child's reports keeps the kills among its
        // commits however slowly this machine opens a store or syncs a file.
        std::vector<Report> reports;
        const auto readReport = [&] {
            Report report{};
            if (read(ends[0], &report, sizeof report) != static_cast<ssize_t>(sizeof report)) return false;
            reports.push_back(report);
            return true;
        };
        const int phase = k % 8;
        if (phase == 0) {
            usleep(static_cast<useconds_t>(earlyMicros(random)));
        } else {
            const int commits = phase <= 3 ? 0 : commitsToWait(random);
            for (int r = 0; r <= commits && readReport(); ++r) {
            }
            usleep(static_cast<useconds_t>(phase <= 3 ? delayMicros(random) : commitMicros(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;
        ++t.kills;
        while (readReport()) {
        }
        bool opened = false;
        int reported = 0;
        for (const Report& report : reports) {
            if (report.what == 2) {
                opened = true;
                continue;
            }
            if (report.what == 0) {
                if (report.step != static_cast<int>(drinks.size())) {
                    Problem(t.lostDrinks, "the child numbered drink " + std::to_string(report.step) +
                                              " after " + std::to_string(drinks.size()));
                }
                if (report.step >= static_cast<int>(drinks.size()))
                    drinks.emplace_back(report.id, sizeof report.id);
                ++t.drinksSaved;
            } else {
                lastPref = std::max(lastPref, report.step);
                ++t.prefStepsSaved;
            }
            ++reported;
        }
        if (reported == 0) ++t.killsBeforeACommit;
        if (opened) ++t.killsWithStoresOpen;
        close(ends[0]);

        const fs::path scratch = root.path() / "scratch";
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        for (const auto& entry : fs::directory_iterator(folder))
            fs::copy_file(entry.path(), scratch / entry.path().filename());
        Check(scratch, drinks, lastPref, t);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    Figure("kills", std::to_string(t.kills));
    Figure("kills per second", std::to_string(static_cast<int>(static_cast<double>(t.kills) / seconds)));
    Figure("drinks saved (reported before a kill)", std::to_string(t.drinksSaved));
    Figure("preference steps saved (64-bit value, integer, float, text)", std::to_string(t.prefStepsSaved));
    Figure("kills with the stores open", std::to_string(t.killsWithStoresOpen));
    Figure("kills before the child's first commit", std::to_string(t.killsBeforeACommit));
    Figure("drinks found whole though the kill cut off their report",
           std::to_string(t.commitsFoundUnreported));
    Figure("half-written drinks", std::to_string(t.halfWritten));
    Figure("saved drinks lost", std::to_string(t.lostDrinks));
    Figure("saved preferences lost", std::to_string(t.lostPrefs));
    Figure("torn 64-bit values", std::to_string(t.tornLongs));
    Figure("id list, count and rows disagreeing", std::to_string(t.disagreeing));
    Figure("integrity_check failures", std::to_string(t.integrityFailures));
    Figure("damage logged on the next open", std::to_string(t.damageLogged));
    EXPECT_EQ(t.halfWritten, 0);
    EXPECT_EQ(t.lostDrinks, 0);
    EXPECT_EQ(t.lostPrefs, 0);
    EXPECT_EQ(t.tornLongs, 0);
    EXPECT_EQ(t.disagreeing, 0);
    EXPECT_EQ(t.integrityFailures, 0);
    EXPECT_EQ(t.damageLogged, 0);
    // The kills came while saving, not only before the first commit.
    EXPECT_GT(t.drinksSaved, t.kills / 4);
    EXPECT_GT(t.prefStepsSaved, t.kills / 4);
}

}  // namespace
}  // namespace fizzrelease
