/*
 * Wires the audio module into the engine: reset cleanup, component types, the clip loader, the
 * group file's path and finally the subsystem. No sound starts here, and the group file is only
 * named; it is read at the first group lookup. The presence of the subsystem marks the module as
 * installed, so it is tested before anything is registered.
 */
#include "engine/audio/InstallAudio.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void InstallAudio(const AudioSettings& settings) {
    if (Engine::GetSubsystem<Audio>()) return;
    // The group player's state is a process-long static, so without this hook its groups, voices
    // and request listeners would outlive a reset.
    AddProcessResetHook("engine.audio", [] {
        SoundGroupPlayer::Reset();
        AudioListener::ResetStatics();
        // The subsystem closed the device when it was dropped; this covers a device opened without it.
        audio_detail::AudioDevice::Close();
    });
    TypeRegistry::Add<AudioSource>();
    TypeRegistry::Add<AudioListener>();
    Resources::SetAssetLoader(
        AudioClip::kAssetKind,
        [](const std::string& name) -> std::shared_ptr<Asset> {
            auto file = Resources::FindFile("sounds/" + name + ".wav");
            if (!file) return nullptr;
            return LoadWavClip(name, *file);
        },
        [](const std::string& name) -> std::shared_ptr<Asset> { return SilentClip(name); });
    SoundGroupPlayer::SetGroupsFile(settings.groupsFile);
    Engine::AddSubsystem(std::make_unique<Audio>(settings));
}

}  // namespace engine
