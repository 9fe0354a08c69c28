#pragma once
// The game's sound facade over the sound-group package. It adds one thing to the package: the
// stored sound switch "isOnsound" (1 = on, default 1) that silences every play request. Clicks of
// framework buttons and the music engine's own effects do not come through here.

#include <optional>
#include <string>

#include "engine/audio/SoundVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// A component only for its creation hook (one surviving facade object); every play and stop
/// operation is static and needs no instance. Main thread only.
class NAudioManager : public engine::Component {
  public:
    /// The preferences key of the sound switch the gate reads.
    static constexpr const char* kSoundSwitchKey = "isOnsound";
    /// The music the music toggle brings back.
    static constexpr const char* kResumeMusicGroup = "thejazzpiano";

    /// The one surviving facade object, or none.
    static inline engine::Ref<NAudioManager> Instance;

    /// Plays one sound group when the sound switch is on (stored 1); otherwise plays nothing and
    /// returns the empty result. The arguments go to the package unchanged: volume as a fraction of
    /// the group's, pitch (absent: the group's), delay in seconds, variation, scheduled start on the
    /// audio clock, and the package's two flags.
    static engine::SoundPlayResult PlaySound(const std::string& soundGroup, float volume = 1.f,
                                             std::optional<float> pitch = {}, float delaySeconds = 0.f,
                                             std::optional<std::string> variationName = {},
                                             std::optional<double> scheduledDspTime = {},
                                             bool skipIfPlaying = false, bool keepBusyVoices = false);
    /// The same as PlaySound, behind the same gate; the entry the scenes use for their music.
    static engine::SoundPlayResult PlayMusic(const std::string& soundGroup, float volume = 1.f,
                                             std::optional<float> pitch = {}, float delaySeconds = 0.f,
                                             std::optional<std::string> variationName = {},
                                             std::optional<double> scheduledDspTime = {},
                                             bool skipIfPlaying = false, bool keepBusyVoices = false);
    /// Stops everything the package plays.
    static void StopAll();
    /// Also stops everything the package plays, sounds included.
    static void MuteMusic();
    /// Plays "thejazzpiano" at volume 1 without asking the sound switch.
    static void ResumeMusic();

    /// Whether the sound switch lets play requests through (stored value exactly 1, default 1). The
    /// store is read again only when something in it changed since the last answer.
    static bool IsSoundOn();

    /// The first facade becomes Instance and survives scene loads; a later one destroys its object.
    void Awake() override;
    bool wantsFrameHooks() const override { return false; }

    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<NAudioManager>& t);
    /// Back to program start: no Instance.
    static void ResetStatics();
};

}  // namespace game
