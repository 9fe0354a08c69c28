/*
 * Keeps a toggle's member state, its two scene objects and its stored integer in step. Start loads
 * the state from the store; Switch flips it, shows it and writes it back.
 */
#include "audio/NSettingBtn.h"

#include "audio/NAudioManager.h"
#include "audio/PreferencesExtension.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/store/Preferences.h"

namespace game {

void NSettingBtn::Start() {
    const int32_t stored = engine::Preferences::GetInt(Key(), 1);
    // A stored 2 counts as off here.
    isOn = stored == 1;
    if (stored != 1) NAudioManager::StopAll();
    Show();
}

void NSettingBtn::Switch() {
    if (idBtn == kMusicId) {
        // isOn still holds the old state, so true means the music is being turned off; the flip
        // must stay below this block.
        if (isOn)
            NAudioManager::MuteMusic();
        else
            NAudioManager::ResumeMusic();
    }
    isOn = !isOn;
    Show();
    PreferencesExtension::SetBool(Key(), isOn);
}

void NSettingBtn::Show() {
    if (engine::SceneObject* o = on.get()) o->SetActive(isOn);
    if (engine::SceneObject* o = off.get()) o->SetActive(!isOn);
}

void NSettingBtn::Reflect(engine::TypeBuilder<NSettingBtn>& t) {
    t.Field("on", &NSettingBtn::on)
        .Field("off", &NSettingBtn::off)
        .Field("idBtn", &NSettingBtn::idBtn)
        .Operation("Switch", &NSettingBtn::Switch);
}

}  // namespace game
