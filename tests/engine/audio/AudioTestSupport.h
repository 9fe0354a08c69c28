#pragma once
// Shared by the audio tests: a fresh process state with the audio module installed on OpenAL's null
// back end, a resource root of its own for WAV files, captured log lines, and real-time waits (the
// device mixes in real time, whatever the frame step).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Log.h"

namespace fizztest {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    /// Installs the audio module; SetUp calls it with the defaults unless a test overrides InstallSettings.
    virtual engine::AudioSettings InstallSettings() { return {}; }

    /// Lines logged since the last call.
    std::vector<engine::LogLine> TakeLog();
    /// How many lines logged since the last TakeLog contain `text`.
    int CountLogged(const std::string& text);

    /// The resource root of this test (its sounds/ folder holds WAV files by name).
    std::filesystem::path root_;

  private:
    int listener_ = 0;
    std::vector<engine::LogLine> lines_;
};

/// A sine tone clip (mono unless `channels` is 2) at 44.1 kHz.
std::shared_ptr<engine::AudioClip> ToneClip(const std::string& name, float seconds, float hz = 440.f,
                                            float amplitude = 0.5f, int channels = 1);
/// Writes a 16-bit PCM WAV file of a sine tone.
void WriteToneWav(const std::filesystem::path& file, float seconds, int channels = 1, int frequency = 44100,
                  float hz = 440.f);
/// Writes a 16-bit PCM WAV file of `interleaved` samples.
void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, int channels,
              int frequency);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

/// Runs frames (1/60 s of game time each) with short real sleeps until `done` holds or `timeout`
/// real seconds have passed; returns whether it held.
bool RunUntil(const std::function<bool()>& done, double timeout = 5.0);
/// Runs frames for `seconds` of real time.
void RunFor(double seconds);

/// Whether a program is on the PATH.
bool HaveProgram(const std::string& name);
/// Standard output and error of a shell command.
std::string Capture(const std::string& command);

}  // namespace fizztest
