// The real game started on a data folder whose stores were damaged in every way a phone can damage
// them: it must reach the main menu and the drink scene, with no crash, and show in the carousel
// the drinks that were saved before and can still be read. Each start is one run of
// `fizzworks --headless --script` in a child process; afterwards the store the game left is read
// back here to tell which of the drinks saved before the damage came through whole.

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "audio/PreferencesExtension.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "game/custom/NSaveManager.h"
#include "tests/release/ReleaseSupport.h"

namespace fizzrelease {
namespace {

using game::NSaveManager;

// Half of these, 12, are saved before the save store's WAL is copied, the rest after.
constexpr int kDrinks = 24;

// Menu, then the drink scene, whose controller lists the saved drinks it rebuilt.
constexpr const char* kStartScript =
    "frames 30\n"
    "find MainMenu\n"
    "tap /Canvas/Main/Play\n"
    "frames 10\n"
    "dump /GameController\n";

// The stores of a player with drinks and settings, and copies of their WAL files taken halfway (a
// stale journal for later).
struct Baseline {
    fs::path folder;
    std::vector<game::DrinkData> drinks;
    std::string staleSaveWal, stalePreferencesWal, foreignWal;
};

std::string WalOf(const fs::path& db) {
    return ReadBytes(db.string() + "-wal");
}

// Fills the stores through the game's own saving code, with the process-wide data folder pointed
// at the given one. The returned drinks are what each damaged copy is later compared with.
Baseline MakeBaseline(const fs::path& folder) {
    Baseline b;
    b.folder = folder;
    engine::DataFolder::SetPath(folder);
    for (int n = 0; n < kDrinks; ++n) {
        // Read just before drink 12 is saved, so the copy knows nothing of drinks 12 to 23 and is
        // older than the finished store.
        if (n == kDrinks / 2) b.staleSaveWal = WalOf(engine::SaveStore::FilePath());
        b.drinks.push_back(NumberedDrink(n));
        EXPECT_TRUE(NSaveManager::SaveGlass(b.drinks.back()));
    }
    // Far in the future: the rating prompt stays away and does not cover the carousel.
    game::PreferencesExtension::SetLong("timerShow", INT64_MAX / 2);
    engine::Preferences::SetInt("counterShow", 2);
    // Taken between the preference writes: the two that follow are not in this copy.
    b.stalePreferencesWal = WalOf(engine::Preferences::FilePath());
    engine::Preferences::SetInt("btnBgsIndex", 1);
    engine::Preferences::SetString("Nnofi", "0");
    fs::create_directories(folder / "Data");
    WriteBytes(folder / "Data" / "PlayerSkin", R"({"Hue":90})");
    b.foreignWal = ForeignWal(folder);
    // The stores must be closed before the folder is copied for the cases. SQLite normally folds
    // the WAL into the main file when the last connection closes, so the copies start from
    // complete databases.
    CloseStores();
    engine::DataFolder::Reset();
    return b;
}

using Damage = std::function<void(const fs::path& file, const Baseline& b, std::mt19937& random)>;

// The label goes into the traces and the reported figures, and the test also recognises the
// "untouched" case by it.
struct DamageCase {
    const char* what;
    Damage damage;
};

// Changes bytes in place and keeps the file's length. The mask is never 0, so each step alters its
// byte (0x41 with mask 0x0F becomes 0x4E), but positions may repeat, so 100 steps can touch fewer
// than 100 bytes. An empty file is left alone, as size() - 1 would wrap around.
void Flip(const fs::path& file, int bytes, std::mt19937& random) {
    std::string data = ReadBytes(file);
    if (data.empty()) return;
    std::uniform_int_distribution<size_t> at(0, data.size() - 1);
    std::uniform_int_distribution<int> mask(1, 255);
    for (int i = 0; i < bytes; ++i) data[at(random)] ^= static_cast<char>(mask(random));
    WriteBytes(file, data);
}

// What happens to any file.
std::vector<DamageCase> AnyFileDamage() {
    // These act on the main file alone, and all need it to exist. Only the flips draw from the
    // random generator.
    return {
        {"missing", [](const fs::path& f, const Baseline&, std::mt19937&) { fs::remove(f); }},
        {"0 bytes", [](const fs::path& f, const Baseline&, std::mt19937&) { WriteBytes(f, ""); }},
        {"truncated to half",
         [](const fs::path& f, const Baseline&, std::mt19937&) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"1 flipped byte", [](const fs::path& f, const Baseline&, std::mt19937& r) { Flip(f, 1, r); }},
        {"10 flipped bytes", [](const fs::path& f, const Baseline&, std::mt19937& r) { Flip(f, 10, r); }},
        {"100 flipped bytes", [](const fs::path& f, const Baseline&, std::mt19937& r) { Flip(f, 100, r); }},
        {"all zeros", [](const fs::path& f, const Baseline&,
                         std::mt19937&) { WriteBytes(f, std::string(fs::file_size(f), '\0')); }},
    };
}

// What happens to an SQLite store beside its main file.
std::vector<DamageCase> JournalDamage(bool saveStore) {
    // The main file stays whole here. SQLite looks for a journal under the database's full name
    // plus a suffix, such as save.db-wal, so the bytes must land under exactly that name. The flag
    // picks the stale WAL that came from the same store.
    return {
        {"a stale WAL (from earlier) beside it",
         [saveStore](const fs::path& f, const Baseline& b, std::mt19937&) {
             WriteBytes(f.string() + "-wal", saveStore ? b.staleSaveWal : b.stalePreferencesWal);
         }},
        {"a foreign WAL beside it", [](const fs::path& f, const Baseline& b,
                                       std::mt19937&) { WriteBytes(f.string() + "-wal", b.foreignWal); }},
        {"a foreign rollback journal beside it",
         [](const fs::path& f, const Baseline&, std::mt19937& r) {
             std::string journal = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
             // Each draw gives its low 8 bits, so 20,000 random bytes follow the 8 fixed ones.
             for (int i = 0; i < 20000; ++i) journal.push_back(static_cast<char>(r()));
             WriteBytes(f.string() + "-journal", journal);
         }},
    };
}

std::vector<DamageCase> SkinDamage() {
    // The returned function keeps its own copy of the content, because it runs after this function
    // has returned.
    auto text = [](std::string content) {
        return [content](const fs::path& f, const Baseline&, std::mt19937&) { WriteBytes(f, content); };
    };
    // As many brackets are closed as opened, so the nesting is balanced and only its depth is
    // unusual.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    return {
        {"a JSON string", text(R"("Hue")")},
        {"a string for Hue", text(R"({"Hue":"90"})")},
        {"null", text("null")},
        {"null for Hue", text(R"({"Hue":null})")},
        {"NaN for Hue", text(R"({"Hue":NaN})")},
        {"an infinite Hue", text(R"({"Hue":1e999})")},
        {"100 MB",
         [](const fs::path& f, const Baseline&, std::mt19937&) {
             std::ofstream out(f, std::ios::binary | std::ios::trunc);
             out << R"({"Hue":45,"pad":")";
             // One 1 MiB chunk is written 100 times, so the text is never held in memory whole.
             // The result is still well-formed JSON with a Hue of 45.
             const std::string chunk(1 << 20, 'x');
             for (int i = 0; i < 100; ++i) out << chunk;
             out << "\"}";
         }},
        {"100,000-deep JSON", text(deep)},
        {"100,000-deep JSON for Hue", text(R"({"Hue":)" + deep + "}")},
    };
}

