// The music engine's music: layered bars on the System time space, volume ramps, cross-faded
// rendered pieces, ambient zones and the stored music switch. Each case makes its own "Lark"
// template over short tone clips.

#include <gtest/gtest.h>

#include "audio/VLTrack.h"
#include "audio/VXLark.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/store/Preferences.h"
#include "framework/time/VXTime.h"
#include "tests/audio/AudioWorld.h"

using engine::AudioSource;
using engine::Preferences;
using VX::TimeSpaceType;
using VX::VLTrack;
using VX::VXLark;
using VX::VXTime;
using TrackType = VXLark::TrackType;
using SetType = VXLark::SetType;

namespace {

// One set of length 0 with clips on three of the six layers; pieces and ambient clips by name.
const char* kZeroLengthLark = R"({"name": "Lark", "components": [
  {"type": "VXLark", "fields": {"renderedClips": ["Piece1", "Piece2", "BG_Z3", "Cafe"]}},
  {"type": "VLSet", "fields": {"name": "Only", "type": 0, "setsToGoTo": [0], "lengthInSeconds": 0,
    "clips": [{"track": 0, "audioClip": "A0"}, {"track": 1, "audioClip": "A1"}, {"track": 5, "audioClip": "A5"}]}}]})";

// Set1 may go to Set5 (no such set) or Set2; Set2 only to Set7 (no such set). One-second bars.
const char* kMissingSuccessorLark = R"({"name": "Lark", "components": [
  {"type": "VXLark", "fields": {"renderedClips": []}},
  {"type": "VLSet", "fields": {"name": "One", "type": 0, "setsToGoTo": [4, 1], "lengthInSeconds": 1,
    "clips": [{"track": 0, "audioClip": "A0"}]}},
  {"type": "VLSet", "fields": {"name": "Two", "type": 1, "setsToGoTo": [6], "lengthInSeconds": 1,
    "clips": [{"track": 0, "audioClip": "B0"}]}}]})";

// Two sets of one-second bars on every layer, either may follow either.
const char* kShortBarsLark = R"({"name": "Lark", "components": [
  {"type": "VXLark", "fields": {"renderedClips": ["Piece1"]}},
  {"type": "VLSet", "fields": {"name": "One", "type": 0, "canGoToAllSets": true, "lengthInSeconds": 1,
    "clips": [{"track": 0, "audioClip": "A0"}, {"track": 1, "audioClip": "A1"}, {"track": 2, "audioClip": "A2"},
              {"track": 3, "audioClip": "A3"}, {"track": 4, "audioClip": "A4"}, {"track": 5, "audioClip": "A5"}]}},
  {"type": "VLSet", "fields": {"name": "Two", "type": 1, "canGoToAllSets": true, "lengthInSeconds": 1,
    "clips": [{"track": 0, "audioClip": "B0"}, {"track": 1, "audioClip": "B1"}, {"track": 2, "audioClip": "B2"},
              {"track": 3, "audioClip": "B3"}, {"track": 4, "audioClip": "B4"}, {"track": 5, "audioClip": "B5"}]}}]})";

const std::vector<std::string> kTones = {"A0", "A1", "A2", "A3", "A4",     "A5",     "B0",    "B1",
                                         "B2", "B3", "B4", "B5", "Piece1", "Piece2", "BG_Z3", "Cafe"};

class LarkMusic : public fizztest::AudioWorld {
  protected:
    VXLark* Make(const char* larkJson) {
        StartAudio();
        UseOwnLark(larkJson, kTones, 2.f);
        return VXLark::Singleton();
    }
    /// Plays of both sources of a track so far (each bar or new clip is one).
    static uint64_t Plays(VLTrack* t) {
        return t->AudioSource1()->playSerial() + t->AudioSource2()->playSerial();
    }
    static std::string ClipOf(AudioSource* s) { return s && s->clip() ? s->clip()->name() : "(none)"; }
};

