/*
 * Shared footing for the audio tests: a fixture that gives each test a fresh engine with its own
 * asset folder and a record of the log, and helpers that make tones, write WAV files and let time
 * pass. Tones are built either as clips in memory or as files for the loader to read. Waiting goes
 * through RunUntil, which runs engine frames while real time passes.
 */
#include "tests/engine/audio/AudioTestSupport.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/audio/InstallAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"

namespace fizztest {

using namespace engine;

// The order matters. The reset clears what an earlier test left, and the root is set before
// anything loads. The listener is added before InstallAudio so that lines logged while the device
// opens are recorded too. It captures this, so it must not be called after the fixture is gone.
void AudioTest::SetUp() {
    ResetProcessState();
    // A parameterised test has a slash in its name, which gives a nested folder;
    // create_directories makes all the levels.
    root_ = std::filesystem::temp_directory_path() /
            ("fizz-audio-test-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "sounds");
    Resources::SetRoots({root_});
    listener_ = Log::AddListener([this](const LogLine& line) { lines_.push_back(line); });
    InstallAudio(InstallSettings());
    // Camera-less tests hear at the origin.
}

void AudioTest::TearDown() {
    // The engine is reset before its files are deleted. The error code form of remove_all does not
    // throw if something cannot be removed.
    ResetProcessState();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::vector<LogLine> AudioTest::TakeLog() {
    // Hands over the lines and leaves the record empty, so a later count covers only what comes
    // after.
    return std::exchange(lines_, {});
}

// Counts lines, not occurrences, and leaves the record as it is.
int AudioTest::CountLogged(const std::string& text) {
    int n = 0;
    for (const auto& l : lines_) n += l.text.find(text) != std::string::npos;
    return n;
}

std::shared_ptr<AudioClip> ToneClip(const std::string& name, float seconds, float hz, float amplitude,
                                    int channels) {
    // The fraction is cut off: 0.05 s gives 2205 frames. Each frame holds the same value in all
    // its channels, side by side.
    const int frames = static_cast<int>(seconds * 44100);
    auto clip = AudioClip::Create(name, frames, channels, 44100);
    std::vector<float> data(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(2.f * 3.14159265f * hz * i / 44100.f);
        for (int c = 0; c < channels; ++c) data[static_cast<size_t>(i) * channels + c] = v;
    }
    clip->SetData(data);
    return clip;
}

namespace {
// Lowest byte first, as WAV files need, whatever the machine's own order: 4036 is 0x0FC4 and is
// written C4 0F 00 00.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

void WriteToneWav(const std::filesystem::path& file, float seconds, int channels, int frequency, float hz) {
    const auto frames = static_cast<uint32_t>(seconds * frequency);
    std::vector<int16_t> samples;
    samples.reserve(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i) {
        // 16000 is just under half of full scale, so the tone cannot clip.
        const auto v = static_cast<int16_t>(16000 * std::sin(2 * 3.14159265 * hz * i / frequency));
        for (int c = 0; c < channels; ++c) samples.push_back(v);
    }
    WriteWav(file, samples, channels, frequency);
}

void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& interleaved, int channels,
              int frequency) {
    const auto dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::string s = "RIFF";
    // The size leaves out the first 8 bytes of the file: the header is 44 bytes long, and 44 - 8 =
    // 36. For 2000 mono samples, 4000 bytes of data give 4036.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    // Format 1 is plain PCM. The fields after it must agree with each other: stereo at 22050 has 2
    // * 2 = 4 bytes a frame and 88200 a second.
    Put16(s, 1);
    Put16(s, static_cast<uint16_t>(channels));
    Put32(s, static_cast<uint32_t>(frequency));
    Put32(s, static_cast<uint32_t>(frequency * channels * 2));
    Put16(s, static_cast<uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    // The cast keeps the bits of a negative sample, so -1 is written as FF FF.
    for (int16_t v : interleaved) Put16(s, static_cast<uint16_t>(v));
    WriteBytes(file, s);
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line-end bytes unchanged. The stream closes on return, so the file is
    // complete for the caller.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The condition is tested first, so one that already holds runs no frame. The sleep lets the audio
// device get on in real time; each frame moves game time by 1/60 s but may take only about 5 ms,
// so game time can run ahead. Returns false on timeout.
bool RunUntil(const std::function<bool()>& done, double timeout) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Engine::RunFrame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void RunFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The timeout is a second longer than the wait, so it is normally the condition that ends the
    // loop.
    RunUntil([&] { return std::chrono::steady_clock::now() >= end; }, seconds + 1);
}

bool HaveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns standard output and standard error together. The exit status is dropped, and a command
// that cannot be started gives an empty string.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

}  // namespace fizztest
