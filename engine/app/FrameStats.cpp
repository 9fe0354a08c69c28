/*
 * Times the parts of a frame and gathers them in fixed-size histograms. BeginFrame and
 * RenderBegins store time marks in one shared Recorder; EndFrame turns them into durations and
 * files them by whether the frame loaded a scene. The CPU clock is that of the calling thread, so
 * all the marks of a frame must come from the same thread. Summaries are worked out from the bins
 * on request.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// 10-microsecond bins up to 100 ms; longer frames land in the last bin (the maximum stays exact).
class Histogram {
public:
    static constexpr double kBinMs = 0.01;
    static constexpr size_t kBins = 10000;

    void Add(double ms) {
        // Negative times count as 0. A frame of 16.675 ms goes to bin 1667, one of 250 ms to the
        // last bin, 9999.
        const auto bin = static_cast<size_t>(std::max(0.0, ms) / kBinMs);
        ++bins_[std::min(bin, kBins - 1)];
        ++count_;
        sumMs_ += ms;
        maxMs_ = std::max(maxMs_, ms);
    }
    void Clear() {
        bins_.fill(0);
        count_ = 0;
        sumMs_ = maxMs_ = 0;
    }

    FrameStats::Summary Summary() const {
        FrameStats::Summary s;
        s.frames = static_cast<long>(count_);
        if (!count_) return s;
        s.meanMs = sumMs_ / double(count_);
        s.maxMs = maxMs_;
        s.p50Ms = Percentile(0.50);
        s.p99Ms = Percentile(0.99);
        return s;
    }

private:
    // The upper edge of the bin holding the q-th frame (never above the maximum; the maximum itself
    // for the last bin, which holds every longer frame).
    double Percentile(double q) const {
        // The rank counts from 1: with 200 frames, q = 0.99 gives 197 + 1, the 198th shortest.
        // Needs at least one frame, or count_ - 1 would wrap; Summary returns early when there is
        // none.
        const auto rank = static_cast<uint64_t>(q * double(count_ - 1)) + 1;
        uint64_t seen = 0;
        for (size_t i = 0; i < kBins; ++i) {
            seen += bins_[i];
            // A single frame of 5.003 ms falls in bin 500, whose upper edge is 5.01 ms; the cap
            // brings the answer back to 5.003.
            if (seen >= rank) return i + 1 == kBins ? maxMs_ : std::min(maxMs_, double(i + 1) * kBinMs);
        }
        return maxMs_;
    }

    std::array<uint32_t, kBins> bins_{};
    uint64_t count_ = 0;
    double sumMs_ = 0;
    double maxMs_ = 0;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct Recorder {
    Histogram update, updateCpu, loads, whole;
    Clock::time_point begin, renderBegins;
    double beginCpuMs = 0, renderBeginsCpuMs = 0;
    bool inFrame = false, rendered = false;
};
Recorder& R() {
    static Recorder r;
    return r;
}

double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

void FrameStats::BeginFrame() {
    Recorder& r = R();
    r.begin = Clock::now();
    r.beginCpuMs = ThreadCpuMs();
    r.inFrame = true;
    r.rendered = false;
}

void FrameStats::RenderBegins() {
    Recorder& r = R();
    // Only the first call in a frame sets the mark; calls outside a frame do nothing.
    if (!r.inFrame || r.rendered) return;
    r.renderBegins = Clock::now();
    r.renderBeginsCpuMs = ThreadCpuMs();
    r.rendered = true;
}

void FrameStats::EndFrame(bool loadedScene) {
    Recorder& r = R();
    if (!r.inFrame) return;
    const Clock::time_point end = Clock::now();
    // A frame that never reached rendering counts as update right to its end.
    if (!r.rendered) {
        r.renderBegins = end;
        r.renderBeginsCpuMs = ThreadCpuMs();
    }
    r.whole.Add(MsBetween(r.begin, end));
    const double update = MsBetween(r.begin, r.renderBegins);
    if (loadedScene) {
        r.loads.Add(update);
    } else {
        r.update.Add(update);
        r.updateCpu.Add(r.renderBeginsCpuMs - r.beginCpuMs);
    }
    r.inFrame = false;
}

FrameStats::Summary FrameStats::Update() { return R().update.Summary(); }
FrameStats::Summary FrameStats::UpdateCpu() { return R().updateCpu.Summary(); }
FrameStats::Summary FrameStats::SceneLoads() { return R().loads.Summary(); }
FrameStats::Summary FrameStats::Whole() { return R().whole.Summary(); }

void FrameStats::Clear() {
    Recorder& r = R();
    for (Histogram* h : {&r.update, &r.updateCpu, &r.loads, &r.whole}) h->Clear();
}

}  // namespace engine
