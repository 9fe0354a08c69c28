#pragma once
// Answers of the device services are delivered on the main thread at the start of a later frame,
// as a phone's plug-ins call back: never inside the call that asked.

#include <functional>

namespace engine {

class MainThreadCallbacks {
public:
    /// Runs `callback` at the start of the next frame (the device subsystem's input poll). Callbacks
    /// posted while those run wait for the frame after.
    static void Post(std::function<void()> callback);
    /// Runs what was posted before this call (the device subsystem calls it once a frame).
    static void RunPosted();
    /// How many wait.
    static size_t pendingCount();
    /// Drops every waiting callback unrun.
    static void Reset();
};

}  // namespace engine
