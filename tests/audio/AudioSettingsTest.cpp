// The settings panel's two toggles, read from a data file as a scene would carry them: start-up from
// the stored state (a stored off stops all audio, whichever toggle), switching in order, and what
// the switches do to the facade's gate and to the music.

#include <gtest/gtest.h>

#include "audio/NAudioManager.h"
#include "audio/NSettingAudio.h"
#include "audio/NSettingBtn.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneFile.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Preferences.h"
#include "tests/audio/AudioWorld.h"

using engine::Preferences;
using engine::SoundGroupPlayer;
using game::NAudioManager;
using game::NSettingAudio;
using game::NSettingBtn;

namespace {

const char* kPanel = R"({
  "name": "Settings", "id": "settings",
  "components": [{"type": "NSettingAudio", "fields": {
      "sound": {"ref": "sound"}, "music": {"ref": "music"}, "bg": {"ref": "bg"}, "panel": {"ref": "panel"}}}],
  "children": [
    {"name": "Backdrop", "id": "bg", "active": false},
    {"name": "Panel", "id": "panel", "active": false, "children": [
      {"name": "Sound", "id": "sound",
       "components": [{"type": "NSettingBtn", "fields": {"on": {"ref": "soundOn"}, "off": {"ref": "soundOff"}, "idBtn": "sound"}}],
       "children": [{"name": "On", "id": "soundOn", "active": false}, {"name": "Off", "id": "soundOff"}]},
      {"name": "Music", "id": "music",
       "components": [{"type": "NSettingBtn", "fields": {"on": {"ref": "musicOn"}, "off": {"ref": "musicOff"}, "idBtn": "music"}}],
       "children": [{"name": "On", "id": "musicOn", "active": false}, {"name": "Off", "id": "musicOff"}]}]}]
})";

class AudioSettings : public fizztest::AudioWorld {
  protected:
    void SetUp() override {
        AudioWorld::SetUp();
        StartAudio();
    }
    /// A copy of the panel, shown and started (its toggles have read their state).
    NSettingAudio* MakePanel() {
        engine::SceneFileResult r = engine::ReadTemplateDocument(kPanel, "settings.json");
        EXPECT_TRUE(r.ok) << (r.faults.empty() ? "" : r.faults.front());
        if (!r.ok) return nullptr;
        template_ = std::move(r.roots.front());
        auto* panel = engine::Instantiate(template_.get())->GetComponent<NSettingAudio>();
        panel->Show();  // a hidden panel's toggles wait for their first frame
        Frames(1);
        return panel;
    }
    /// Whether the toggle shows exactly its on object (true) or exactly its off object (false).
    static bool Shows(const NSettingBtn* b, bool on) {
        return b->on->activeSelf() == on && b->off->activeSelf() == !on;
    }
    std::unique_ptr<engine::SceneObject> template_;
};

