/*
 * Keeps the game clock in one file-wide state. BeginFrame advances the frame times and adds the
 * scaled delta to an accumulator, TakeFixedSteps turns that into a number of steps, and
 * BeginFixedStep and EndFixedStep bracket a step so that deltaTime and time read the fixed clock
 * inside it.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float fixedDelta = 0.02f;
    float scale = 1;
    int64_t frame = 0;
    double accumulator = 0;
    bool inFixed = false;
};
TimeState s;
}  // namespace

float Time::deltaTime() { return s.inFixed ? s.fixedDelta : s.delta; }
float Time::unscaledDeltaTime() { return s.unscaledDelta; }
float Time::time() { return static_cast<float>(s.inFixed ? s.fixedTime : s.time); }
float Time::unscaledTime() { return static_cast<float>(s.unscaledTime); }
float Time::fixedDeltaTime() { return s.fixedDelta; }
float Time::timeScale() { return s.scale; }
int64_t Time::frameCount() { return s.frame; }
bool Time::inFixedTimeStep() { return s.inFixed; }

void Time::setFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Warning("Time: fixed step must be a positive number of seconds; ignored");
        return;
    }
    s.fixedDelta = seconds;
}

void Time::setTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Warning("Time: time scale must be zero or positive; ignored");
        return;
    }
    s.scale = scale;
}

void Time::BeginFrame(float realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    realSeconds = std::min(realSeconds, maximumDeltaTime);
    ++s.frame;
    if (s.frame > 1) {  // the first frame starts the clock at zero
        s.unscaledTime += realSeconds;
        s.time += static_cast<double>(realSeconds) * s.scale;
    }
    s.unscaledDelta = s.frame > 1 ? realSeconds : 0.f;
    s.delta = s.unscaledDelta * s.scale;
    s.accumulator += s.delta;
}

int Time::TakeFixedSteps(int maxSteps) {
    // A small tolerance keeps a frame of exactly n fixed steps from losing one to rounding.
    const double step = s.fixedDelta;
    int n = 0;
    // With a step of 0.02, an accumulated 0.05 gives two steps and leaves 0.01 for the next frame.
    while (s.accumulator + 1e-7 >= step && n < maxSteps) {
        s.accumulator -= step;
        ++n;
    }
    // At the limit, a remainder of up to one step is kept; anything larger is dropped whole, which
    // avoids a growing backlog.
    if (n == maxSteps && s.accumulator > step) s.accumulator = 0;  // drop what a slow frame cannot catch up
    return n;
}

void Time::BeginFixedStep() {
    s.inFixed = true;
    s.fixedTime += s.fixedDelta;
}
void Time::EndFixedStep() { s.inFixed = false; }

void Time::Reset() { s = TimeState{}; }

}  // namespace engine
