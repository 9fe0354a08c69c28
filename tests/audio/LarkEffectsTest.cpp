// The music engine as the game meets it: made from the authored "Lark" template, it plays the
// button click "NormalClick" once per frame in rotation over its clips, game clips by name on 35
// voices in turn, and answers every request even when it cannot sound.

#include <gtest/gtest.h>

#include <set>

#include "audio/NPlayClick.h"
#include "audio/NPlaySound.h"
#include "audio/VXLark.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "framework/time/VXTime.h"
#include "tests/audio/AudioWorld.h"

using engine::AudioSource;
using engine::Preferences;
using VX::VLSoundData;
using VX::VXLark;

namespace {

// Fixture for the cases that use the game's own "Lark" template. When the sounds were not
// synthesised, GTEST_SKIP returns from SetUp at once, so StartAudio is not reached and the test
// body does not run.
class LarkEffects : public fizztest::AudioWorld {
  protected:
    void SetUp() override {
        AudioWorld::SetUp();
        if (!HaveSynthesisedSounds()) GTEST_SKIP() << "the build has not synthesised the sounds";
        StartAudio();
    }
    // Gives "(none)" for a null voice or a voice without a clip, so a failed play shows up as a
    // readable mismatch instead of a null dereference.
    static std::string ClipOf(const AudioSource* s) { return s && s->clip() ? s->clip()->name() : "(none)"; }
};

TEST_F(LarkEffects, TheAuthoredTemplateMakesAMutedEngineWithLayeredSetsAndItsEffects) {
    // The first call makes the engine and the second must return the same one, on an active object
    // that belongs to the persistent scene.
    VXLark* lark = VXLark::Singleton();
    ASSERT_NE(lark, nullptr);
    EXPECT_EQ(VXLark::Singleton(), lark);
    EXPECT_EQ(lark->sceneObject()->name(), "Lark");
    EXPECT_TRUE(lark->sceneObject()->activeSelf());
    EXPECT_TRUE(lark->sceneObject()->scene()->isPersistent());
    EXPECT_TRUE(VXLark::IsMusicEnabled());
    EXPECT_TRUE(VXLark::IsSoundEnabled());

    // Two sets of six layers that fit one another, one bar each of the synthesised 19.2 s.
    ASSERT_EQ(lark->Sets().size(), 2u);
    // Each layer needs a clip as long as its set, or a bar would end early or run into the next
    // one. The small tolerance on the clip allows for a length that is a whole number of samples.
    for (const auto& set : lark->Sets()) {
        SCOPED_TRACE(set->name);
        EXPECT_FLOAT_EQ(set->lengthInSeconds, 19.2f);
        EXPECT_TRUE(set->canGoToAllSets);
        for (int t = 0; t < VX::kLarkTrackTypeCount; ++t) {
            const auto* clip = set->RandomClipForTrack(static_cast<VXLark::TrackType>(t));
            ASSERT_NE(clip, nullptr);
            ASSERT_TRUE(clip->audioClip);
            EXPECT_NEAR(clip->audioClip->length(), 19.2f, 0.01f);
        }
    }
    EXPECT_TRUE(lark->currentSet);
    // The first bar plays on every layer, silently: the engine starts muted.
    ASSERT_EQ(lark->Tracks().size(), 6u);
    // Muted means playing at volume 0, not stopped, so the layers can be raised later without
    // being restarted. They do not loop, because the ExecuteNextBar timer starts the next bar.
    for (const auto& track : lark->Tracks()) {
        EXPECT_EQ(track->Volume(), 0.f);
        AudioSource* s = track->CurrentAudioSource();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->volume(), 0.f);
        EXPECT_FALSE(s->loop());
    }
    EXPECT_EQ(lark->RenderedTrack1()->Volume(), 0.f);
    EXPECT_EQ(lark->RenderedTrack2()->Volume(), 0.f);
    Frames(1);  // registrations join the timer lists at the end of a pass
    // The flag makes the test fail when no such timer exists; without it the loop would pass by
    // finding nothing to check.
    bool barTimer = false;
    for (const auto& info : VX::VXTime::TimeInfoList()) {
        if (std::string(info.methodName) != "VXLark::ExecuteNextBar") continue;
        barTimer = true;
        EXPECT_FLOAT_EQ(info.timeGap, 19.2f);
    }
    EXPECT_TRUE(barTimer);

    // The rendered pieces and ambient zones, each named in the log as it is indexed.
    for (const char* name : {"Overworld1", "Overworld2", "BG_Z1", "BG_Z2"}) {
        EXPECT_EQ(lark->ClipDictionary().count(name), 1u) << name;
        EXPECT_TRUE(LogHas(name)) << name;
    }

