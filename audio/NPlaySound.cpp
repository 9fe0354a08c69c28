/*
 * Hands the clip name from scene data straight to the music engine, so NAudioManager's sound
 * switch is not asked here.
 */
#include "audio/NPlaySound.h"

#include "audio/VXLark.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void NPlaySound::PlaySound() {
    VX::VXLark::PlaySoundGameClips(soundName, false, 1.f);
}

void NPlaySound::Reflect(engine::TypeBuilder<NPlaySound>& t) {
    t.Field("soundName", &NPlaySound::soundName).Operation("PlaySound", &NPlaySound::PlaySound);
}

}  // namespace game
