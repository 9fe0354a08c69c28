// Listening to the music engine: OpenAL's wave back end records the mix into a file while the
// engine plays its layered bars, and sox measures the recording. The engine starts muted, so the
// first second is silent; once resumed, the six layers of the first bar are heard.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

#include "audio/VXLark.h"
#include "engine/app/Runtime.h"
#include "engine/audio/Audio.h"
#include "tests/audio/AudioWorld.h"

using VX::VXLark;
using Clock = std::chrono::steady_clock;

namespace {

bool HaveSox() {
    return std::system("command -v sox >/dev/null 2>&1") == 0;
}

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

class LarkRecording : public fizztest::AudioWorld {
  protected:
    void SetUp() override {
        AudioWorld::SetUp();
        if (!HaveSynthesisedSounds()) GTEST_SKIP() << "the build has not synthesised the sounds";
        if (!HaveSox()) GTEST_SKIP() << "sox is not installed";
        const auto tmp = std::filesystem::temp_directory_path();
        recording_ = tmp / ("fizz-lark-heard-" + std::to_string(getpid()) + ".wav");
        conf_ = tmp / ("fizz-lark-wave-" + std::to_string(getpid()) + ".conf");
        std::ofstream(conf_) << "drivers=wave\n[wave]\nfile=" << recording_.string() << "\n";
        setenv("ALSOFT_CONF", conf_.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        StartAudio();
        opened_ = Clock::now();
        // OpenAL reads its configuration once per process: only a process's first device records.
        if (engine::Audio::deviceName() != "Wave File Writer") {
            GTEST_SKIP() << "another device was opened first in this process (run this case on its own)";
        }
    }
    void TearDown() override {
        AudioWorld::TearDown();
        std::error_code ec;
        std::filesystem::remove(recording_, ec);
        std::filesystem::remove(conf_, ec);
    }
    /// Runs frames at about the real pace (the device mixes in real time) for `seconds`.
    void RunReal(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
    }
    double SinceOpen() const { return std::chrono::duration<double>(Clock::now() - opened_).count(); }
    /// One statistic sox prints of a stretch of the recording (mixed to mono, as sox's stat needs).
    double Stat(const std::string& name, double from, double length) {
        const std::string out = Capture("sox '" + recording_.string() + "' -n trim " + std::to_string(from) +
                                        " " + std::to_string(length) + " remix - stat");
        std::smatch m;
        if (!std::regex_search(out, m, std::regex(name + R"(:\s+(-?[0-9.]+))"))) {
            ADD_FAILURE() << "sox said: " << out;
            return -1;
        }
        return std::stod(m[1]);
    }

    std::filesystem::path recording_, conf_;
    Clock::time_point opened_;
};

TEST_F(LarkRecording, TheLayeredBarsAreSilentWhileMutedAndHeardOnceResumed) {
    VXLark* lark = VXLark::Singleton();
    ASSERT_EQ(lark->Tracks().size(), 6u);
    for (const auto& t : lark->Tracks()) ASSERT_TRUE(t->CurrentAudioSource()->isPlaying());
    RunReal(1.0);
    const double resumedAt = SinceOpen();
    VXLark::Resume();
    RunReal(4.0);
    engine::Runtime::Stop();  // closing the device completes the file

    const double muted = Stat("Maximum amplitude", 0.1, resumedAt - 0.3);
    const double rms = Stat("RMS     amplitude", resumedAt + 1.3, 2.5);
    const double peak = Stat("Maximum amplitude", resumedAt + 1.3, 2.5);
    const double hz = Stat("Rough   frequency", resumedAt + 1.3, 2.5);
    std::printf("recorded: muted peak %.5f; resumed RMS %.4f, peak %.4f, rough frequency %.0f Hz\n", muted,
                rms, peak, hz);
    RecordProperty("resumed_rms", std::to_string(rms));
    EXPECT_LT(muted, 1e-3);
    EXPECT_GT(rms, 0.02);  // the six layers at half volume, 6 dB under the -16 LUFS they were mixed to
    EXPECT_LT(peak, 1.0);  // and not clipping
    EXPECT_GT(hz, 50);
}

}  // namespace