    // The effect library: "NormalClick" with three clips, the game clip "click", 35 voices.
    VLSoundData* data = lark->SoundEffectData();
    ASSERT_NE(data, nullptr);
    VLSoundData::VLSoundEffectClip* click = data->FindEffect("NormalClick");
    ASSERT_NE(click, nullptr);
    EXPECT_GE(click->audioClip.size(), 2u);
    bool hasGameClick = false;
    for (const auto& c : data->GameClips) hasGameClick |= c && c->name() == "click";
    EXPECT_TRUE(hasGameClick);
    ASSERT_EQ(data->AudioSources().size(), 35u);
    // A voice's name carries its index in the list. The rotation cases below rely on that order,
    // and they count log lines by these names.
    for (int i = 0; i < 35; ++i) {
        const AudioSource* v = data->AudioSources()[static_cast<size_t>(i)].get();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->sceneObject()->name(), "Sound Effect Source " + std::to_string(i));
        EXPECT_EQ(v->sceneObject()->parent(), lark->sceneObject());
        EXPECT_EQ(v->dopplerLevel(), 0.f);
        EXPECT_EQ(v->maxDistance(), 800.f);
        EXPECT_EQ(v->spatialBlend(), 0.5f);
        EXPECT_EQ(v->rolloffMode(), engine::AudioRolloffMode::Linear);
    }
}

// The check covers every scene file, but only faults that mention "Lark" fail this case.
TEST_F(LarkEffects, TheTemplatePassesTheSceneCheck) {
    for (const std::string& fault : engine::CheckAllSceneFiles()) {
        EXPECT_EQ(fault.find("Lark"), std::string::npos) << fault;
    }
    EXPECT_TRUE(engine::Resources::HasTemplate("Lark"));
}

TEST_F(LarkEffects, TheAutomationReachesTheEnginesOperationsByName) {
    // Makes the engine before the script runs, since the script addresses its object by the path
    // /Lark.
    VXLark::Singleton();
    // The music switch has to be on again before PlayBGMusic, because a disabled engine holds back
    // ambient zones and "Play BG_Z1" would not be logged.
    const std::string out = Script(
        "call /Lark VXLark DisableMusic\npref tMusic\ncall /Lark VXLark EnableMusic\npref tMusic\n"
        "call /Lark VXLark PlayBGMusic 1\ncall /Lark VXLark PlaySoundGameClips click\n");
    EXPECT_EQ(out, "0\n1\n");  // the two stored switch values
    // The default of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(Preferences::GetInt("tMusic", -1), 1);
    EXPECT_TRUE(LogHas("Play BG_Z1"));
    EXPECT_EQ(ClipOf(VXLark::currentGameSource.get()), "click");
}

// Within one frame only the first "NormalClick" sounds. The refused second press uses up neither a
// clip nor a voice: frame 1 plays "NormalClick2" on voice 1, and frame 3 is back at the first clip
// on voice 3.
TEST_F(LarkEffects, NormalClickSoundsOncePerFrameAndRotatesItsClips) {
    auto* camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // An odd position, so that a voice left at the origin cannot pass the position check below.
    camera->transform()->setPosition({3.f, 4.f, -10.f});
    const std::string rotation[] = {"NormalClick", "NormalClick2", "NormalClick3", "NormalClick"};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        // Two buttons pressed in the same frame.
        AudioSource* first = VXLark::PlaySoundEffect("NormalClick", false);
        AudioSource* second = VXLark::PlaySoundEffect("NormalClick", false);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(ClipOf(first), rotation[frame]);
        EXPECT_EQ(first,
                  VXLark::Singleton()->SoundEffectData()->AudioSources()[static_cast<size_t>(frame)].get());
        EXPECT_TRUE(first->isPlaying());
        EXPECT_EQ(first->volume(), 1.f);
        EXPECT_EQ(first->pitch(), 1.f);
        EXPECT_EQ(first->transform()->position(), engine::Vector3(3.f, 4.f, -10.f));
        // The next press is accepted only in a new frame.
        Frames(1);
    }
    // With random pitch the voice lands in [0.75, 1.25].
    for (int i = 0; i < 20; ++i) {
        AudioSource* s = VXLark::PlaySoundClips("NormalClick", true);
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->pitch(), 0.75f);
        EXPECT_LE(s->pitch(), 1.25f);
        Frames(1);
    }
}

