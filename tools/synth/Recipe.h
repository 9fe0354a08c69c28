#pragma once
// A recipe renders one or more named sounds. Recipes that share material (the layers of one set)
// render together so their levels and timing agree.

#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace synth {

struct Output {
    std::string name;  // file name without ".wav"; the game looks clips up by it
    double seconds;    // exact length
    int channels;
};

struct Recipe {
    std::vector<Output> outputs;
    std::function<std::vector<Sound>()> render;  // one sound per output, in the same order
};

std::vector<Recipe> EffectRecipes();
std::vector<Recipe> PianoRecipes();
std::vector<Recipe> BossaRecipes();
std::vector<Recipe> LayerRecipes();
std::vector<Recipe> AmbientRecipes();

/// Mastering shared by the families.
inline constexpr double kMusicLufs = -16.0;
inline constexpr double kAmbientLufs = -20.0;
inline constexpr double kMusicCeilingDb = -1.0;
inline constexpr double kEffectPeakDb = -3.0;
inline constexpr double kEdgeFade = 0.005;

/// Effect: peak at -3 dBFS, 5 ms fades.
void MasterEffect(Sound& s);
/// Music loop: loudness, limiting, a quiet seamless start.
void MasterLoop(Sound& s, double lufs);

/// With FIZZ_SYNTH_STEMS set, prints the loudness each part adds to a bus (for balancing mixes).
void DebugStem(const char* part, const Sound& bus);

}  // namespace synth
