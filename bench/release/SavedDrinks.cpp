/*
 * Fills a data folder with made-up drinks by starting the engine headless, without rendering or
 * audio, and saving through the game's own save manager. Each drink is computed from its index
 * alone, so the same count gives the same drinks on every run. The saves share one transaction,
 * and the stored ids are counted before the engine stops.
 */
#include "bench/release/SavedDrinks.h"

#include <array>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/store/SaveStore.h"
#include "game/GameTypes.h"
#include "game/custom/DrinkData.h"
#include "game/custom/NSaveManager.h"

namespace fizzbench {
namespace {

// What the shipped creator offers (assets/templates/custom and the juice sprites).
constexpr std::array kGlasses = {"GlassHighball", "GlassRocks", "GlassJar",
                                 "GlassMug",      "GlassTiki",  "GlassCan"};
constexpr std::array kJuices = {"juice_orange",     "juice_cola",   "juice_cranberry", "juice_grape",
                                "juice_lagoon",     "juice_lime",   "juice_peach",     "juice_pineapple",
                                "juice_strawberry", "juice_coconut"};
constexpr std::array kSodas = {"SodaTonic", "SodaClub", "SodaGinger", "SodaLemonLime", "SodaSparkle",
                               "SodaCream", ""};
constexpr std::array kDecorations = {"DecoLemon",     "DecoStraw",      "DecoUmbrella", "DecoCherry",
                                     "DecoMint",      "DecoOrange",     "DecoLime",     "DecoOlive",
                                     "DecoPineapple", "DecoStrawberry", "DecoSugarRim", "DecoCinnamon"};

template <class A>
const char* Pick(const A& list, int i) {
    // The index wraps round the list, so it may exceed the length, but the list must not be empty:
    // the remainder would divide by zero.
    return list[static_cast<size_t>(i) % list.size()];
}

game::DrinkData Drink(int i) {
    game::DrinkData d;
    d.glassName = Pick(kGlasses, i);
    d.juiceName = Pick(kJuices, i);
    d.sodaName = Pick(kSodas, i);
    d.fizzSize = 60.f + float(i % 5) * 20.f;
    d.fizzY = 20.f;
    d.drinkName = "Cocktail " + std::to_string(i + 1);
    // Zero to three decorations, as players leave them.
    for (int k = 0; k < i % 4; ++k) {
        // Steps of 5 through 12 decorations keep one drink's picks distinct: i = 3 takes entries
        // 3, 8 and 1, at x -40, -10 and 20.
        d.decorationDatas.push_back({Pick(kDecorations, i + k * 5),
                                     {float(k * 30 - 40), 40.f + float(k * 10), 0.f},
                                     {0.f, 0.f, float(k * 12)}});
    }
    return d;
}

}  // namespace

bool PrepareSavedDrinks(const std::filesystem::path& dataDir, int count) {
    engine::RuntimeOptions o;
    o.headless = true;
    o.render = false;
    o.audio = false;
    o.dataDir = dataDir.string();
    if (!engine::Runtime::Start(o, game::Definition())) return false;
    // The folder may already hold drinks, so the final check compares growth, not the total.
    const size_t before = game::NSaveManager::SavedIds().size();
    bool ok = true;
    {
        engine::SaveStore::Transaction
            all;  // one sync for the lot; each drink is stored as the game stores it
        for (int i = 0; i < count && ok; ++i) ok = game::NSaveManager::SaveGlass(Drink(i));
        // After a failed save the commit is skipped.
        ok = ok && all.Commit();
    }
    ok = ok && game::NSaveManager::SavedIds().size() == before + static_cast<size_t>(count);
    engine::Runtime::Stop();
    return ok;
}

}  // namespace fizzbench
