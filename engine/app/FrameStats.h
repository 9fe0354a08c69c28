#pragma once
// Frame times since the last reading, for the `stats` automation command and the benchmarks: the
// whole frame, and its update part (input, physics, events, Update, routines, tweens, LateUpdate —
// everything before rendering), in wall time and in the main thread's own CPU time (which a busy
// machine, or the software renderer's threads, do not inflate). Frames that carried out a scene
// load are kept apart: a load is a transition, not a stutter of play. Times go into fixed bins, so
// recording never allocates.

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

    /// The main loop's side: a frame begins, its rendering begins, it ends (having carried out a
    /// scene load or not).
    static void BeginFrame();
    static void RenderBegins();
    static void EndFrame(bool loadedScene);

    /// The frames recorded since the last Clear.
    /// Update part of the frames without a scene load: wall time, and the main thread's CPU time.
    static Summary Update();
    static Summary UpdateCpu();
    /// Update part of the frames that carried out a scene load (wall time).
    static Summary SceneLoads();
    /// Every frame, whole (wall time).
    static Summary Whole();
    static void Clear();
};

}  // namespace engine
