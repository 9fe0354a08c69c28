/*
 * Checks where a clip's samples come from and how long they are kept. Clips are loaded by name
 * from the sounds folder of a temporary root, or made in code, and then read back through pcm or
 * GetData. Whatever the source, the samples are 16-bit, and a file that is missing or unreadable
 * gives a silent clip and one log line, never a null pointer. Asking a file clip for its OpenAL
 * buffer is the step that lets its samples go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using fizztest::AudioTest;

namespace {

// The loudest sample as a share of full scale, 0 for silence or an empty clip. Samples are widened
// to int first, because -32768 has no positive counterpart in 16 bits.
float Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.pcm()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.f;
}

TEST_F(AudioTest, AWavLoadsByNameWithItsShape) {
    fizztest::WriteToneWav(root_ / "sounds" / "pour beer.wav", 0.5f, 2, 22050);
    auto clip = Resources::Load<AudioClip>("pour beer");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "pour beer");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Counts frames, not single values: 0.5 s at 22050 is 11025, though two channels hold twice as
    // many values.
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);
    // The test tone peaks at 16000 of 32767, about 0.49.
    EXPECT_GT(Peak(*clip), 0.4f);
    // Cached: the same clip for the same name.
    EXPECT_EQ(Resources::Load<AudioClip>("pour beer"), clip);
}

TEST_F(AudioTest, AFileClipLetsItsSamplesGoOnceOpenAlHoldsThemAndReadsTheFileAgain) {
    const auto file = root_ / "sounds" / "tone.wav";
    fizztest::WriteToneWav(file, 0.25f, 1, 8000);
    auto clip = Resources::Load<AudioClip>("tone");
    ASSERT_TRUE(clip);
    // A copy, since the clip drops its own samples once the buffer exists. 0.25 s at 8000 in mono
    // is 2000 values.
    const std::vector<int16_t> original = clip->pcm();
    ASSERT_EQ(original.size(), 2000u);
    ASSERT_NE(clip->alBuffer(), 0u);
    EXPECT_EQ(clip->pcm(), original) << "read again from the file";

    // Data set in code is the clip's own: kept in memory through a new buffer, whatever the file does.
    const std::vector<float> quiet(4, 0.25f);
    // Only the first four frames are replaced. The rest still come from the file, so the whole
    // clip has to stay in memory now: reading the file again would lose the change.
    ASSERT_TRUE(clip->SetData(quiet, 0));
    ASSERT_NE(clip->alBuffer(), 0u);
    std::filesystem::remove(file);
    std::vector<float> back(4);
    ASSERT_TRUE(clip->GetData(back, 0));
    EXPECT_NEAR(back[0], 0.25f, 1e-4f);
    // Sample 100 lies outside the four that were set and must survive the file's removal.
    EXPECT_EQ(clip->pcm()[100], original[100]);

    // A file clip whose file goes after it was let go: silence of the same length, one log line.
    fizztest::WriteToneWav(root_ / "sounds" / "gone.wav", 0.25f, 1, 8000);
    auto gone = Resources::Load<AudioClip>("gone");
    // The buffer must be made before the file is removed, or there would be no samples to let go.
    // Emptying the log afterwards leaves only lines from the later reads to be counted.
    ASSERT_NE(gone->alBuffer(), 0u);
    std::filesystem::remove(root_ / "sounds" / "gone.wav");
    TakeLog();
    ASSERT_EQ(gone->pcm().size(), 2000u) << "its length kept";
    EXPECT_TRUE(std::all_of(gone->pcm().begin(), gone->pcm().end(), [](int16_t v) { return v == 0; }));
    // pcm was called three times by now, yet the failure is logged once.
    EXPECT_EQ(CountLogged("gone.wav"), 1);
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BadWav {
    const char* label;
    std::string bytes;
};
// GoogleTest finds this by its argument type and prints the label instead of the raw bytes.
void PrintTo(const BadWav& c, std::ostream* os) {
    *os << c.label;
}

class NotAWav : public AudioTest, public ::testing::WithParamInterface<BadWav> {};

TEST_P(NotAWav, GivesASilentClipOfTheNameAndOneLogLine) {
    fizztest::WriteBytes(root_ / "sounds" / "broken.wav", GetParam().bytes);
    TakeLog();
    auto clip = Resources::Load<AudioClip>("broken");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "broken");
    EXPECT_GT(clip->samples(), 0);
    EXPECT_EQ(Peak(*clip), 0.f);
    const auto lines = TakeLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("broken.wav"), std::string::npos);
    // It still plays (silence), without trouble.
    auto* source = SceneObject::Create("S")->AddComponent<AudioSource>();
    source->setClip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

// The byte strings with zeros inside are built with an explicit length, because a plain literal
// would stop at the first zero. The truncated header has 4 + 4 + 8 = 16 bytes and ends right after
// the "fmt " tag.
INSTANTIATE_TEST_SUITE_P(
    Files, NotAWav,
    ::testing::Values(BadWav{"Empty", ""}, BadWav{"Text", "this is not a sound at all\n"},
                      BadWav{"TruncatedHeader", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
                      BadWav{"PngBytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, AMissingClipIsSilentAndLoggedOnce) {
    auto clip = Resources::Load<AudioClip>("nowhere");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "nowhere");
    EXPECT_EQ(Peak(*clip), 0.f);
    Resources::Load<AudioClip>("nowhere");
    EXPECT_EQ(CountLogged("nowhere"), 1);
}

// Encodings other than 16-bit PCM, made by sox, arrive as 16-bit mono or stereo.
struct Encoding {
    const char* label;
    const char* soxArgs;
    // Channels expected after loading, which can be fewer than in the file: six come out as two.
    int channels;
};
void PrintTo(const Encoding& c, std::ostream* os) {
    *os << c.label;
}

class WavEncodings : public AudioTest, public ::testing::WithParamInterface<Encoding> {};

TEST_P(WavEncodings, ConvertToSixteenBits) {
    // sox is an outside program, so its absence skips the test and does not fail it.
    if (!fizztest::HaveProgram("sox")) GTEST_SKIP() << "sox is not installed";
    const auto file = root_ / "sounds" / "tone.wav";
    const std::string command = std::string("sox -n -r 32000 ") + GetParam().soxArgs + " '" + file.string() +
                                "' synth 0.25 sine 300 gain -3";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto clip = Resources::Load<AudioClip>("tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), GetParam().channels);
    EXPECT_EQ(clip->frequency(), 32000);
    EXPECT_EQ(clip->samples(), 8000);
    // The gain of -3 dB puts the peak near 0.71 of full scale, and the limits leave room for
    // conversion. A wrong sample width or sign would most likely land outside them.
    EXPECT_GT(Peak(*clip), 0.5f);
    EXPECT_LT(Peak(*clip), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Sox, WavEncodings,
                         ::testing::Values(Encoding{"Unsigned8", "-c 1 -b 8 -e unsigned-integer", 1},
                                           Encoding{"Signed24Stereo", "-c 2 -b 24 -e signed-integer", 2},
                                           Encoding{"Float32", "-c 1 -b 32 -e floating-point", 1},
                                           Encoding{"SixChannelsMixedToStereo", "-c 6 -b 16", 2}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, GeneratedClipsHoldTheirData) {
    auto clip = AudioClip::Create("made", 100, 2, 8000);
    EXPECT_EQ(clip->pcm().size(), 200u);
    EXPECT_NEAR(clip->length(), 100.f / 8000.f, 1e-7f);
    const std::vector<float> data = {0.5f, -0.5f, 2.f, std::nanf("")};
    // Offsets count frames. Four values in stereo are two frames, so offset 98 fills frames 98 and
    // 99, the last of the 100. Offset 101 is past the end and is refused.
    EXPECT_TRUE(clip->SetData(data, 98));
    EXPECT_FALSE(clip->SetData(data, 101));
    std::vector<float> back(4);
    ASSERT_TRUE(clip->GetData(back, 98));
    // One 16-bit step is about 0.00003, so the tolerance of 0.0001 allows for rounding and little
    // else.
    EXPECT_NEAR(back[0], 0.5f, 1e-4f);
    EXPECT_NEAR(back[1], -0.5f, 1e-4f);
    EXPECT_NEAR(back[2], 1.f, 1e-4f);  // clamped
    EXPECT_EQ(back[3], 0.f);           // NaN is silence
}

}  // namespace