TEST_F(LarkEffects, TheThirtySixthVoiceIsVoiceZeroAgain) {
    std::vector<AudioSource*> voices;
    // All 36 requests fall in one frame: game clips do not have the once-per-frame limit of
    // "NormalClick".
    for (int i = 0; i < 36; ++i) voices.push_back(VXLark::PlaySoundGameClips("click", false, 0.5f));
    // The end of the range is exclusive, so this takes indices 0 to 34, which must be 35 different
    // voices. Index 35 is the thirty-sixth request and wraps to the first voice.
    EXPECT_EQ(std::set<AudioSource*>(voices.begin(), voices.begin() + 35).size(), 35u);
    EXPECT_EQ(voices[35], voices[0]);
    EXPECT_EQ(VXLark::currentGameSource.get(), voices[35]);
    EXPECT_EQ(ClipOf(voices[35]), "click");
    EXPECT_EQ(voices[35]->volume(), 0.5f);
    // Voice 0 was taken twice and voice 34 once. Neither name is the beginning of another voice's
    // name, as "Sound Effect Source 1" would be of 10 to 19.
    EXPECT_EQ(LogCount("Sound Effect Source 0"), 2);
    EXPECT_EQ(LogCount("Sound Effect Source 34"), 1);
    // Named effects and game clips share the one round of voices.
    AudioSource* effect = VXLark::PlaySoundEffect("NormalClick", false);
    EXPECT_EQ(effect, voices[1]);
    // The placed form leaves the kept game voice alone.
    AudioSource* placed = VXLark::PlaySoundGameClips("click", engine::Vector3(100.f, -20.f, 7.f), false);
    // The placed form keeps x and y but puts the voice at z 0, whatever z was passed: here 7
    // becomes 0.
    EXPECT_EQ(placed->transform()->position(), engine::Vector3(100.f, -20.f, 0.f));
    EXPECT_EQ(VXLark::currentGameSource.get(), voices[35]);
}

TEST_F(LarkEffects, UnknownNamesStillAnswerAndAPressAlwaysProceeds) {
    // Three requests over two frames all return null, yet the name is logged once, so a missing
    // effect does not fill the log.
    EXPECT_EQ(VXLark::PlaySoundEffect("NoSuchEffect", false), nullptr);
    EXPECT_EQ(VXLark::PlaySoundEffect("NoSuchEffect", false), nullptr);
    Frames(1);
    EXPECT_EQ(VXLark::PlaySoundEffect("NoSuchEffect", false), nullptr);
    EXPECT_EQ(LogCount("NoSuchEffect"), 1);
    // An unknown game clip plays one second of silence.
    AudioSource* silent = VXLark::PlaySoundGameClips("no such clip", false, 1.f);
    ASSERT_NE(silent, nullptr);
    ASSERT_TRUE(silent->clip());
    EXPECT_EQ(silent->clip()->name(), "noClip");
    // 44100 samples at 44100 Hz make the one second of silence.
    EXPECT_EQ(silent->clip()->samples(), 44100);
    EXPECT_EQ(silent->clip()->channels(), 1);
    EXPECT_EQ(silent->clip()->frequency(), 44100);
}

TEST_F(LarkEffects, MuteSilencesTheGameVoiceUntilItIsTakenForANewSound) {
    AudioSource* voice = VXLark::PlaySoundGameClips("pour beer", false, 1.f);
    ASSERT_NE(voice, nullptr);
    // Takes no voice argument and acts on the current game voice, so it has to follow the play it
    // is meant for.
    VXLark::SetLoopCurrentLoop();
    EXPECT_TRUE(voice->loop());
    VXLark::Mute();
    EXPECT_TRUE(LogHas("currentGameSource Stop"));
    EXPECT_TRUE(voice->mute());
    EXPECT_FALSE(voice->isPlaying());
    // Round the 35 voices back to it: a new sound on it is heard and does not loop.
    AudioSource* again = nullptr;
    // The voice is number 0, so these 35 plays take 1 to 34 and then 0 again. Reuse must clear the
    // mute and loop flags left from the earlier sound.
    for (int i = 0; i < 35; ++i) again = VXLark::PlaySoundGameClips("click", false, 1.f);
    ASSERT_EQ(again, voice);
    EXPECT_FALSE(again->mute());
    EXPECT_FALSE(again->loop());
}

