// Save-store and preferences costs: saving one drink (seven keys, one transaction, one sync), reading
// back 1,000 saved drinks as the drink scene does at start (bound: under 50 ms), opening a save file
// that holds them, and a preference read and write.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"

namespace {

using engine::Preferences;
using engine::SaveRecord;
using engine::SaveStore;

// A fresh data folder for one benchmark, removed afterwards.
class Folder {
  public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fizz-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        engine::DataFolder::SetPath(path_);
    }
    ~Folder() {
        SaveStore::Reset();
        Preferences::Reset();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

  private:
    std::filesystem::path path_;
};

std::string Id(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-1b2c-4d3e-8f40-%012d", n, n);
    return text;
}

std::vector<SaveRecord> Decorations() {
    std::vector<SaveRecord> records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(SaveRecord()
                              .AddText("name", "lemon")
                              .AddFloat("localPos.x", 0.5f * i)
                              .AddFloat("localPos.y", 1.25f)
                              .AddFloat("localPos.z", 0.f)
                              .AddFloat("eulerAngles.x", 0.f)
                              .AddFloat("eulerAngles.y", 0.f)
                              .AddFloat("eulerAngles.z", 30.f * i));
    }
    return records;
}

// The seven keys of one drink.
void WriteDrink(const std::string& id, const std::vector<SaveRecord>& decorations) {
    SaveStore::SetText(id + "glassName", "GlassTall");
    SaveStore::SetText(id + "juiceName", "JuiceOrange");
    SaveStore::SetText(id + "sodaName", "SodaLime");
    SaveStore::SetText(id + "drinkName", "Sunset Fizz");
    SaveStore::SetFloat(id + "fizzSize", 3.5f);
    SaveStore::SetFloat(id + "fizzY", -1.25f);
    SaveStore::SetRecordList(id + "decorationDatas", decorations);
}

void SaveThousandDrinks() {
    const auto decorations = Decorations();
    std::vector<std::string> ids;
    SaveStore::Transaction all;
    for (int n = 0; n < 1000; ++n) {
        ids.push_back(Id(n));
        WriteDrink(ids.back(), decorations);
    }
    SaveStore::SetInt("ListIDGlasscount", 1000);
    SaveStore::SetTextList("ListIDGlass", ids);
    all.Commit();
}

void BM_SaveOneRecordOfSevenKeys(benchmark::State& state) {
    Folder folder;
    const auto decorations = Decorations();
    int n = 0;
    for (auto _ : state) {
        SaveStore::Transaction drink;
        WriteDrink(Id(n++), decorations);
        if (!drink.Commit()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveOneRecordOfSevenKeys)->Unit(benchmark::kMicrosecond);

// As the game saves: read the count and the id list, append, write them back with the seven keys.
void BM_SaveOneDrinkAfterThousand(benchmark::State& state) {
    Folder folder;
    SaveThousandDrinks();
    const auto decorations = Decorations();
    int n = 1000;
    for (auto _ : state) {
        SaveStore::Transaction drink;
        const std::string id = Id(n++);
        auto ids = SaveStore::GetInt("ListIDGlasscount") > 0 ? SaveStore::GetTextList("ListIDGlass")
                                                             : std::vector<std::string>{};
        ids.push_back(id);
        SaveStore::SetInt("ListIDGlasscount", static_cast<int64_t>(ids.size()));
        SaveStore::SetTextList("ListIDGlass", ids);
        WriteDrink(id, decorations);
        if (!drink.Commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_SaveOneDrinkAfterThousand)->Unit(benchmark::kMicrosecond);

// The drink scene's start: count, id list, then the seven keys of every drink in the loader's order.
void BM_ReadBackThousandRecords(benchmark::State& state) {
    Folder folder;
    SaveThousandDrinks();
    size_t decorations = 0;
    for (auto _ : state) {
        if (SaveStore::GetInt("ListIDGlasscount") <= 0) state.SkipWithError("nothing saved");
        for (const std::string& id : SaveStore::GetTextList("ListIDGlass")) {
            benchmark::DoNotOptimize(SaveStore::GetText(id + "glassName"));
            benchmark::DoNotOptimize(SaveStore::GetText(id + "juiceName"));
            benchmark::DoNotOptimize(SaveStore::GetText(id + "drinkName"));
            benchmark::DoNotOptimize(SaveStore::GetText(id + "sodaName"));
            benchmark::DoNotOptimize(SaveStore::GetFloat(id + "fizzSize"));
            benchmark::DoNotOptimize(SaveStore::GetFloat(id + "fizzY"));
            decorations += SaveStore::GetRecordList(id + "decorationDatas").size();
        }
    }
    if (decorations != 3000 * static_cast<size_t>(state.iterations())) state.SkipWithError("drinks missing");
}
BENCHMARK(BM_ReadBackThousandRecords)->Unit(benchmark::kMillisecond);

// Opening (with the integrity check) a save file of 1,000 drinks: part of every start-up.
void BM_OpenSaveStoreOfThousandDrinks(benchmark::State& state) {
    Folder folder;
    SaveThousandDrinks();
    for (auto _ : state) {
        SaveStore::Reset();
        benchmark::DoNotOptimize(SaveStore::GetInt("ListIDGlasscount"));
    }
}
BENCHMARK(BM_OpenSaveStoreOfThousandDrinks)->Unit(benchmark::kMillisecond);

// The sound switch is read before every sound.
void BM_PreferencesGetInt(benchmark::State& state) {
    Folder folder;
    Preferences::SetInt("isOnsound", 1);
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("isOnsound", 1));
}
BENCHMARK(BM_PreferencesGetInt);

void BM_PreferencesSetInt(benchmark::State& state) {
    Folder folder;
    int32_t v = 0;
    for (auto _ : state) Preferences::SetInt("counterShow", v++);
}
BENCHMARK(BM_PreferencesSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
