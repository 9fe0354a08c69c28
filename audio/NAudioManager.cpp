#include "audio/NAudioManager.h"

#include "audio/StaticOperation.h"
#include "engine/audio/SoundGroupPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/store/Preferences.h"

namespace game {

using engine::SoundGroupPlayer;
using engine::SoundPlayResult;

namespace {
// The switch as last read, with the store's revision at that read. A request is made on every
// drinking step while no voice plays (the switch off, no device): the store is read again only after
// something in it changed, whoever changed it.
struct KnownSwitch {
    bool known = false;
    uint64_t revision = 0;
    bool on = true;
};
KnownSwitch knownSwitch;
}  // namespace

bool NAudioManager::IsSoundOn() {
    const uint64_t revision = engine::Preferences::Revision();
    if (!knownSwitch.known || knownSwitch.revision != revision) {
        knownSwitch.on = engine::Preferences::GetInt(kSoundSwitchKey, 1) == 1;
        // The revision from before the read: a read that fails moves it, so the next request reads
        // again.
        knownSwitch.revision = revision;
        knownSwitch.known = true;
    }
    return knownSwitch.on;
}

SoundPlayResult NAudioManager::PlaySound(const std::string& soundGroup, float volume,
                                         std::optional<float> pitch, float delaySeconds,
                                         std::optional<std::string> variationName,
                                         std::optional<double> scheduledDspTime, bool skipIfPlaying,
                                         bool keepBusyVoices) {
    if (!IsSoundOn()) return SoundPlayResult{};
    return SoundGroupPlayer::Play(soundGroup, volume, pitch, delaySeconds, std::move(variationName),
                                  scheduledDspTime, skipIfPlaying, keepBusyVoices);
}

SoundPlayResult NAudioManager::PlayMusic(const std::string& soundGroup, float volume,
                                         std::optional<float> pitch, float delaySeconds,
                                         std::optional<std::string> variationName,
                                         std::optional<double> scheduledDspTime, bool skipIfPlaying,
                                         bool keepBusyVoices) {
    return PlaySound(soundGroup, volume, pitch, delaySeconds, std::move(variationName), scheduledDspTime,
                     skipIfPlaying, keepBusyVoices);
}

void NAudioManager::StopAll() {
    SoundGroupPlayer::StopAll();
}

void NAudioManager::MuteMusic() {
    SoundGroupPlayer::StopAll();
}

void NAudioManager::ResumeMusic() {
    SoundGroupPlayer::Play(kResumeMusicGroup, 1.f);
}

void NAudioManager::Awake() {
    NAudioManager* current = Instance.get();
    if (current && current != this) {
        engine::Object::Destroy(sceneObject());
        return;
    }
    Instance = this;
    sceneObject()->DontDestroyOnLoad();
}

namespace {
// One-argument forms for bindings in data: the group with every other argument at its default.
void PlaySoundNamed(std::string group) {
    NAudioManager::PlaySound(group);
}
void PlayMusicNamed(std::string group) {
    NAudioManager::PlayMusic(group);
}
}  // namespace

void NAudioManager::Reflect(engine::TypeBuilder<NAudioManager>& t) {
    VX::StaticOperation(t, "PlaySound", &PlaySoundNamed);
    VX::StaticOperation(t, "PlayMusic", &PlayMusicNamed);
    VX::StaticOperation(t, "StopAll", &NAudioManager::StopAll);
    VX::StaticOperation(t, "MuteMusic", &NAudioManager::MuteMusic);
    VX::StaticOperation(t, "ResumeMusic", &NAudioManager::ResumeMusic);
}

void NAudioManager::ResetStatics() {
    Instance = nullptr;
    knownSwitch = KnownSwitch{};
}

}  // namespace game
