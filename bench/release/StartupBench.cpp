// Start-up of the game as a player meets it: the real binary (the build tree's, or $FIZZ_GAME: the
// installed one, as bench/release.sh runs it), started headless for each run with a script that
// prints a line once the point is reached; the time is taken from just before the spawn to the
// moment that line arrives.
//   BM_StartToMainMenu       exec -> the main menu's first frame presented (bound: 400 ms)
//   BM_StartToGameScene1000  exec -> "GameScene" interactive with 1,000 saved drinks (bound: 1 s)
// "Presented": the script runs two frames before printing; the second's present waits until the
// first frame is drawn (the offscreen surface keeps one frame in flight), so the first frame is on
// the surface. "Interactive": the drink scene loaded from the menu (as its Play button does), every
// saved drink in the carousel (its Start), and one more frame whose input is read.
// Each run starts from a fresh copy of its data folder, and the drink scene's run then checks that
// the carousel holds the 1,000 drinks. Counters: the whole process, exit included, and the peak
// resident memory at the point.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/release/SavedDrinks.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string& Game() {
    static const std::string game = [] {
        const char* env = std::getenv("FIZZ_GAME");
        return std::string(env && *env ? env : FIZZ_TEST_BINARY_DIR "/game/fizzworks");
    }();
    return game;
}

struct Run {
    double firstLineMs = -1;
    double exitMs = -1;
    int status = -1;
    std::string firstLine;
    std::vector<nlohmann::json> lines;  // everything printed, one JSON value a line
};

// Spawns the game with `args`, its output to a pipe; times the first line and the exit.
Run Launch(const std::vector<std::string>& args) {
    Run run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(Game().c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, Game().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buf[4096];
    std::string text;
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        text.append(buf, size_t(n));
        if (run.firstLineMs < 0 && text.find('\n') != std::string::npos) {
            run.firstLineMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            run.firstLine = text.substr(0, text.find('\n'));
        }
    }
    close(out[0]);
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        run.lines.push_back(nlohmann::json::parse(text.substr(at, end - at), nullptr, false));
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// A scratch folder for the benchmark: the scripts, the prepared data and each run's copy.
const fs::path& Scratch() {
    static const fs::path dir = [] {
        char tmpl[] = "/tmp/fizzbench-startup-XXXXXX";
        return fs::path(mkdtemp(tmpl));
    }();
    return dir;
}

fs::path Script(const std::string& name, const std::string& text) {
    const fs::path file = Scratch() / name;
    std::ofstream(file) << text;
    return file;
}

// Times `script` from a fresh copy of `data` (an empty folder when none) per run; `check` looks at
// what the run printed and says what is wrong, if anything.
using Check = std::string (*)(const Run&);
void TimeStart(benchmark::State& state, const fs::path& script, const fs::path& data, Check check = nullptr) {
    if (!fs::exists(Game())) return state.SkipWithError(("no game at " + Game()).c_str());
    double exitMs = 0, peakKB = 0;
    for (auto _ : state) {
        const fs::path run = Scratch() / "run";
        fs::remove_all(run);
        if (data.empty())
            fs::create_directories(run);
        else
            fs::copy(data, run, fs::copy_options::recursive);
        const Run r = Launch({"--headless", "--data-dir", run.string(), "--script", script.string()});
        if (r.status != 0 || r.firstLineMs < 0 || r.lines.empty() || !r.lines[0].contains("peakRssKB")) {
            state.SkipWithError(
                ("the game did not get there (status " + std::to_string(r.status) + "): " + r.firstLine)
                    .c_str());
            return;
        }
        if (const std::string wrong = check ? check(r) : ""; !wrong.empty())
            return state.SkipWithError(wrong.c_str());
        state.SetIterationTime(r.firstLineMs / 1000.0);
        exitMs += r.exitMs;
        peakKB += r.lines[0]["peakRssKB"].get<double>();
    }
    state.counters["whole process ms"] = benchmark::Counter(exitMs, benchmark::Counter::kAvgIterations);
    state.counters["peak RSS MB"] = benchmark::Counter(peakKB / 1024, benchmark::Counter::kAvgIterations);
}

// The carousel's culling lists every entry: the built-in glasses and each saved drink.
std::string HoldsTheThousandDrinks(const Run& r) {
    for (const nlohmann::json& line : r.lines) {
        if (!line.is_object() || !line.contains("components")) continue;
        for (const auto& c : line["components"]) {
            if (c.value("type", "") != "CarouselCulling") continue;
            const size_t n = c["fields"]["entries"].size();
            return n >= 1000 ? ""
                             : "the carousel holds " + std::to_string(n) +
                                   " entries, not the 1,000 drinks and the glasses";
        }
    }
    return "no carousel in the drink scene";
}

void BM_StartToMainMenu(benchmark::State& state) {
    TimeStart(state, Script("menu.script", "frames 2\nstats\nquit\n"), {});
}
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

void BM_StartToGameScene1000(benchmark::State& state) {
    static const fs::path data = [] {
        const fs::path d = Scratch() / "drinks1000";
        fs::create_directories(d);
        return fizzbench::PrepareSavedDrinks(d, 1000) ? d : fs::path();
    }();
    if (data.empty()) return state.SkipWithError("the 1,000 drinks could not be stored");
    TimeStart(state,
              Script("game.script",
                     "frames 1\nscene GameScene\nframes 1\nstats\n"
                     "dump /Canvas/Main/JuicePannel/Scroll/Content\nquit\n"),
              data, HoldsTheThousandDrinks);
}
BENCHMARK(BM_StartToGameScene1000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
    return 0;
}
