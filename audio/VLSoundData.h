#pragma once
// The music engine's sound-effect library: named effects whose clips play in rotation, game clips
// found by their own names, and a pool of 35 voices used round-robin. A named effect sounds at most
// once per frame (the engine clears the marks every frame).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VX {

class VLSoundData : public engine::Component {
  public:
    /// A named effect.
    struct VLSoundEffectClip {
        /// The effect's name.
        std::string name;
        /// Played in rotation.
        std::vector<std::shared_ptr<engine::AudioClip>> audioClip;
        /// Next clip of the rotation.
        int32_t currentIndex = 0;
        /// Played in the current frame.
        bool hasBeenPlayed = false;
        /// Its fields for data files.
        static void Reflect(engine::TypeBuilder<VLSoundEffectClip>& t);
    };

    /// Number of voices made by Initialize.
    static constexpr int kVoiceCount = 35;
    /// Voices' object names: this followed by the index.
    static constexpr const char* kVoiceNamePrefix = "Sound Effect Source ";

    /// Named effects.
    std::vector<VLSoundEffectClip> clips;
    /// Clips played by their own names.
    std::vector<std::shared_ptr<engine::AudioClip>> GameClips;

    /// Once: indexes the effects by name and makes the 35 voices as children of this object
    /// (Doppler 0, maximum distance 800, spatial blend 0.5, linear roll-off).
    void Initialize();
    /// Whether Initialize has run.
    bool IsInitialized() const { return initialized_; }
    /// Game clip `soundName` (one second of silence when there is none of that name) on the next
    /// voice at (position x, y, main camera z) with `volume`; logs the voice's name.
    engine::AudioSource* PlaySound(const std::string& soundName, engine::Vector3 position, bool randomPitch,
                                   float volume);
    /// The named effect's next clip on the next voice at full volume; none when it already sounded
    /// in this frame, when the name is unknown (one log line per name) or the effect has no clips.
    engine::AudioSource* PlaySoundById(const std::string& soundName, engine::Vector3 position,
                                       bool randomPitch);
    /// Clears every effect's once-per-frame mark.
    void ResetPlayStatus();
    /// The voice at currentSourceIndex (none before Initialize).
    engine::AudioSource* CurrentAudioSource() const;
    /// The voices, in index order.
    const std::vector<engine::Ref<engine::AudioSource>>& AudioSources() const { return audioSources; }
    /// The next voice to use.
    int32_t CurrentSourceIndex() const { return currentSourceIndex; }
    /// The effect of that name, or none.
    VLSoundEffectClip* FindEffect(const std::string& soundName);

    bool wantsFrameHooks() const override { return false; }
    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<VLSoundData>& t);

  private:
    engine::AudioSource* Voice(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position,
                               bool randomPitch, float volume);
    void NextVoice();

    std::unordered_map<std::string, size_t> soundDictionary;  // name → index into clips
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    int32_t currentSourceIndex = 0;
    bool initialized_ = false;
    std::vector<std::string> missingLogged_;
    std::shared_ptr<engine::AudioClip> noClip_;
};

}  // namespace VX