struct StoreCase {
    const char* name;
    fs::path relative;
    // A function rather than a list, so the large skin texts are built when the test runs and not
    // along with the table.
    std::function<std::vector<DamageCase>()> damage;
};

// GoogleTest finds this by its name and argument types and prints the store's name in place of the
// raw bytes of the struct.
void PrintTo(const StoreCase& s, std::ostream* out) {
    *out << s.name;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The test also compares against "save_db".
const StoreCase kStores[] = {
    {"save_db", "save.db",
     [] {
         auto all = AnyFileDamage();
         for (auto& d : JournalDamage(true)) all.push_back(d);
         return all;
     }},
    {"preferences_db", "preferences.db",
     [] {
         auto all = AnyFileDamage();
         for (auto& d : JournalDamage(false)) all.push_back(d);
         return all;
     }},
    {"PlayerSkin", fs::path("Data") / "PlayerSkin",
     [] {
         auto all = AnyFileDamage();
         for (auto& d : SkinDamage()) all.push_back(d);
         return all;
     }},
};

// Of the drinks saved before the damage, those the store the game left still holds whole.
size_t IntactDrinks(const fs::path& folder, const std::vector<game::DrinkData>& drinks) {
    engine::DataFolder::SetPath(folder);
    const std::vector<std::string> ids = NSaveManager::SavedIds();
    size_t intact = 0;
    for (const game::DrinkData& d : drinks) {
        if (std::find(ids.begin(), ids.end(), d.id) == ids.end()) continue;
        const auto back = NSaveManager::ReadGlass(d.id);
        // Adds 1 only when the drink can be read and equals the saved one; a drink that is listed
        // but altered does not count.
        intact += back && SameDrink(*back, d);
    }
    // Closed before the folder is reset, so that the next case opens its own store and not this
    // one.
    CloseStores();
    engine::DataFolder::Reset();
    return intact;
}

class DamagedStart : public ::testing::TestWithParam<StoreCase> {};

// Builds one baseline, damages a fresh copy of it per case, plays all the games, and only then
// judges them. Cases, jobs and runs share one index, so their order must stay the same.
TEST_P(DamagedStart, TheGameReachesTheMenuAndShowsTheDrinksThatCanBeRead) {
    const StoreCase& store = GetParam();
    TempFolder root("fizz-damaged-start");
    const Baseline baseline = MakeBaseline(root.path() / "baseline");
    // The control case: with no damage all 24 drinks must be shown, which ties losses elsewhere to
    // the damage.
    std::vector<DamageCase> cases = {{"untouched", [](const fs::path&, const Baseline&, std::mt19937&) {}}};
    for (DamageCase& d : store.damage()) cases.push_back(std::move(d));

    std::vector<GameJob> jobs;
    // The fixed seed repeats the same damage on each run. The generator is shared by the cases in
    // order, so a new case that draws from it changes the bytes hit in the later ones.
    std::mt19937 random(1181317754);
    for (size_t i = 0; i < cases.size(); ++i) {
        const fs::path folder = root.path() / ("case" + std::to_string(i));
        fs::copy(baseline.folder, folder, fs::copy_options::recursive);
        cases[i].damage(folder / store.relative, baseline, random);
        jobs.push_back({folder, kStartScript, {}, {}, 300});
    }
    // Half the hardware threads, from 1 to 4: 6 threads give 3 games at once, 16 give 4. An
    // unknown count is reported as 0 and gives 1.
    const int parallel = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
    const std::vector<GameRun> runs = RunGames(jobs, parallel);

    size_t menus = 0, crashes = 0, recovered = 0, shownAltered = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(store.name) + ", " + cases[i].what);
        const GameRun& run = runs[i];
        const auto lines = JsonLines(run.out);
        // The script's find must have answered with exactly one object, the menu, on the first
        // JSON line.
        const bool menu =
            !lines.empty() && lines[0].is_array() && lines[0].size() == 1 && lines[0][0] == "/MainMenu";
        const int shown = CreatedGlassesIn(lines);
        crashes += run.Crashed();
        // A clean exit is not enough: the menu must have been found and the drink count must not
        // be negative.
        const bool reached = run.Clean() && menu && shown >= 0;
        menus += reached;
        EXPECT_TRUE(reached) << run.Describe() << "\nstdout: " << run.out.substr(0, 2000);
        const size_t intact = IntactDrinks(jobs[i].dataDir, baseline.drinks);
        recovered += intact;
        // With 24 shown and 22 intact, 2 were shown although altered. This is reported and fails
        // nothing. The comparison comes first because the unsigned subtraction would wrap when
        // fewer are shown.
        if (shown > static_cast<int>(intact)) shownAltered += static_cast<size_t>(shown) - intact;
        Figure(std::string("damaged start: ") + store.name + ", " + cases[i].what,
               std::string(reached ? "menu and drink scene reached" : "NOT REACHED") +
                   (run.Crashed() ? ", CRASHED" : "") + "; drinks recovered " + Share(intact, kDrinks) +
                   "; shown in the carousel " + std::to_string(shown));
        // Only the saved drinks' own store can lose drinks.
        if (std::string(store.name) != "save_db") {
            // For the save store itself no number is demanded; its losses appear only in the
            // figures.
            EXPECT_EQ(intact, static_cast<size_t>(kDrinks));
        }
        if (std::string(cases[i].what) == "untouched") {
            EXPECT_EQ(shown, kDrinks);
        }
    }
    Figure(std::string("damaged start: ") + store.name + ": main menu reached", Share(menus, cases.size()));
    Figure(std::string("damaged start: ") + store.name + ": crashes", std::to_string(crashes));
    // The total counts every case, the untouched one too: save_db has 1 + 7 + 3 = 11 cases, so the
    // share is out of 264 drinks.
    Figure(std::string("damaged start: ") + store.name + ": drinks recovered over all cases",
           Share(recovered, cases.size() * kDrinks));
    Figure(std::string("damaged start: ") + store.name + ": drinks shown though altered",
           std::to_string(shownAltered));
    EXPECT_EQ(menus, cases.size());
    EXPECT_EQ(crashes, 0u);
}

INSTANTIATE_TEST_SUITE_P(EachStore, DamagedStart, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fizzrelease
