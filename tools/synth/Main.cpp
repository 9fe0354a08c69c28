// fizz_synth: renders every sound and music file of the game from its recipe.
//   fizz_synth --out DIR [--only NAME]...   write DIR/NAME.wav
//   fizz_synth --list                       print each name with its length and channels

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "tools/synth/Recipe.h"
#include "tools/synth/Wav.h"

namespace synth {

// The peak is set after the DC filter because an offset would count towards it. The fades come
// last, so they shape both ends of the sound at its final level.
void MasterEffect(Sound& s) {
    HighpassDc(s, 20.0, false);
    NormalisePeak(s, kEffectPeakDb);
    FadeEdges(s, kEdgeFade);
}

// Unlike MasterEffect this has no edge fades, since a fade would be heard as a dip at every
// repeat. Choosing a new start point comes last because it does not change the level just set.
void MasterLoop(Sound& s, double lufs) {
    HighpassDc(s, 25.0, true);
    MasterToLoudness(s, lufs, kMusicCeilingDb, true);
    RotateToQuietStart(s, 0.02);
}

// Meant to be called after each part is mixed into the same bus, so that a call can subtract the
// power left by the one before. If the bus goes from -20 to -17 LUFS, power rises from 0.010 to
// 0.020 and the new part shows as about -20.
void DebugStem(const char* part, const Sound& bus) {
    if (std::getenv("FIZZ_SYNTH_STEMS") == nullptr) return;
    // Loudness of the bus so far; the part's own level follows from the difference of powers.
    static thread_local const Sound* last = nullptr;
    // Kept per thread because workers render different recipes at the same time, each into its own
    // bus.
    static thread_local double lastPower = 0;
    double lufs = IntegratedLufs(bus);
    double power = std::pow(10.0, lufs / 10.0);
    if (last != &bus) lastPower = 0;
    // The floor keeps the logarithm defined when a part adds no power or cancels some; the part
    // then prints as -120.
    double own = 10.0 * std::log10(std::max(power - lastPower, 1e-12));
    std::fprintf(stderr, "  stem %-10s bus %6.1f LUFS, part ~%6.1f LU, peak %.2f\n", part, lufs, own, bus.Peak());
    last = &bus;
    lastPower = power;
}

}  // namespace synth

namespace {

int Usage() {
    std::fprintf(stderr, "usage: fizz_synth --out DIR [--only NAME]... | --list\n");
    return 2;
}

}  // namespace

// Exit status 2 means a bad command line, including an unknown name; 1 means the directory, a
// render check or a write failed.
int main(int argc, char** argv) {
    using namespace synth;
    std::string outDir;
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails this test and ends in the usage message.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            outDir = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else {
            return Usage();
        }
    }

    std::vector<Recipe> recipes;
    for (auto family : {PianoRecipes, BossaRecipes, LayerRecipes, AmbientRecipes, EffectRecipes})
        for (Recipe& r : family()) recipes.push_back(std::move(r));

    // Listing uses the declared outputs and renders nothing, so it is handled before --out is
    // required.
    if (list) {
        for (const Recipe& r : recipes)
            for (const Output& o : r.outputs)
                std::printf("%-24s %7.3f s  %s\n", o.name.c_str(), o.seconds, o.channels == 2 ? "stereo" : "mono");
        return 0;
    }
    if (outDir.empty()) return Usage();

    // Starts as every requested name and loses each one a recipe declares; what remains matches
    // nothing and stops the run before any file is written.
    std::set<std::string> unknown = only;
    // These point into recipes, which must not grow or be reordered from here on.
    std::vector<const Recipe*> todo;
    for (const Recipe& r : recipes) {
        bool wanted = only.empty();
        for (const Output& o : r.outputs)
            if (only.count(o.name) != 0) {
                wanted = true;
                unknown.erase(o.name);
            }
        if (wanted) todo.push_back(&r);
    }
    for (const std::string& name : unknown) {
        std::fprintf(stderr, "fizz_synth: no recipe makes \"%s\"\n", name.c_str());
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "fizz_synth: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::atomic<int> written{0};
    std::mutex printLock;
    auto worker = [&] {
        // The atomic increment gives each index to one worker, and a worker takes the next recipe
        // as soon as it is free, so one long render does not hold up the rest.
        for (size_t i = next++; i < todo.size(); i = next++) {
            const Recipe& r = *todo[i];
            std::vector<Sound> sounds = r.render();
            // Checked before the loop below, which uses the same index for sounds and outputs.
            if (sounds.size() != r.outputs.size()) {
                std::lock_guard<std::mutex> lock(printLock);
                std::fprintf(stderr, "fizz_synth: recipe for %s rendered %zu sounds, expected %zu\n",
                             r.outputs[0].name.c_str(), sounds.size(), r.outputs.size());
                failed = true;
                continue;
            }
            for (size_t k = 0; k < sounds.size(); ++k) {
                const Output& o = r.outputs[k];
                // A recipe renders all its outputs together, so those not asked for are dropped
                // here.
                if (!only.empty() && only.count(o.name) == 0) continue;
                if (sounds[k].channels != o.channels || sounds[k].frames() != Frames(o.seconds)) {
                    std::lock_guard<std::mutex> lock(printLock);
                    std::fprintf(stderr, "fizz_synth: %s came out %d ch / %zu frames, expected %d ch / %zu\n",
                                 o.name.c_str(), sounds[k].channels, sounds[k].frames(), o.channels,
                                 Frames(o.seconds));
                    failed = true;
                    continue;
                }
                if (!WriteWav(outDir + "/" + o.name + ".wav", sounds[k])) failed = true;
                ++written;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the outer max still gives one
    // worker.
    unsigned jobs = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    std::vector<std::thread> threads;
    for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(worker);
    // The workers use main's locals by reference, so all must finish before the totals are read
    // and main returns.
    for (std::thread& t : threads) t.join();
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("fizz_synth: wrote %d files to %s in %.1f s\n", written.load(), outDir.c_str(), secs);
    return failed ? 1 : 0;
}
