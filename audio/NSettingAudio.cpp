/*
 * Opens the settings panel and forwards its button presses to the two toggles. It keeps no on/off
 * state of its own: each NSettingBtn holds, shows and stores its own.
 */
#include "audio/NSettingAudio.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void NSettingAudio::Show() {
    // Each reference is checked separately, so a scene without a backdrop still opens its panel.
    if (engine::SceneObject* o = bg.get()) o->SetActive(true);
    if (engine::SceneObject* o = panel.get()) o->SetActive(true);
}

void NSettingAudio::SwitchSound() {
    if (NSettingBtn* b = sound.get()) b->Switch();
}

void NSettingAudio::SwitchMusic() {
    if (NSettingBtn* b = music.get()) b->Switch();
}

void NSettingAudio::Reflect(engine::TypeBuilder<NSettingAudio>& t) {
    t.Field("sound", &NSettingAudio::sound)
        .Field("music", &NSettingAudio::music)
        .Field("bg", &NSettingAudio::bg)
        .Field("panel", &NSettingAudio::panel)
        .Operation("Show", &NSettingAudio::Show)
        .Operation("SwitchSound", &NSettingAudio::SwitchSound)
        .Operation("SwitchMusic", &NSettingAudio::SwitchMusic);
}

}  // namespace game
