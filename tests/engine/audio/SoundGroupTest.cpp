/*
 * Exercises named sound groups from parsing to playback. A group file under the resource root maps
 * each name to clips, volume, pitch, a voice count and a loop flag; Play picks a clip and a voice
 * and returns a result whose voice handle the tests then query. Voices are limited per group, so
 * several tests first fill them and then watch what the next request does. Playback runs in real
 * time, which is why waits go through RunFor and RunUntil, and why clip lengths are chosen against
 * those waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;
using fizztest::AudioTest;
using fizztest::RunFor;
using fizztest::RunUntil;

namespace {

// Groups over short generated WAVs in the test's own resource root, read from a real group file.
class SoundGroups : public AudioTest {
protected:
    // The base SetUp has to run first, because the files below go into the root it prepares.
    // Lengths matter: the 0.06 s blip ends quickly enough to wait for, while the 2 s and 3 s clips
    // keep their voices busy through the short waits in these tests.
    void SetUp() override {
        AudioTest::SetUp();
        const auto sounds = root_ / "sounds";
        fizztest::WriteToneWav(sounds / "blip.wav", 0.06f);
        fizztest::WriteToneWav(sounds / "long.wav", 3.f);
        fizztest::WriteToneWav(sounds / "click a.wav", 2.f, 1, 44100, 600);
        fizztest::WriteToneWav(sounds / "click b.wav", 2.f, 1, 44100, 900);
        fizztest::WriteBytes(sounds / "groups.json", R"({"groups": [
            {"name": "blip", "clips": ["blip"], "volume": 0.5, "pitch": 1.0, "voices": 1},
            {"name": "pour", "clips": ["long"], "volume": 1.0, "pitch": 1.25, "voices": 2},
            {"name": "click", "clips": ["click a", "click b"], "volume": 0.8, "voices": 1},
            {"name": "music", "clips": ["blip"], "voices": 1, "loop": true}
        ]})");
    }
};

TEST_F(SoundGroups, PlayGivesAVoiceWithTheGroupsSettings) {
    const SoundPlayResult r = SoundGroupPlayer::Play("pour", 0.5f);
    EXPECT_TRUE(r.played);
    EXPECT_FALSE(r.scheduled);
    ASSERT_TRUE(r.voice);
    AudioSource* source = r.voice.source();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(r.voice.isPlaying());
    EXPECT_EQ(source->clip()->name(), "long");
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);  // the group's 1.0 × the request's 0.5
    EXPECT_FLOAT_EQ(source->pitch(), 1.25f);  // the group's pitch when none is asked
    EXPECT_TRUE(SoundGroupPlayer::IsPlaying("pour"));

    // A requested pitch replaces the group's instead of scaling it: 0.75 is expected, not 1.25 ×
    // 0.75 = 0.9375.
    const SoundPlayResult pitched = SoundGroupPlayer::Play("pour", 1.f, 0.75f);
    EXPECT_FLOAT_EQ(pitched.voice.source()->pitch(), 0.75f);
    EXPECT_NE(pitched.voice.source(), source);  // the second voice
}

TEST_F(SoundGroups, AFinishedVoiceCountsAsNotPlaying) {
    const SoundPlayResult r = SoundGroupPlayer::Play("blip", 1.f);
    ASSERT_TRUE(r.voice.isPlaying());
    // The handle stays valid to query after its clip ends; the wait gives up after RunUntil's
    // default 5 s if the voice never stops.
    EXPECT_TRUE(RunUntil([&] { return !r.voice.isPlaying(); }));
    EXPECT_FALSE(SoundGroupPlayer::IsPlaying("blip"));
    // The caller that waits for its voice to end may now ask again, and gets a playing voice.
    EXPECT_TRUE(SoundGroupPlayer::Play("blip", 1.f).voice.isPlaying());
}

TEST_F(SoundGroups, StopOneGroupLeavesTheOthers) {
    const SoundPlayResult pour = SoundGroupPlayer::Play("pour", 1.f);
    const SoundPlayResult click = SoundGroupPlayer::Play("click", 1.f);
    SoundGroupPlayer::Stop("pour");
    EXPECT_FALSE(pour.voice.isPlaying());
    EXPECT_FALSE(SoundGroupPlayer::IsPlaying("pour"));
    EXPECT_TRUE(click.voice.isPlaying());
    SoundGroupPlayer::Stop("never played");  // harmless
}

TEST_F(SoundGroups, StopAllStopsEveryGroupAndWaitingStarts) {
    SoundGroupPlayer::Play("pour", 1.f);
    SoundGroupPlayer::Play("click", 1.f);
    // The first play holds one of pour's two voices, so this delayed one can wait on the other
    // without taking anything over.
    const SoundPlayResult later = SoundGroupPlayer::Play("pour", 1.f, {}, 0.1f);
    EXPECT_TRUE(later.scheduled);
    SoundGroupPlayer::StopAll();
    for (const char* g : {"pour", "click"}) EXPECT_FALSE(SoundGroupPlayer::IsPlaying(g)) << g;
    // Waiting 0.2 s goes past the 0.1 s delay, so a start that StopAll had failed to cancel would
    // show up here.
    RunFor(0.2);
    EXPECT_FALSE(later.voice.isPlaying());
}

TEST_F(SoundGroups, ADelayedPlayIsScheduledAndStartsWhenDue) {
    // The clock is read before the request, so the time measured below can't come out shorter than
    // the delay itself.
    const double asked = AudioSettings::dspTime();
    const SoundPlayResult r = SoundGroupPlayer::Play("pour", 1.f, {}, 0.12f);
    EXPECT_TRUE(r.played);
    EXPECT_TRUE(r.scheduled);
    // A voice waiting for its start already counts as playing; only isScheduled tells the two
    // states apart.
    EXPECT_TRUE(r.voice.isPlaying());
    ASSERT_TRUE(RunUntil([&] { return !r.voice.source()->isScheduled(); }));
    EXPECT_GE(AudioSettings::dspTime() - asked, 0.12);
    EXPECT_TRUE(r.voice.isPlaying());

    // The last argument is an absolute time on the dspTime clock, unlike the fourth, which is a
    // delay from now.
    const SoundPlayResult at = SoundGroupPlayer::Play("pour", 1.f, {}, 0.f, {}, AudioSettings::dspTime() + 0.5);
    EXPECT_TRUE(at.scheduled);
    EXPECT_TRUE(at.voice.source()->isScheduled());
}

TEST_F(SoundGroups, AVariationIsChosenByName) {
    for (const char* name : {"click b", "click a", "click b"}) {
        const SoundPlayResult r = SoundGroupPlayer::Play("click", 1.f, {}, 0.f, std::string(name));
        ASSERT_TRUE(r.voice);
        EXPECT_EQ(r.voice.source()->clip()->name(), name);
    }
    // Without a name, every variation comes up.
    std::set<std::string> heard;
    // The group has one voice and 2 s clips, so these plays keep taking over the same voice. If
    // picks are even and independent, 40 of them miss one of the two clips with a chance of about
    // 2 in 2^40.
    for (int i = 0; i < 40; ++i) heard.insert(SoundGroupPlayer::Play("click", 1.f).voice.source()->clip()->name());
    EXPECT_EQ(heard, (std::set<std::string>{"click a", "click b"}));
}

TEST_F(SoundGroups, AnotherGroupFilePlaysItsOwnClipsThroughTheVoicesAlreadyMade) {
    // These two plays occupy both of pour's voices with the old clip, so the play after the switch
    // has to reuse one of them and give it the new clip.
    ASSERT_EQ(SoundGroupPlayer::Play("pour", 1.f).voice.source()->clip()->name(), "long");
    EXPECT_EQ(SoundGroupPlayer::Play("pour", 1.f).voice.source()->clip()->name(), "long") << "asked again";
    fizztest::WriteBytes(root_ / "sounds" / "other.json", R"({"groups": [
        {"name": "pour", "clips": ["blip"], "voices": 2}
    ]})");
    SoundGroupPlayer::SetGroupsFile("sounds/other.json");
    EXPECT_EQ(SoundGroupPlayer::Play("pour", 1.f).voice.source()->clip()->name(), "blip");
}

TEST_F(SoundGroups, UnknownNamesPlayNothingAndLogOncePerName) {
    // Emptying the log first keeps lines from set-up out of the counts below.
    TakeLog();
    for (int i = 0; i < 3; ++i) {
        const SoundPlayResult r = SoundGroupPlayer::Play("no such group", 1.f);
        EXPECT_FALSE(r.played);
        EXPECT_FALSE(r.scheduled);
        EXPECT_FALSE(r.voice);
        EXPECT_FALSE(r.voice.isPlaying());
        // A known group with an unknown variation name is refused as well; it doesn't fall back to
        // another clip.
        EXPECT_FALSE(SoundGroupPlayer::Play("click", 1.f, {}, 0.f, std::string("click z")).played);
    }
    // A second missing group must still get its own line, which shows the once-only rule is kept
    // per name and not for the whole run.
    SoundGroupPlayer::Play("another missing group", 1.f);
    EXPECT_EQ(CountLogged("no such group"), 1);
    EXPECT_EQ(CountLogged("click z"), 1);
    EXPECT_EQ(CountLogged("another missing group"), 1);
}

TEST_F(SoundGroups, BusyVoicesAreTakenOverOldestFirstUnlessKept) {
    const SoundPlayResult first = SoundGroupPlayer::Play("pour", 1.f);
    const SoundPlayResult second = SoundGroupPlayer::Play("pour", 1.f);
    AudioSource* firstSource = first.voice.source();
    // Both voices busy: the third play takes the first's voice, which no longer reads as the first play.
    const SoundPlayResult third = SoundGroupPlayer::Play("pour", 1.f);
    EXPECT_EQ(third.voice.source(), firstSource);
    // A handle belongs to one play, not to the voice: once the voice is taken over, the old handle
    // gives null, so its holder can't stop or alter someone else's sound.
    EXPECT_EQ(first.voice.source(), nullptr);
    EXPECT_FALSE(first.voice.isPlaying());
    EXPECT_TRUE(second.voice.isPlaying());
    EXPECT_TRUE(third.voice.isPlaying());

    // With the last argument true, a request that finds both voices busy is refused and the sounds
    // already playing are left alone.
    const SoundPlayResult kept = SoundGroupPlayer::Play("pour", 1.f, {}, 0.f, {}, {}, false, true);
    EXPECT_FALSE(kept.played);
    EXPECT_TRUE(second.voice.isPlaying());

    const SoundPlayResult skipped = SoundGroupPlayer::Play("click", 1.f);
    EXPECT_TRUE(skipped.played);
    // The seventh argument also refuses the request while click is sounding, where a default play
    // would take over its single voice.
    EXPECT_FALSE(SoundGroupPlayer::Play("click", 1.f, {}, 0.f, {}, {}, true, false).played);
}

TEST_F(SoundGroups, LoopingGroupsKeepPlaying) {
    // This group shares its 0.06 s clip with the non-looping blip group, so the looping comes from
    // the group's setting and not from the clip.
    const SoundPlayResult r = SoundGroupPlayer::Play("music", 1.f);
    RunFor(0.25);  // four times the clip's length
    EXPECT_TRUE(r.voice.isPlaying());
}

TEST_F(SoundGroups, DestroyedVoicesAreMadeAgain) {
    const SoundPlayResult r = SoundGroupPlayer::Play("pour", 1.f);
    // The voices live in the scene under this object, so scene code can destroy them while handles
    // are still held. Such handles must read as not playing, and the next play must build new
    // voices.
    Object::Destroy(SceneObject::Find("Sound Groups"));
    RunFor(0.02);
    EXPECT_FALSE(r.voice.isPlaying());
    EXPECT_TRUE(SoundGroupPlayer::Play("pour", 1.f).voice.isPlaying());
}

TEST_F(SoundGroups, RequestsReachListenersAsMade) {
    std::vector<SoundRequest> heard;
    // The callback captures a local vector by reference, so it has to be removed before the test
    // returns. Requests are reported even when the group doesn't exist, as "missing" shows; the
    // click play after removal isn't recorded.
    const int id = SoundGroupPlayer::AddRequestListener([&](const SoundRequest& r) { heard.push_back(r); });
    SoundGroupPlayer::Play("pour", 0.5f, {}, 0.3f);
    SoundGroupPlayer::Play("missing", 1.f);
    SoundGroupPlayer::RemoveRequestListener(id);
    SoundGroupPlayer::Play("click", 1.f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].group, "pour");
    EXPECT_FLOAT_EQ(heard[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(heard[0].delaySeconds, 0.3f);
    EXPECT_EQ(heard[1].group, "missing");
}

// One bad entry doesn't reject the file. Of the seven entries two survive: "ok" keeps clips a and
// b, with volume 4 cut to 1 and voices 0 raised to 1, and the later entry of the same name is
// dropped instead of replacing it.
TEST(SoundGroupFile, BadEntriesAreSkippedAndNumbersClamped) {
    const auto groups = ParseSoundGroups(R"({"groups": [
        {"name": "ok", "clips": ["a", "", 3, "b"], "volume": 4, "pitch": -1, "voices": 0},
        {"name": "", "clips": ["a"]},
        {"name": "no clips", "clips": []},
        {"clips": ["a"]},
        "not an object",
        {"name": "ok", "clips": ["c"]},
        {"name": "defaults", "clips": ["d"]}
    ]})", "test");
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2u);
    const SoundGroup& ok = (*groups)[0];
    EXPECT_EQ(ok.clips, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ok.volume, 1.f);
    EXPECT_GT(ok.pitch, 0.f);
    EXPECT_EQ(ok.voices, 1);
    const SoundGroup& d = (*groups)[1];
    EXPECT_EQ(d.name, "defaults");
    EXPECT_EQ(d.volume, 1.f);
    EXPECT_EQ(d.pitch, 1.f);
    EXPECT_EQ(d.voices, 1);
    EXPECT_FALSE(d.loop);

    // Here the document as a whole is unusable, and the result is no value at all, not an empty
    // list.
    for (const char* text : {"", "[]", "{\"groups\": 3}", "{\"group\": []}", "{not json"}) {
        EXPECT_FALSE(ParseSoundGroups(text, "test")) << text;
    }
}

TEST_F(AudioTest, WithoutAGroupFileEveryGroupIsUnknown) {
    TakeLog();
    EXPECT_FALSE(SoundGroupPlayer::Play("pour beer", 1.f).played);
    EXPECT_FALSE(SoundGroupPlayer::HasGroup("pour beer"));
    // Play and HasGroup both look for the absent file, yet it is reported once.
    EXPECT_EQ(CountLogged("no group file"), 1);
}

// The game's own group file over the sounds the build synthesises: every group resolves to real,
// audible clips through the loader, and plays.
class GameSoundGroups : public AudioTest {
protected:
    // Skipping inside SetUp also skips the test body, so a build without generated sounds isn't
    // counted as a failure. Both roots are needed: one for the generated sounds, one for the
    // source tree's assets.
    void SetUp() override {
        AudioTest::SetUp();
        const std::filesystem::path generated = std::filesystem::path(FIZZ_TEST_BINARY_DIR) / "assets";
        if (!std::filesystem::exists(generated / "sounds" / "pour beer.wav")) {
            GTEST_SKIP() << "the build has not synthesised the sounds";
        }
        Resources::SetRoots({generated, std::filesystem::path(FIZZ_TEST_SOURCE_DIR) / "assets"});
    }
};

TEST_F(GameSoundGroups, EveryGroupLoadsAudibleClipsAndPlays) {
    const std::vector<std::string> names = SoundGroupPlayer::GroupNames();
    for (const char* needed : {"thejazzpiano", "theelevatorbossanova", "pour beer", "ice drop", "object drop water",
                               "drink_one"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    }
    TakeLog();
    for (const auto& name : names) {
        const SoundGroup* group = SoundGroupPlayer::Find(name);
        ASSERT_NE(group, nullptr);
        for (const auto& clipName : group->clips) {
            auto clip = Resources::Load<AudioClip>(clipName);
            ASSERT_TRUE(clip) << clipName;
            int peak = 0;
            for (int16_t v : clip->pcm()) peak = std::max(peak, std::abs(static_cast<int>(v)));
            // Samples are 16-bit, so a peak of 3000 is about 9% of full scale: well above rounding
            // noise, without demanding a loud clip.
            EXPECT_GT(peak, 3000) << clipName << " is silent";
            EXPECT_GT(clip->length(), 0.05f) << clipName;
        }
        const SoundPlayResult r = SoundGroupPlayer::Play(name, 1.f);
        EXPECT_TRUE(r.voice.isPlaying()) << name;
        EXPECT_EQ(r.voice.source()->loop(), group->loop) << name;
    }
    // Loading and playing every group must not log anything at Warning or above, so problems that
    // don't stop playback still fail the test.
    for (const auto& line : TakeLog()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

}  // namespace