TEST_F(LarkMusic, ASetOfLengthZeroPlaysBarsOfTheDefaultLengthOnTheSystemSpace) {
    VXLark* lark = Make(kZeroLengthLark);
    ASSERT_EQ(lark->Sets().size(), 1u);
    EXPECT_FLOAT_EQ(lark->Sets()[0]->lengthInSeconds, 25.6f);
    VLTrack* ruby = lark->TrackOf(TrackType::Ruby);
    ASSERT_NE(ruby, nullptr);
    ASSERT_EQ(Plays(ruby), 1u);  // the first bar, at creation
    EXPECT_EQ(ClipOf(ruby->CurrentAudioSource()), "A0");
    // A layer without a clip in the set plays nothing.
    EXPECT_EQ(Plays(lark->TrackOf(TrackType::Emerald)), 0u);

    // Frames at which bars begin.
    std::vector<int> barFrames;
    uint64_t seen = Plays(ruby);
    for (int frame = 1; frame <= 60 * 80 && barFrames.size() < 3; ++frame) {
        Frames(1);
        if (Plays(ruby) != seen) {
            seen = Plays(ruby);
            barFrames.push_back(frame);
        }
    }
    ASSERT_EQ(barFrames.size(), 3u);
    EXPECT_NEAR((barFrames[1] - barFrames[0]) / 60.0, 25.6, 2.5 / 60);
    EXPECT_NEAR((barFrames[2] - barFrames[1]) / 60.0, 25.6, 2.5 / 60);
    // Each bar alternates the sources and plays the layer's clip again, without looping.
    EXPECT_EQ(ClipOf(ruby->CurrentAudioSource()), "A0");
    EXPECT_FALSE(ruby->CurrentAudioSource()->loop());
    EXPECT_EQ(Plays(lark->TrackOf(TrackType::Obsidian)), 4u);

    // Bars follow the System space: a paused Game space does not hold them, a paused System does.
    VXTime::Pause(TimeSpaceType::Game);
    RunSeconds(26.f);
    EXPECT_EQ(Plays(ruby), seen + 1);
    seen = Plays(ruby);
    VXTime::Resume(TimeSpaceType::Game);
    VXTime::Pause(TimeSpaceType::System);
    RunSeconds(30.f);
    EXPECT_EQ(Plays(ruby), seen);
}

TEST_F(LarkMusic, AListedSetTypeWithoutASetIsPassedOverAndBarsGoOn) {
    VXLark* lark = Make(kMissingSuccessorLark);
    ASSERT_EQ(lark->Sets().size(), 2u);
    EXPECT_EQ(lark->SetOf(SetType::Set5), nullptr);
    // Whichever set it started from, the first bar already plays Two, which only lists a missing type.
    ASSERT_TRUE(lark->currentSet);
    EXPECT_EQ(lark->currentSet->type, SetType::Set2);
    VLTrack* ruby = lark->TrackOf(TrackType::Ruby);
    const uint64_t first = Plays(ruby);
    RunSeconds(5.5f);
    EXPECT_GE(Plays(ruby), first + 4);
    EXPECT_EQ(lark->currentSet->type, SetType::Set2);
    EXPECT_EQ(ClipOf(ruby->CurrentAudioSource()), "B0");
}

