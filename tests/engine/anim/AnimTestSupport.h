#pragma once
// A fresh engine with the anim package installed, and frames of 1/60 s.

#include <gtest/gtest.h>

#include "engine/anim/InstallAnim.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/CoreTypes.h"

namespace animtest {

inline constexpr float kFrame = 1.f / 60.f;

class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessState();
        engine::RegisterCoreTypes();
        engine::InstallAnim();
        engine::Engine::RunFrame(kFrame);  // the first frame only starts the clock (its step is 0)
    }
    void TearDown() override { engine::ResetProcessState(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::RunFrame(kFrame);
    }
    /// Frames covering `seconds` (rounded to the nearest frame).
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace animtest
