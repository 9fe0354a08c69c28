// Saved drinks at the drink scene's start, on the small drink scene of the custom-drink tests
// (tests/game/custom/data): two built-in glasses and N saved drinks, each a glass with a soda (an
// emitter) and two decorations.
//   BM_LoadSavedDrinks/N   NSaveManager::LoadGlassListTo alone: read N drinks and build their entries
//                          (bound: under 300 ms for 1,000)
//   BM_CarouselFrame/N     one headless frame of that scene, no GL, with N saved entries (bound: the
//                          cost with 1,000 within 1.2 times the cost with 10; the entries away from
//                          the screen are switched off)
//   BM_FirstCarouselFrame/N the first frame after the scene's start filled the carousel with N saved
//                          drinks, the one whose culling first meets them all (bound: 16 ms for 1,000)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/app/Runtime.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game/GameTypes.h"
#include "game/custom/DrinkData.h"
#include "game/custom/NSaveManager.h"
#include "game/drink/Controller.h"

namespace {

// One run of the game, headless and without GL, on the test scenes, with `drinks` saved drinks.
class Session {
  public:
    explicit Session(int drinks) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("FIZZWORKS_ASSETS", FIZZ_TEST_SOURCE_DIR "/tests/game/custom/data", 1);
        engine::ResetProcessState();
        char tmpl[] = "/tmp/fizzbench-custom-XXXXXX";
        dir_ = mkdtemp(tmpl);
        engine::RuntimeOptions o;
        o.headless = true;
        o.render = false;
        o.audio = false;
        o.dataDir = dir_;
        o.seed = 7;
        engine::GameDefinition game = game::Definition();
        game.buildListFile = "scenes/custom_build.json";
        ok_ = engine::Runtime::Start(o, game);
        engine::Automation::RegisterCoreCommands();
        engine::SaveStore::Transaction all;  // one sync for the lot
        for (int i = 0; i < drinks; ++i) game::NSaveManager::SaveGlass(Drink(i));
        all.Commit();
    }
    ~Session() {
        engine::Automation::Reset();
        engine::Runtime::Stop();
        unsetenv("FIZZWORKS_ASSETS");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    void Run(const std::string& lines) {
        engine::ScriptReader r = engine::ScriptReader::FromText(lines);
        std::ostringstream out;
        engine::Automation::Run(r, out);
    }

    static game::DrinkData Drink(int i) {
        game::DrinkData d;
        d.glassName = i % 2 ? "TestGlassTall" : "TestGlassRound";
        d.juiceName = i % 3 ? "test_juice_orange" : "test_juice_berry";
        d.sodaName = i % 2 ? "TestSodaCola" : "TestSodaTonic";
        d.drinkName = "Drink " + std::to_string(i);
        d.fizzSize = 250;
        d.fizzY = 90;
        d.decorationDatas = {{"TestDecoLemon", {10, 20, 0}, {0, 0, 15}},
                             {"TestDecoStraw", {-30, 5, 0}, {0, 0, 0}}};
        return d;
    }

  private:
    std::string dir_;
    bool ok_ = false;
};

void BM_LoadSavedDrinks(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
    if (!session.ok()) {
        state.SkipWithError("the runtime did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The scene starts with a key that holds nothing, so its own start loads no drink.
        game::NSaveManager::key = "nothing saved here";
        session.Run("scene GameScene");
        game::NSaveManager::key = "ListIDGlass";
        game::Controller* c = game::Controller::Instance.get();
        state.ResumeTiming();
        game::NSaveManager::LoadGlassListTo(c->scrollContent.get(), c->allGlass);
        state.PauseTiming();
        if (c->createGlasses.size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("drinks missing");
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0)) + " drinks");
}
BENCHMARK(BM_LoadSavedDrinks)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CarouselFrame(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
    if (!session.ok()) {
        state.SkipWithError("the runtime did not start");
        return;
    }
    session.Run("scene GameScene\nframes 120");
    size_t active = 0;
    for (const auto& e : game::Controller::Instance->allGlass) active += e->activeSelf() ? 1 : 0;
    for (auto _ : state) engine::Runtime::Frame();
    state.counters["activeEntries"] = static_cast<double>(active);
    state.counters["entries"] = static_cast<double>(game::Controller::Instance->allGlass.size());
}
BENCHMARK(BM_CarouselFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FirstCarouselFrame(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
    if (!session.ok()) {
        state.SkipWithError("the runtime did not start");
        return;
    }
    size_t active = 0, entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.Run("scene GameScene");  // the frame that loads the scene and fills the carousel
        state.ResumeTiming();
        engine::Runtime::Frame();
        state.PauseTiming();
        active = entries = 0;
        for (const auto& e : game::Controller::Instance->allGlass) {
            ++entries;
            active += e->activeInHierarchy() ? 1 : 0;
        }
        state.ResumeTiming();
    }
    state.counters["activeEntries"] = static_cast<double>(active);
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_FirstCarouselFrame)
    ->Arg(0)
    ->Arg(192)
    ->Arg(600)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