TEST_F(LarkMusic, LayersKeepOneLevelAcrossBarsMutedOrFadedOrFull) {
    VXLark* lark = Make(kShortBarsLark);
    const auto& tracks = lark->Tracks();
    ASSERT_EQ(tracks.size(), 6u);
    for (int t = 0; t < 6; ++t) EXPECT_EQ(tracks[static_cast<size_t>(t)]->type, static_cast<TrackType>(t));
    // The engine is made muted, and a new bar does not bring the layers back.
    const uint64_t before = Plays(tracks[0].get());
    RunSeconds(1.2f);
    ASSERT_GT(Plays(tracks[0].get()), before);
    for (const auto& t : tracks) {
        EXPECT_TRUE(t->CurrentAudioSource()->isPlaying());
        EXPECT_EQ(t->CurrentAudioSource()->volume(), 0.f);
    }

    // Resumed, the layers play at half volume, during the bar and in the next one alike.
    VXLark::Resume();
    RunSeconds(0.5f);
    for (const auto& t : tracks) EXPECT_NEAR(t->CurrentAudioSource()->volume(), 0.25f, 0.02f);
    RunSeconds(0.6f);
    for (const auto& t : tracks) {
        EXPECT_EQ(t->Volume(), 1.f);
        EXPECT_EQ(t->AudioSource1()->volume(), 0.5f);
        EXPECT_EQ(t->AudioSource2()->volume(), 0.5f);
    }
    const uint64_t resumed = Plays(tracks[0].get());
    RunSeconds(1.1f);
    ASSERT_GT(Plays(tracks[0].get()), resumed);
    for (const auto& t : tracks) EXPECT_EQ(t->CurrentAudioSource()->volume(), 0.5f);

    // Fading out over 5 s: a bar begun halfway starts where the fade is.
    VXLark::StopMusic();
    RunSeconds(2.5f);
    for (const auto& t : tracks) {
        EXPECT_NEAR(t->Volume(), 0.5f, 0.03f);
        EXPECT_NEAR(t->CurrentAudioSource()->volume(), 0.25f, 0.03f);
    }
    RunSeconds(2.6f);
    for (const auto& t : tracks) {
        EXPECT_EQ(t->Volume(), 0.f);
        EXPECT_EQ(t->CurrentAudioSource()->volume(), 0.f);
    }
    VXLark::StartMusic();
    RunSeconds(5.1f);
    for (const auto& t : tracks) EXPECT_EQ(t->Volume(), 1.f);
}

TEST_F(LarkMusic, RecalibratingReArmsTheBarTimerForWhatIsLeft) {
    VXLark* lark = Make(kShortBarsLark);
    Frames(1);
    lark->RecalibrateTimers();
    Frames(1);
    bool found = false;
    for (const auto& info : VXTime::TimeInfoList()) {
        if (info.methodName != "VXLark::ExecuteNextBar") continue;
        found = true;
        EXPECT_GT(info.timeGap, 0.f);
        EXPECT_LE(info.timeGap, 1.f);
    }
    EXPECT_TRUE(found);
    const uint64_t plays = Plays(lark->Tracks()[0].get());
    RunSeconds(1.1f);
    EXPECT_GT(Plays(lark->Tracks()[0].get()), plays);
}

