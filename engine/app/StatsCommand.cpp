// The `stats` automation command: frame times since the last `stats` (or the start) and the
// process's memory, so a long scripted session can be watched from outside without a profiler.
//   {"frames": N, "gameSeconds": T, "update": {...}, "updateCpu": {...}, "sceneLoads": {...},
//    "frame": {...}, "rssKB": R, "peakRssKB": P}
// "update" is the frame up to rendering (wall time) and "updateCpu" the main thread's CPU time for
// it, both over the frames without a scene load; "sceneLoads" the update of the frames that carried
// one out; "frame" every frame, whole. Each holds frames, meanMs, p50Ms, p99Ms and maxMs. "frames"
// counts every frame. The memory figures are the resident set now and its peak (Linux only).

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/Automation.h"
#include "engine/app/FrameStats.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

nlohmann::json ToJson(const FrameStats::Summary& s) {
    return {{"frames", s.frames}, {"meanMs", s.meanMs}, {"p50Ms", s.p50Ms}, {"p99Ms", s.p99Ms}, {"maxMs", s.maxMs}};
}

// A "Vm...:   1234 kB" line of /proc/self/status, in kB; -1 where there is none.
long StatusKB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

}  // namespace

void RegisterStatsCommand();

void RegisterStatsCommand() {
    Automation::Register("stats", "stats", [](AutomationContext& ctx, const std::vector<std::string>& a) {
        if (!a.empty()) return ctx.Fail("usage: stats");
        const FrameStats::Summary whole = FrameStats::Whole();
        nlohmann::json j{{"frames", whole.frames},
                         {"gameSeconds", Time::unscaledTime()},
                         {"update", ToJson(FrameStats::Update())},
                         {"updateCpu", ToJson(FrameStats::UpdateCpu())},
                         {"sceneLoads", ToJson(FrameStats::SceneLoads())},
                         {"frame", ToJson(whole)}};
        if (const long rss = StatusKB("VmRSS"); rss >= 0) j["rssKB"] = rss;
        if (const long peak = StatusKB("VmHWM"); peak >= 0) j["peakRssKB"] = peak;
        FrameStats::Clear();
        ctx.Print(j);
    });
}

}  // namespace engine