TEST_F(LarkEffects, FadedVoicesLoseOneVolumePerSecondAndKeepPlaying) {
    AudioSource* voice = VXLark::PlaySoundGameClips("pour beer", false, 1.f);
    ASSERT_NE(voice, nullptr);
    VXLark::FadeAudioOut(voice);
    // At one volume unit per second, half a second leaves 0.5. The tolerance of 0.03 is a little
    // under two frames of fading.
    RunSeconds(0.5f);
    EXPECT_NEAR(voice->volume(), 0.5f, 0.03f);
    RunSeconds(0.6f);
    // After 1.1 s the volume is exactly 0, not -0.1. The voice has left the fade list but has not
    // been stopped.
    EXPECT_EQ(voice->volume(), 0.f);
    EXPECT_TRUE(VXLark::Singleton()->FadeOutList().empty());
    EXPECT_TRUE(voice->isPlaying());
}

TEST_F(LarkEffects, TheSoundSwitchIsStoredAndSilencesEveryEffect) {
    VXLark::DisableSoundEffects();
    EXPECT_EQ(Preferences::GetInt("tSound", -1), 0);
    EXPECT_FALSE(VXLark::IsSoundEnabled());
    EXPECT_EQ(VXLark::PlaySoundEffect("NormalClick", false), nullptr);
    EXPECT_EQ(VXLark::PlaySoundGameClips("click", false, 1.f), nullptr);
    EXPECT_EQ(VXLark::PlaySoundGameClips("click", engine::Vector3(0.f), false), nullptr);
    // Plays return null while sound is off, so the fade request needs a source made here. It must
    // be ignored as well.
    AudioSource* outside = engine::SceneObject::Create("Other")->AddComponent<AudioSource>();
    VXLark::FadeAudioOut(outside);
    EXPECT_TRUE(VXLark::Singleton()->FadeOutList().empty());
    VXLark::EnableSoundEffects();
    EXPECT_EQ(Preferences::GetInt("tSound", -1), 1);
    EXPECT_NE(VXLark::PlaySoundEffect("NormalClick", false), nullptr);
}

TEST_F(LarkEffects, TheSwitchesAreReadFromThePreferencesWhenTheEngineIsMade) {
    // A key that is not stored counts as on. Of the stored values only 1 means on, so 2 gives off
    // just as 0 does.
    struct Case {
        int32_t music, sound;  // -100: not stored
        bool musicOn, soundOn;
    };
    const Case cases[] = {{-100, -100, true, true},
                          {1, 1, true, true},
                          {0, 1, false, true},
                          {1, 0, true, false},
                          {2, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + " " + std::to_string(c.sound));
        // Clears what the previous case stored; otherwise a -100 case could read an old value.
        Preferences::DeleteAll();
        if (c.music != -100) Preferences::SetInt("tMusic", c.music);
        if (c.sound != -100) Preferences::SetInt("tSound", c.sound);
        // Destruction completes with the next frame. Existing() returns the engine without making
        // one, so the null check proves that the values below cannot come from the old engine.
        if (VXLark* old = VXLark::Existing()) engine::Object::Destroy(old->sceneObject());
        Frames(1);
        ASSERT_EQ(VXLark::Existing(), nullptr);
        EXPECT_EQ(VXLark::IsMusicEnabled(), c.musicOn);
        EXPECT_EQ(VXLark::IsSoundEnabled(), c.soundOn);
        // The sound switch must govern real plays too, not just the answer of IsSoundEnabled.
        EXPECT_EQ(VXLark::PlaySoundEffect("NormalClick", false) != nullptr, c.soundOn);
    }
}

TEST_F(LarkEffects, ClickComponentsPlayTheirGameClips) {
    engine::SceneObject* buttonObject = engine::SceneObject::Create("Button");
    auto* button = buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<game::NPlayClick>();
    auto* named = engine::SceneObject::Create("Named")->AddComponent<game::NPlaySound>();
    named->soundName = "ice drop";
    Frames(1);  // NPlayClick listens from its first frame on

    button->Click();
    AudioSource* clicked = VXLark::currentGameSource.get();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(ClipOf(clicked), "click");
    EXPECT_TRUE(clicked->isPlaying());

    named->PlaySound();
    EXPECT_EQ(ClipOf(VXLark::currentGameSource.get()), "ice drop");
    // Each play takes the next voice, so the second sound does not cut off the click.
    EXPECT_NE(VXLark::currentGameSource.get(), clicked);

    // A removed click player leaves the button working and silent.
    engine::Object::Destroy(buttonObject->GetComponent<game::NPlayClick>());
    Frames(1);
    // Cleared first, since the voice of "ice drop" would otherwise still be here. If it stays null
    // after the click, nothing was played.
    VXLark::currentGameSource = nullptr;
    button->Click();
    EXPECT_EQ(VXLark::currentGameSource.get(), nullptr);
}

}  // namespace
