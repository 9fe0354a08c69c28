// Checks the sounds that fizz_synth wrote into the build tree, as a player's ears would meet them:
// every file the game asks for exists and is a 44.1 kHz 16-bit WAV of the right length and
// channels, carries sound, never clips, starts and stops without a click, and the loops join.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kSoundDir = FIZZ_TEST_BINARY_DIR "/assets/sounds";
const std::string kGroupsFile = FIZZ_TEST_SOURCE_DIR "/assets/sounds/groups.json";

// ---------------------------------------------------------------- a small WAV reader

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::vector<int16_t>> samples;  // per channel
    size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
    float at(int ch, size_t i) const { return static_cast<float>(samples[static_cast<size_t>(ch)][i]) / 32768.0f; }
};

uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | b[at + static_cast<size_t>(k)];
    return v;
}

/// Reads a PCM WAV; on failure returns false with the reason in `error`.
bool ReadWav(const std::string& path, Wav& wav, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFmt = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        size_t size = Le(b, at + 4, 4);
        size_t body = at + 8;
        if (body + size > b.size()) {
            error = "chunk " + id + " runs past the end of the file";
            return false;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(Le(b, body, 2));
            wav.channels = static_cast<int>(Le(b, body + 2, 2));
            wav.rate = static_cast<int>(Le(b, body + 4, 4));
            wav.bits = static_cast<int>(Le(b, body + 14, 2));
            haveFmt = true;
        } else if (id == "data") {
            if (!haveFmt || wav.format != 1 || wav.bits != 16 || wav.channels < 1) {
                error = "data before a 16-bit PCM fmt chunk";
                return false;
            }
            size_t frames = size / (2 * static_cast<size_t>(wav.channels));
            wav.samples.assign(static_cast<size_t>(wav.channels), std::vector<int16_t>(frames));
            for (size_t i = 0; i < frames; ++i)
                for (int ch = 0; ch < wav.channels; ++ch) {
                    size_t p = body + 2 * (i * static_cast<size_t>(wav.channels) + static_cast<size_t>(ch));
                    wav.samples[static_cast<size_t>(ch)][i] = static_cast<int16_t>(Le(b, p, 2));
                }
            return true;
        }
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

// ---------------------------------------------------------------- measurements

double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }

double PeakOf(const Wav& w) {
    int p = 0;
    for (const auto& ch : w.samples)
        for (int16_t s : ch) p = std::max(p, std::abs(static_cast<int>(s)));
    return p / 32768.0;
}

double RmsOf(const Wav& w, size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (int ch = 0; ch < w.channels; ++ch)
        for (size_t i = from; i < to && i < w.frames(); ++i, ++n) sum += static_cast<double>(w.at(ch, i)) * w.at(ch, i);
    return n == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(n));
}

