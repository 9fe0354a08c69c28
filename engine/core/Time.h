#pragma once
// Frame timing. The main loop advances it once per frame; inside a fixed step `deltaTime` reads the
// fixed step, as game code written for fixed updates expects.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of this frame (the fixed step while fixed updates run).
    static float deltaTime();
    /// Real seconds of this frame, capped at `maximumDeltaTime`.
    static float unscaledDeltaTime();
    /// Scaled seconds since the start of the run (at the start of this frame, or of this fixed step).
    static float time();
    /// Real seconds since the start of the run, at the start of this frame.
    static float unscaledTime();
    /// Seconds of the fixed physics step (0.02 by default).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    /// Global time scale; 0 pauses scaled time. Negative or non-finite values are refused.
    static float timeScale();
    static void setTimeScale(float scale);
    /// Frames begun since the start of the run: 0 before the first frame, 1 during it.
    static int64_t frameCount();
    /// Whether the code runs inside a fixed step.
    static bool inFixedTimeStep();
    /// The longest frame step the loop accepts (1/3 s).
    static constexpr float maximumDeltaTime = 1.f / 3.f;

    // The main loop's side.
    /// Begins a frame of `realSeconds` (clamped to [0, maximumDeltaTime]).
    static void BeginFrame(float realSeconds);
    /// Number of fixed steps the accumulated scaled time holds now (at most `maxSteps`); consumes them.
    static int TakeFixedSteps(int maxSteps);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace engine
