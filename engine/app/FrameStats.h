#pragma once
// Frame times since the last reading, for the `stats` automation command and the benchmarks: the
// whole frame, and its update part (input, physics, events, Update, routines, tweens, LateUpdate —
// everything before rendering). Times go into fixed bins, so recording never allocates and costs
// two clock reads a frame.

namespace engine {

class FrameStats {
public:
    struct Summary {
        long frames = 0;
        double meanMs = 0;
        double p50Ms = 0;
        double p99Ms = 0;
        double maxMs = 0;  // exact; the percentiles are good to a bin (10 microseconds)
    };

    /// The main loop's side: a frame begins, its rendering begins, it ends.
    static void BeginFrame();
    static void RenderBegins();
    static void EndFrame();

    /// The frames recorded since the last Clear.
    static Summary Update();
    static Summary Whole();
    static void Clear();
};

}  // namespace engine
