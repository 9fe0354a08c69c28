#pragma once
// A fresh process state for framework tests, with the engine playing and a frame counter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/CoreTypes.h"
#include "framework/objects/FrameworkTypes.h"

namespace fizztest {

class FrameworkWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        engine::RegisterCoreTypes();
        VX::RegisterFrameworkTypes();
        engine::Application::setPlaying(true);
        logListener =
            engine::Log::AddListener([this](const engine::LogLine& line) { logLines.push_back(line); });
    }
    void TearDown() override { engine::ResetProcessState(); }

    /// Runs n frames of `step` seconds; `frame` counts every frame run so far (the first is 1; the
    /// engine's first frame has a time step of 0).
    void Frames(int n, float step = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            engine::Engine::RunFrame(step);
        }
    }

    /// Log lines of at least `level` written so far.
    std::vector<std::string> LogTexts(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : logLines) {
            if (l.level >= level) out.push_back(l.text);
        }
        return out;
    }

    int frame = 0;
    std::vector<engine::LogLine> logLines;
    int logListener = 0;
};

}  // namespace fizztest
