/*
 * Makes the audio components known to the type registry and connects the music engine to the
 * framework. RegisterAudioTypes first registers the framework's types, then the audio ones, then
 * routes framework button clicks to VXLark and adds the reset hook.
 */
#include "audio/AudioTypes.h"

#include "audio/NAudioManager.h"
#include "audio/NPlayClick.h"
#include "audio/NPlaySound.h"
#include "audio/NSettingAudio.h"
#include "audio/NSettingBtn.h"
#include "audio/VLSet.h"
#include "audio/VLSoundData.h"
#include "audio/VXLark.h"
#include "framework/input/VXClickSound.h"
#include "engine/core/ProcessState.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/objects/FrameworkTypes.h"

namespace game {

void RegisterAudioTypes() {
    VX::RegisterFrameworkTypes();
    engine::TypeRegistry::Add<NAudioManager>();
    engine::TypeRegistry::Add<NSettingBtn>();
    engine::TypeRegistry::Add<NSettingAudio>();
    engine::TypeRegistry::Add<NPlayClick>();
    engine::TypeRegistry::Add<NPlaySound>();
    engine::TypeRegistry::Add<VX::VLSet>();
    engine::TypeRegistry::Add<VX::VLSoundData>();
    engine::TypeRegistry::Add<VX::VXLark>();
    // Framework buttons click through the music engine.
    VX::VXClickSound::SetPlayer([](const std::string& effect, bool randomPitch) {
        VX::VXLark::PlaySoundEffect(effect, randomPitch);
    });
    // The facade's Instance and its remembered sound switch are statics that outlive a scene, so
    // they need an explicit reset.
    engine::AddProcessResetHook("audio", [] {
        NAudioManager::ResetStatics();
        VX::VXLark::ResetStatics();
    });
}

}  // namespace game