TEST_F(AudioSettings, StartUpReadsTheStoredStateAndAStoredOffStopsAllAudio) {
    struct Case {
        const char* key;
        int32_t stored;  // -100: nothing stored
        bool on;
    };
    const Case cases[] = {{"isOnsound", -100, true}, {"isOnsound", 1, true},    {"isOnsound", 0, false},
                          {"isOnsound", 2, false},   {"isOnmusic", -100, true}, {"isOnmusic", 1, true},
                          {"isOnmusic", 0, false},   {"isOnmusic", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        Preferences::DeleteAll();
        if (c.stored != -100) Preferences::SetInt(c.key, c.stored);
        SoundGroupPlayer::Play("thejazzpiano");
        SoundGroupPlayer::Play("pour beer");
        NSettingAudio* panel = MakePanel();
        ASSERT_NE(panel, nullptr);
        NSettingBtn* changed = std::string(c.key) == "isOnsound" ? panel->sound.get() : panel->music.get();
        NSettingBtn* other = changed == panel->sound.get() ? panel->music.get() : panel->sound.get();
        EXPECT_EQ(changed->IsOn(), c.on);
        EXPECT_TRUE(Shows(changed, c.on));
        EXPECT_TRUE(other->IsOn());
        EXPECT_TRUE(Shows(other, true));
        EXPECT_EQ(SoundGroupPlayer::IsPlaying("thejazzpiano"), c.on);
        EXPECT_EQ(SoundGroupPlayer::IsPlaying("pour beer"), c.on);
        // Reading changes nothing stored.
        EXPECT_EQ(Preferences::HasKey(c.key), c.stored != -100);
        engine::Object::Destroy(panel->sceneObject());
        SoundGroupPlayer::StopAll();
        Frames(1);
    }
}

TEST_F(AudioSettings, SwitchingStoresTheStateAndTheMusicToggleMutesAndResumes) {
    NSettingAudio* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    NSettingBtn* sound = panel->sound.get();
    NSettingBtn* music = panel->music.get();
    ASSERT_TRUE(sound->IsOn());
    ASSERT_TRUE(music->IsOn());

    // Sound off: what plays goes on, every later request is refused.
    NAudioManager::PlaySound("pour beer");
    panel->SwitchSound();
    EXPECT_FALSE(sound->IsOn());
    EXPECT_TRUE(Shows(sound, false));
    EXPECT_EQ(Preferences::GetInt("isOnsound", -1), 0);
    EXPECT_TRUE(SoundGroupPlayer::IsPlaying("pour beer"));
    ClearSounds();
    EXPECT_FALSE(NAudioManager::PlaySound("ice drop").played);
    EXPECT_FALSE(NAudioManager::PlayMusic("thejazzpiano").played);
    EXPECT_TRUE(sounds().empty());

    // Music off stops everything, the sound that was playing too.
    panel->SwitchMusic();
    EXPECT_FALSE(music->IsOn());
    EXPECT_TRUE(Shows(music, false));
    EXPECT_EQ(Preferences::GetInt("isOnmusic", -1), 0);
    EXPECT_FALSE(SoundGroupPlayer::IsPlaying("pour beer"));
    EXPECT_TRUE(sounds().empty());

    // Music on plays the jazz piano although the sound switch is off.
    panel->SwitchMusic();
    EXPECT_TRUE(music->IsOn());
    EXPECT_TRUE(Shows(music, true));
    EXPECT_EQ(Preferences::GetInt("isOnmusic", -1), 1);
    EXPECT_EQ(SoundCount("thejazzpiano"), 1);
    EXPECT_TRUE(SoundGroupPlayer::IsPlaying("thejazzpiano"));

    // Sound on again makes no audio call of its own.
    panel->SwitchSound();
    EXPECT_EQ(Preferences::GetInt("isOnsound", -1), 1);
    EXPECT_EQ(sounds().size(), 1u);
    EXPECT_TRUE(SoundGroupPlayer::IsPlaying("thejazzpiano"));
    EXPECT_TRUE(NAudioManager::PlaySound("ice drop").played);
}

TEST_F(AudioSettings, ThePanelsOperationsAreBoundByName) {
    NSettingAudio* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    panel->bg->SetActive(false);
    panel->panel->SetActive(false);
    const engine::TypeInfo* type = engine::TypeRegistry::Of<NSettingAudio>();
    ASSERT_NE(type, nullptr);
    for (const char* op : {"Show", "SwitchSound", "SwitchMusic"}) {
        const engine::OperationInfo* info = type->FindOperation(op);
        ASSERT_NE(info, nullptr) << op;
        EXPECT_TRUE(info->invoke(*panel, engine::Value::None())) << op;
    }
    EXPECT_TRUE(panel->bg->activeSelf());
    EXPECT_TRUE(panel->panel->activeSelf());
    EXPECT_EQ(Preferences::GetInt("isOnsound", -1), 0);
    EXPECT_EQ(Preferences::GetInt("isOnmusic", -1), 0);

    // Without its toggles the panel's switches do nothing.
    panel->sound = nullptr;
    panel->music = nullptr;
    panel->SwitchSound();
    panel->SwitchMusic();
    EXPECT_EQ(Preferences::GetInt("isOnsound", -1), 0);
}

}  // namespace
