#pragma once
// How a looping tween starts each loop after the first.

namespace engine {

enum class LoopType : int {
    /// Every loop runs from the start value to the end value again.
    Restart = 0,
    /// Loops go there and back: odd loops run from the end back to the start (the ease mirrored).
    Yoyo = 1,
    /// Every loop adds the change again: loop n runs from start + n·change to start + (n+1)·change.
    Incremental = 2,
};

/// Loop count meaning "for ever" in SetLoops.
inline constexpr int kEndlessLoops = -1;

}  // namespace engine
