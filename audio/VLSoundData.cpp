/*
 * Plays sound effects on a ring of voices that Initialize creates as child objects. PlaySoundById
 * finds an effect by name and rotates through its clips, while PlaySound searches GameClips by
 * clip name. Both pass the clip to Voice, which sets up the current source, and then step the ring
 * with NextVoice. Without voices both return null, so Initialize has to run first.
 */
#include "audio/VLSoundData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace VX {

namespace {

float CameraZ() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->transform()->position().z : 0.f;
}

}  // namespace

void VLSoundData::Initialize() {
    // A second call must not create another set of voices.
    if (initialized_) return;
    initialized_ = true;
    soundDictionary.clear();
    for (size_t i = 0; i < clips.size(); ++i) {
        // The first effect of a name wins; a repeated name is ignored rather than fatal.
        soundDictionary.emplace(clips[i].name, i);
    }
    audioSources.clear();
    audioSources.reserve(kVoiceCount);
    for (int i = 0; i < kVoiceCount; ++i) {
        engine::SceneObject* voice =
            engine::SceneObject::Create(kVoiceNamePrefix + std::to_string(i), sceneObject());
        auto* s = voice->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->setDopplerLevel(0.f);
        s->setMaxDistance(800.f);
        s->setSpatialBlend(0.5f);
        s->setRolloffMode(engine::AudioRolloffMode::Linear);
        audioSources.emplace_back(s);
    }
    currentSourceIndex = 0;
}

engine::AudioSource* VLSoundData::CurrentAudioSource() const {
    if (currentSourceIndex < 0 || static_cast<size_t>(currentSourceIndex) >= audioSources.size())
        return nullptr;
    return audioSources[static_cast<size_t>(currentSourceIndex)].get();
}

void VLSoundData::NextVoice() {
    if (audioSources.empty()) return;
    // Steps from 34 back to 0 without checking whether that voice is still sounding, so the
    // thirty-sixth sound reuses the voice of the first.
    currentSourceIndex = (currentSourceIndex + 1) % static_cast<int32_t>(audioSources.size());
}

engine::AudioSource* VLSoundData::Voice(const std::shared_ptr<engine::AudioClip>& clip,
                                        engine::Vector3 position, bool randomPitch, float volume) {
    engine::AudioSource* s = CurrentAudioSource();
    if (!s) return nullptr;
    // The engine's Mute() mutes the last game voice; a voice taken for a new sound must be heard.
    s->setMute(false);
    // Voices are reused, so each setting a previous sound may have changed is written again,
    // including the plain pitch of 1.
    s->setLoop(false);
    s->setVolume(volume);
    s->setClip(clip);
    s->setPitch(randomPitch ? engine::Random::Range(0.75f, 1.25f) : 1.f);
    s->Play();
    // The caller's z is ignored: a request at (3, 2, 50) with the camera at z -10 is placed at (3,
    // 2, -10).
    s->transform()->setPosition(engine::Vector3(position.x, position.y, CameraZ()));
    return s;
}

VLSoundData::VLSoundEffectClip* VLSoundData::FindEffect(const std::string& soundName) {
    // The index is built once, so effects added to clips later are not found. The size check
    // covers a list that has become shorter since.
    const auto it = soundDictionary.find(soundName);
    return it == soundDictionary.end() || it->second >= clips.size() ? nullptr : &clips[it->second];
}

engine::AudioSource* VLSoundData::PlaySoundById(const std::string& soundName, engine::Vector3 position,
                                                bool randomPitch) {
    VLSoundEffectClip* effect = FindEffect(soundName);
    if (!effect) {
        // Remembers each unknown name, so an effect requested over and over fills the log with one
        // warning only.
        if (std::find(missingLogged_.begin(), missingLogged_.end(), soundName) == missingLogged_.end()) {
            missingLogged_.push_back(soundName);
            engine::Log::Warning("Sound effect '" + soundName + "' is not in the sound data");
        }
        return nullptr;
    }
    // A repeat before the next ResetPlayStatus ends here, without taking a voice or moving the
    // rotation.
    if (effect->hasBeenPlayed) return nullptr;
    effect->hasBeenPlayed = true;
    if (effect->audioClip.empty()) return nullptr;
    const auto count = static_cast<int32_t>(effect->audioClip.size());
    // currentIndex is also a data field, so it may arrive out of range: 5 with three clips starts
    // again at 0.
    if (effect->currentIndex < 0 || effect->currentIndex >= count) effect->currentIndex = 0;
    engine::AudioSource* s =
        Voice(effect->audioClip[static_cast<size_t>(effect->currentIndex)], position, randomPitch, 1.f);
    if (!s) return nullptr;
    // Moves on only once a voice was found, so a failed request skips no clip. With three clips
    // the order is 0, 1, 2, 0.
    effect->currentIndex = (effect->currentIndex + 1) % count;
    NextVoice();
    return s;
}

engine::AudioSource* VLSoundData::PlaySound(const std::string& soundName, engine::Vector3 position,
                                            bool randomPitch, float volume) {
    std::shared_ptr<engine::AudioClip> clip;
    for (const auto& c : GameClips) {
        // Empty entries are passed over, and the first clip of that name wins.
        if (c && c->name() == soundName) {
            clip = c;
            break;
        }
    }
    // Unlike PlaySoundById, an unknown name still takes a voice and returns its source.
    if (!clip) {
        // One second of silence; made once, as every such request sounds the same.
        if (!noClip_) noClip_ = engine::AudioClip::Create("noClip", 44100, 1, 44100);
        clip = noClip_;
    }
    engine::AudioSource* s = Voice(clip, position, randomPitch, volume);
    if (!s) return nullptr;
    NextVoice();
    engine::Log::Info(s->sceneObject()->name());
    return s;
}

void VLSoundData::ResetPlayStatus() {
    for (auto& c : clips) c.hasBeenPlayed = false;
}

void VLSoundData::VLSoundEffectClip::Reflect(engine::TypeBuilder<VLSoundEffectClip>& t) {
    t.Field("name", &VLSoundEffectClip::name)
        .Field("audioClip", &VLSoundEffectClip::audioClip)
        .Field("currentIndex", &VLSoundEffectClip::currentIndex)
        .Field("hasBeenPlayed", &VLSoundEffectClip::hasBeenPlayed);
}

void VLSoundData::Reflect(engine::TypeBuilder<VLSoundData>& t) {
    // The voices and the name index are not declared as fields, since Initialize builds them at
    // run time.
    t.Field("clips", &VLSoundData::clips)
        .Field("GameClips", &VLSoundData::GameClips)
        .Operation("Initialize", &VLSoundData::Initialize)
        .Operation("ResetPlayStatus", &VLSoundData::ResetPlayStatus);
}

}  // namespace VX