/// Integrated loudness (ITU-R BS.1770-4) of channel buffers at 44.1 kHz, in LUFS.
double Lufs(const std::vector<std::vector<double>>& channels) {
    struct Biquad {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
        double Run(double x) {
            double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    const double fs = 44100, pi = 3.14159265358979323846;
    // K-weighting, derived for 44.1 kHz as the standard's 48 kHz coefficients were.
    auto shelf = [&] {  // +4 dB above ~1.7 kHz: the head's effect
        double K = std::tan(pi * 1681.974450955533 / fs), Q = 0.7071752369554196;
        double Vh = std::pow(10.0, 3.999843853973347 / 20), Vb = std::pow(Vh, 0.4996667741545416);
        double a0 = 1 + K / Q + K * K;
        return Biquad{(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0,
                      2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    };
    auto highpass = [&] {  // the low-frequency roll-off (~38 Hz)
        double K = std::tan(pi * 38.13547087602444 / fs), Q = 0.5003270373238773;
        double a0 = 1 + K / Q + K * K;
        return Biquad{1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    };
    size_t n = channels[0].size();
    std::vector<double> power(n, 0.0);
    for (const auto& x : channels) {
        Biquad f1 = shelf(), f2 = highpass();
        for (size_t i = 0; i < n; ++i) {
            double y = f2.Run(f1.Run(x[i]));
            power[i] += y * y;
        }
    }
    const size_t block = 17640, step = 4410;  // 400 ms blocks, 75 % overlap
    std::vector<double> z;
    for (size_t s = 0; s + block <= n; s += step) {
        double sum = 0;
        for (size_t i = s; i < s + block; ++i) sum += power[i];
        z.push_back(sum / block);
    }
    auto loud = [](double p) { return -0.691 + 10 * std::log10(std::max(p, 1e-20)); };
    auto gated = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (double p : z)
            if (loud(p) > -70 && loud(p) > gate) {
                sum += p;
                ++count;
            }
        return count == 0 ? -70.0 : loud(sum / static_cast<double>(count));
    };
    return gated(gated(-70) - 10);
}

std::vector<std::vector<double>> AsDouble(const Wav& w) {
    std::vector<std::vector<double>> out(static_cast<size_t>(w.channels));
    for (int ch = 0; ch < w.channels; ++ch)
        for (size_t i = 0; i < w.frames(); ++i) out[static_cast<size_t>(ch)].push_back(w.at(ch, i));
    return out;
}

// ---------------------------------------------------------------- the table

enum class Kind {
    Effect,   // one-shot: -3 dBFS peaks, silent edges
    Music,    // stereo loop at -16 LUFS
    Ambient,  // stereo loop under the music
    Layer,    // a bar of the layered music engine, restarted by its timer: silent edges
};

struct Case {
    const char* name;
    Kind kind;
    int channels;
    double minSeconds, maxSeconds;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The layered tracks' bar: 8 bars of 4 beats at 100 bpm (see tools/synth/README.md).
constexpr double kBar = 19.2;

const Case kCases[] = {
    {"pour beer", Kind::Effect, 1, 2.0, 3.2},
    {"drink_one", Kind::Effect, 1, 0.4, 0.7},
    {"ice drop", Kind::Effect, 1, 0.4, 1.5},
    {"object drop water", Kind::Effect, 1, 0.4, 1.5},
    {"click", Kind::Effect, 1, 0.03, 0.25},
    {"NormalClick", Kind::Effect, 1, 0.03, 0.3},
    {"NormalClick2", Kind::Effect, 1, 0.03, 0.3},
    {"NormalClick3", Kind::Effect, 1, 0.03, 0.3},
    {"thejazzpiano", Kind::Music, 2, 60, 120},
    {"theelevatorbossanova", Kind::Music, 2, 60, 120},
    {"Overworld1", Kind::Music, 2, 60, 120},
    {"Overworld2", Kind::Music, 2, 60, 120},
    {"BG_Z1", Kind::Ambient, 2, 20, 90},
    {"BG_Z2", Kind::Ambient, 2, 20, 90},
    {"Set1_Layer0", Kind::Layer, 1, kBar, kBar},
    {"Set1_Layer1", Kind::Layer, 1, kBar, kBar},
    {"Set1_Layer2", Kind::Layer, 1, kBar, kBar},
    {"Set1_Layer3", Kind::Layer, 1, kBar, kBar},
    {"Set1_Layer4", Kind::Layer, 1, kBar, kBar},
    {"Set1_Layer5", Kind::Layer, 1, kBar, kBar},
    {"Set2_Layer0", Kind::Layer, 1, kBar, kBar},
    {"Set2_Layer1", Kind::Layer, 1, kBar, kBar},
    {"Set2_Layer2", Kind::Layer, 1, kBar, kBar},
    {"Set2_Layer3", Kind::Layer, 1, kBar, kBar},
    {"Set2_Layer4", Kind::Layer, 1, kBar, kBar},
    {"Set2_Layer5", Kind::Layer, 1, kBar, kBar},
};

std::string PathOf(const std::string& name) { return kSoundDir + "/" + name + ".wav"; }

class SoundFile : public testing::TestWithParam<Case> {};

TEST_P(SoundFile, IsCleanAndPlaysAsIntended) {
    const Case& c = GetParam();
    Wav w;
    std::string error;
    ASSERT_TRUE(ReadWav(PathOf(c.name), w, error)) << c.name << ": " << error;

    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    ASSERT_EQ(w.channels, c.channels);
    ASSERT_GT(w.frames(), 0u);
    EXPECT_GE(w.seconds(), c.minSeconds - 1e-4);
    EXPECT_LE(w.seconds(), c.maxSeconds + 1e-4);

    // Carries sound and never reaches full scale.
    const double rms = RmsOf(w, 0, w.frames()), peak = PeakOf(w);
    EXPECT_GT(Db(rms), -45.0) << "nearly silent";
    EXPECT_LT(Db(peak), 0.0);
    int clipped = 0;
    for (const auto& ch : w.samples)
        for (int16_t s : ch) clipped += (s >= 32767 || s <= -32767) ? 1 : 0;
    EXPECT_EQ(clipped, 0) << "samples at full scale";

    const size_t last = w.frames() - 1;
    if (c.kind == Kind::Effect || c.kind == Kind::Layer) {
        // Faded edges: starting or stopping it never clicks.
        for (int ch = 0; ch < w.channels; ++ch) {
            EXPECT_LT(std::fabs(w.at(ch, 0)), 0.002f) << "starts with a step";
            EXPECT_LT(std::fabs(w.at(ch, last)), 0.002f) << "ends with a step";
        }
    } else {
        // A loop: quiet at the start (first play from silence), and the end runs into the start like
        // any two neighbouring samples, with no fade or gap at the seam.
        for (int ch = 0; ch < w.channels; ++ch) {
            float biggestStep = 0;
            for (size_t i = 1; i < w.frames(); ++i) biggestStep = std::max(biggestStep, std::fabs(w.at(ch, i) - w.at(ch, i - 1)));
            float seam = std::fabs(w.at(ch, 0) - w.at(ch, last));
            EXPECT_LT(std::fabs(w.at(ch, 0)), 0.03f) << "loud first sample";
            EXPECT_LT(seam, 0.05f) << "the loop jumps at the seam";
            EXPECT_LE(seam, biggestStep) << "the seam is steeper than anything inside the loop";
        }
        const size_t edge = 2205;  // 50 ms
        EXPECT_GT(Db(RmsOf(w, 0, edge)), Db(rms) - 20.0) << "fades in at the seam";
        EXPECT_GT(Db(RmsOf(w, w.frames() - edge, w.frames())), Db(rms) - 20.0) << "fades out at the seam";
    }

    if (c.kind == Kind::Effect) {
        EXPECT_NEAR(Db(peak), -3.0, 0.5) << "effects peak near -3 dBFS";
    } else if (c.kind == Kind::Music) {
        EXPECT_NEAR(Lufs(AsDouble(w)), -16.0, 1.0) << "music sits near -16 LUFS";
    } else if (c.kind == Kind::Ambient) {
        EXPECT_NEAR(Lufs(AsDouble(w)), -20.0, 2.0) << "ambience sits under the music";
    }
}

INSTANTIATE_TEST_SUITE_P(Synth, SoundFile, testing::ValuesIn(kCases), [](const testing::TestParamInfo<Case>& info) {
    std::string id;
    for (const char* p = info.param.name; *p != 0; ++p) id += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return id;
});

// The meter itself: BS.1770 reads a 997 Hz sine at -20 dBFS in both channels as -20 LUFS, and one
// channel alone 3 LU lower.
TEST(SynthLoudnessMeter, ReadsTheReferenceTone) {
    std::vector<double> tone(441000);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1 * std::sin(2 * 3.14159265358979323846 * 997 * i / 44100.0);
    EXPECT_NEAR(Lufs({tone, tone}), -20.0, 0.1);
    EXPECT_NEAR(Lufs({tone}), -23.0, 0.1);
}

// The music engine plays a set's six layers together, each restarted every bar: they must share
// their length, and together reach the music's loudness without clipping.
TEST(SynthLayers, EachSetPlaysTogether) {
    for (int set = 1; set <= 2; ++set) {
        std::vector<double> sum;
        for (int layer = 0; layer < 6; ++layer) {
            std::string name = "Set" + std::to_string(set) + "_Layer" + std::to_string(layer);
            Wav w;
            std::string error;
            ASSERT_TRUE(ReadWav(PathOf(name), w, error)) << name << ": " << error;
            if (sum.empty()) sum.assign(w.frames(), 0.0);
            ASSERT_EQ(w.frames(), sum.size()) << name << " differs in length from its set";
            for (size_t i = 0; i < w.frames(); ++i) sum[i] += w.at(0, i);
        }
        double peak = 0;
        for (double v : sum) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 1.0) << "set " << set << " clips when all layers play";
        EXPECT_NEAR(Lufs({sum}), -16.0, 1.0) << "set " << set;
    }
}

// Generated into the build tree, the sounds still have to stay a sensible size.
TEST(SynthOutput, StaysSmall) {
    uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSoundDir))
        if (entry.path().extension() == ".wav") total += entry.file_size();
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 150u * 1000u * 1000u);
}

// Every sound group the game plays by name exists, and each of its clips is a generated file.
TEST(SoundGroups, NameTheGamesSoundsAndTheirClips) {
    std::ifstream in(kGroupsFile);
    ASSERT_TRUE(in) << kGroupsFile;
    nlohmann::json doc = nlohmann::json::parse(in);
    ASSERT_TRUE(doc.contains("groups") && doc["groups"].is_array());
    std::set<std::string> names;
    for (const auto& g : doc["groups"]) {
        ASSERT_TRUE(g.contains("name") && g["name"].is_string());
        const std::string name = g["name"];
        EXPECT_TRUE(names.insert(name).second) << "group " << name << " twice";
        ASSERT_TRUE(g.contains("clips") && g["clips"].is_array() && !g["clips"].empty()) << name;
        for (const auto& clip : g["clips"]) {
            ASSERT_TRUE(clip.is_string()) << name;
            EXPECT_TRUE(std::filesystem::exists(PathOf(clip.get<std::string>()))) << name << ": no clip " << clip;
        }
        EXPECT_GT(g.value("volume", 0.0), 0.0) << name;
        EXPECT_LE(g.value("volume", 0.0), 1.0) << name;
        EXPECT_GT(g.value("pitch", 0.0), 0.0) << name;
        EXPECT_GE(g.value("voices", 0), 1) << name;
    }
    for (const char* wanted : {"pour beer", "drink_one", "ice drop", "object drop water", "click", "thejazzpiano",
                               "theelevatorbossanova"})
        EXPECT_EQ(names.count(wanted), 1u) << "no group " << wanted;
}

}  // namespace
