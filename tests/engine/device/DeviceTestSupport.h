#pragma once
// Shared by the device tests: a fresh process state with the device module installed, a scratch
// folder of the test's own, and captured log lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/device/InstallDevice.h"

namespace fizztest {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetProcessState();
        scratch_ = std::filesystem::temp_directory_path() /
                   ("fizz-device-test-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_);
        listener_ = engine::Log::AddListener([this](const engine::LogLine& l) { lines_.push_back(l); });
        engine::InstallDevice();
    }
    void TearDown() override {
        engine::ResetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
    static void NextFrame() { engine::Engine::RunFrame(1.f / 60.f); }
    std::vector<engine::LogLine> TakeLog() { return std::exchange(lines_, {}); }

    std::filesystem::path scratch_;
    std::vector<engine::LogLine> lines_;

private:
    int listener_ = 0;
};

}  // namespace fizztest