TEST_F(LarkMusic, VolumeTargetsApplyAtOnceOrRampOverSystemTime) {
    StartAudio();
    engine::SceneObject* owner = engine::SceneObject::Create("Track");
    VLTrack track(TrackType::Topaz, owner);
    EXPECT_EQ(owner->GetComponents<AudioSource>().size(), 2u);
    int calls = 0;
    VX::VoidDelegate done(owner, [&calls] { ++calls; });

    // At once: no ramp, no callback.
    track.SetVolumeTarget(0.5f, 0.f, done);
    EXPECT_EQ(track.Volume(), 0.5f);
    EXPECT_EQ(track.AudioSource1()->volume(), 0.5f);
    EXPECT_EQ(track.AudioSource2()->volume(), 0.5f);
    RunSeconds(1.f);
    EXPECT_EQ(calls, 0);

    // Over 2 s of System time: halfway at 1 s, the target and one callback at 2 s.
    track.SetVolume(1.f);
    track.SetVolumeTarget(0.5f, 2.f, done);
    RunSeconds(1.f);
    EXPECT_NEAR(track.Volume(), 0.75f, 0.02f);
    EXPECT_EQ(calls, 0);
    RunSeconds(1.05f);
    EXPECT_EQ(track.Volume(), 0.5f);
    EXPECT_EQ(track.AudioSource2()->volume(), 0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(track.IsRamping());
    RunSeconds(2.f);
    EXPECT_EQ(calls, 1);

    // A paused System space holds the ramp; a paused Game space does not.
    track.SetVolumeTarget(0.f, 2.f, done);
    VXTime::Pause(TimeSpaceType::Game);
    VXTime::Pause(TimeSpaceType::System);
    RunSeconds(3.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(track.Volume(), 0.5f);
    VXTime::Resume(TimeSpaceType::System);
    RunSeconds(2.05f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(track.Volume(), 0.f);
    VXTime::Resume(TimeSpaceType::Game);

    // A change at once ends a running ramp and its callback.
    track.SetVolumeTarget(1.f, 2.f, done);
    RunSeconds(0.5f);
    track.SetVolumeTarget(0.8f, 0.f);
    RunSeconds(2.5f);
    EXPECT_EQ(track.Volume(), 0.8f);
    EXPECT_EQ(calls, 2);
}

TEST_F(LarkMusic, TrackVolumeAndPanStayInRangeAndSourcesAlternate) {
    StartAudio();
    UseOwnLark(kShortBarsLark, kTones, 2.f);
    engine::SceneObject* owner = engine::SceneObject::Create("Track");
    VLTrack track(TrackType::Ivory, owner);
    track.SetVolume(1.7f);
    EXPECT_EQ(track.Volume(), 1.f);
    track.SetVolume(-0.2f);
    EXPECT_EQ(track.Volume(), 0.f);
    track.SetPan(-3.f);
    EXPECT_EQ(track.Pan(), -1.f);
    EXPECT_EQ(track.AudioSource1()->panStereo(), -1.f);
    EXPECT_EQ(track.AudioSource2()->panStereo(), -1.f);
    track.SetPan(0.25f);
    EXPECT_EQ(track.Pan(), 0.25f);

    EXPECT_EQ(track.CurrentAudioSource(), track.AudioSource1());
    auto clip = engine::Resources::Load<engine::AudioClip>("A3");
    track.SetAndPlayClip(clip, true, 0.f);
    AudioSource* second = track.CurrentAudioSource();
    EXPECT_EQ(second, track.AudioSource2());  // the first switch takes the second source
    EXPECT_EQ(second->volume(), 0.5f);
    EXPECT_TRUE(second->loop());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(track.Volume(), 0.f);  // the track's own volume is not changed
    track.SetAndPlayClip(clip, false, 0.5f);
    EXPECT_EQ(track.CurrentAudioSource(), track.AudioSource1());
    EXPECT_TRUE(track.AudioSource1()->isScheduled());
    EXPECT_TRUE(second->isPlaying());  // the old bar rings on

    track.SetClip(nullptr, false);
    track.Play();  // without a clip nothing plays
    EXPECT_FALSE(track.CurrentAudioSource()->isPlaying());

    track.SetVolume(1.f);
    track.FadeOut(1.f);
    RunSeconds(1.05f);
    EXPECT_EQ(track.Volume(), 0.f);
    EXPECT_FALSE(track.AudioSource1()->isPlaying());
    EXPECT_FALSE(track.AudioSource2()->isPlaying());
    track.FadeIn(1.f, 0.25f);
    EXPECT_EQ(track.Volume(), 0.25f);
    RunSeconds(1.05f);
    EXPECT_EQ(track.Volume(), 1.f);
}

TEST_F(LarkMusic, PlayingTheSameRenderedPieceTwiceOnlyStopsTheLayers) {
    VXLark* lark = Make(kZeroLengthLark);
    EXPECT_TRUE(LogHas("Piece1"));
    VXLark::Resume();
    RunSeconds(1.1f);

    VXLark::PlayRenderedMusic("Piece1");
    VLTrack* playing = lark->RenderedTrack();
    EXPECT_EQ(playing, lark->RenderedTrack2());
    EXPECT_EQ(lark->currentRenderTrackId, "Piece1");
    AudioSource* source = playing->CurrentAudioSource();
    EXPECT_EQ(ClipOf(source), "Piece1");
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(playing->Volume(), 0.f);
    const uint64_t plays = Plays(playing);
    RunSeconds(1.5f);
    EXPECT_NEAR(playing->Volume(), 0.5f, 0.03f);                         // fading in over 3 s
    EXPECT_NEAR(lark->TrackOf(TrackType::Ruby)->Volume(), 0.7f, 0.03f);  // the layers fade out over 5 s

    VXLark::PlayRenderedMusic("Piece1");
    EXPECT_EQ(lark->RenderedTrack(), playing);
    EXPECT_EQ(Plays(playing), plays);
    EXPECT_EQ(Plays(lark->RenderedTrack1()), 0u);
    RunSeconds(2.5f);  // the layers' fade began again at the second call
    EXPECT_NEAR(lark->TrackOf(TrackType::Ruby)->Volume(), 0.35f, 0.04f);
    EXPECT_EQ(playing->Volume(), 1.f);

    // Another piece with fade-in 0 and fade-out 1: in at once on the other track, the old one out.
    VXLark::PlayRenderedMusic("Piece2", 1.f);
    VLTrack* next = lark->RenderedTrack();
    EXPECT_EQ(next, lark->RenderedTrack1());
    EXPECT_EQ(next->Volume(), 1.f);
    EXPECT_EQ(ClipOf(next->CurrentAudioSource()), "Piece2");
    RunSeconds(1.05f);
    EXPECT_EQ(playing->Volume(), 0.f);
    EXPECT_FALSE(playing->CurrentAudioSource()->isPlaying());

    // A piece that is not there: the log line, and it still becomes the current piece.
    VXLark::PlayRenderedMusic("Nope", 0.f, 0.f);
    EXPECT_EQ(LogCount("Error Track  is not found in the track list."), 1);
    EXPECT_EQ(lark->currentRenderTrackId, "Nope");
    EXPECT_EQ(lark->RenderedTrack(), lark->RenderedTrack2());
}

TEST_F(LarkMusic, MapMusicPicksOneMapPieceOnce) {
    VXLark* lark = Make(kZeroLengthLark);
    lark->PlayMapMusic();  // the map pieces are not in this template's clips
    const std::string picked = lark->currentRenderTrackId;
    EXPECT_TRUE(picked == "Overworld1" || picked == "Overworld2") << picked;
    EXPECT_EQ(LogCount("Error Track  is not found"), 1);
    lark->PlayMapMusic();
    EXPECT_EQ(lark->currentRenderTrackId, picked);
    EXPECT_EQ(LogCount("Error Track  is not found"), 1);
    lark->SwitchToCombat();
    EXPECT_EQ(lark->currentRenderTrackId, "");
}

TEST_F(LarkMusic, AnAmbientZonePlaysOnceUntilStopped) {
    VXLark* lark = Make(kZeroLengthLark);
    VLTrack* ambient = lark->BGAmbientTrack.get();
    lark->PlayBGMusic(3);
    lark->PlayBGMusic(3);
    EXPECT_EQ(LogCount("Play BG_Z3"), 1);
    EXPECT_EQ(Plays(ambient), 1u);
    EXPECT_EQ(lark->BgMusicId(), 3);
    AudioSource* s = ambient->CurrentAudioSource();
    EXPECT_EQ(ClipOf(s), "BG_Z3");
    EXPECT_TRUE(s->loop());
    EXPECT_TRUE(s->isPlaying());

    lark->StopBGMusic();
    EXPECT_EQ(lark->BgMusicId(), -1);
    EXPECT_FALSE(s->isPlaying());
    lark->PlayBGMusic(3);
    EXPECT_EQ(LogCount("Play BG_Z3"), 2);
    EXPECT_EQ(Plays(ambient), 2u);

    // A zone without a clip is remembered and plays nothing.
    lark->PlayBGMusic(4);
    EXPECT_EQ(lark->BgMusicId(), 4);
    EXPECT_EQ(LogCount("Play BG_Z4"), 0);
    EXPECT_EQ(Plays(ambient), 2u);

    lark->PlayBGMusic(std::string("Cafe"));
    EXPECT_EQ(LogCount("IsMusicEnabled True"), 1);
    EXPECT_EQ(LogCount("PlayBGMusicCafe"), 1);
    EXPECT_EQ(ClipOf(ambient->CurrentAudioSource()), "Cafe");
    lark->PlayBGMusic(std::string("Nothing"));
    EXPECT_EQ(LogCount("IsMusicEnabled True"), 2);
    EXPECT_EQ(LogCount("PlayBGMusicNothing"), 0);
}

TEST_F(LarkMusic, TheMusicSwitchIsStoredAndHoldsBackEveryPiece) {
    VXLark* lark = Make(kZeroLengthLark);
    VXLark::Resume();
    lark->PlayBGMusic(3);
    RunSeconds(1.1f);

    VXLark::DisableMusic();
    EXPECT_EQ(Preferences::GetInt("tMusic", -1), 0);
    EXPECT_FALSE(VXLark::IsMusicEnabled());
    for (const auto& t : lark->Tracks()) EXPECT_EQ(t->Volume(), 0.f);
    EXPECT_EQ(lark->RenderedTrack1()->Volume(), 0.f);
    EXPECT_EQ(lark->BgMusicId(), -1);
    EXPECT_FALSE(lark->BGAmbientTrack->CurrentAudioSource()->isPlaying());

    VXLark::PlayRenderedMusic("Piece1");
    EXPECT_EQ(lark->currentRenderTrackId, "");
    lark->PlayBGMusic(3);
    EXPECT_EQ(lark->BgMusicId(), -1);
    lark->PlayBGMusic(std::string("Cafe"));
    EXPECT_EQ(LogCount("IsMusicEnabled False"), 1);
    EXPECT_EQ(LogCount("PlayBGMusicCafe"), 0);
    lark->SwitchToCombat();
    RunSeconds(0.5f);
    EXPECT_FALSE(lark->TrackOf(TrackType::Obsidian)->IsRamping());

    VXLark::EnableMusic();
    EXPECT_EQ(Preferences::GetInt("tMusic", -1), 1);
    EXPECT_TRUE(VXLark::IsMusicEnabled());
    RunSeconds(5.1f);
    for (const auto& t : lark->Tracks()) EXPECT_EQ(t->Volume(), 1.f);
}

TEST_F(LarkMusic, CombatAndAmbienceMoveThePadAndThePercussion) {
    VXLark* lark = Make(kShortBarsLark);
    VXLark::Resume();
    lark->BGAmbientTrack->SetVolume(1.f);
    lark->currentRenderTrackId = "Piece1";
    RunSeconds(1.1f);
    lark->SwitchToCombat();
    EXPECT_EQ(lark->currentRenderTrackId, "");
    RunSeconds(3.05f);
    EXPECT_EQ(lark->RenderedTrack1()->Volume(), 0.f);
    EXPECT_EQ(lark->RenderedTrack2()->Volume(), 0.f);
    EXPECT_EQ(lark->BGAmbientTrack->Volume(), 0.f);
    RunSeconds(17.f);
    EXPECT_NEAR(lark->TrackOf(TrackType::Ruby)->Volume(), 0.3f, 1e-6f);
    EXPECT_EQ(lark->TrackOf(TrackType::Obsidian)->Volume(), 1.f);
    EXPECT_EQ(lark->TrackOf(TrackType::Topaz)->Volume(), 1.f);

    lark->SwitchToAmbience();
    RunSeconds(8.05f);
    EXPECT_EQ(lark->TrackOf(TrackType::Ruby)->Volume(), 1.f);
    EXPECT_EQ(lark->TrackOf(TrackType::Obsidian)->Volume(), 0.f);
}

TEST_F(LarkMusic, WithoutItsTemplateTheEngineAnswersSilently) {
    StartAudio();
    UseOwnLark("", {});
    engine::Resources::SetRoots({ownRoot_});  // no "Lark" anywhere
    VXLark* lark = VXLark::Singleton();
    ASSERT_NE(lark, nullptr);
    EXPECT_EQ(lark->sceneObject()->name(), "Lark");
    EXPECT_TRUE(lark->Sets().empty());
    EXPECT_FALSE(lark->currentSet);
    EXPECT_EQ(VXLark::PlaySoundEffect("NormalClick", false), nullptr);
    EXPECT_EQ(VXLark::PlaySoundGameClips("click", false, 1.f), nullptr);
    VXLark::PlayRenderedMusic("Overworld1");
    lark->PlayBGMusic(1);
    lark->ExecuteNextBar();
    lark->RecalibrateTimers();
    Frames(2);
    EXPECT_TRUE(LogHas("Error Track  is not found in the track list."));
}

}  // namespace
