#pragma once
// The framework's own music and sound-effect engine, independent of the sound-group package: six
// layered tracks that change clips at every bar from interchangeable sets, two alternating tracks
// for rendered pieces with cross-fades, an ambient track, 35 effect voices, and two stored
// switches ("tMusic", "tSound"). It lives on the object "Lark", made on first use from the
// resource template "Lark" and kept across scene loads. Bars and volume ramps run on the System
// time space of the timer service.
//
// The game reaches it for effects only: every framework button plays "NormalClick", NPlayClick
// and NPlaySound play game clips. The music operations are the engine's interface.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/LarkTypes.h"
#include "audio/VLSet.h"
#include "audio/VLSoundData.h"
#include "audio/VLTrack.h"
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

/// Main thread only.
class VXLark : public engine::Component {
  public:
    /// The six layers.
    using TrackType = LarkTrackType;
    /// The twelve set types.
    using SetType = LarkSetType;

    /// The resource template the engine is made from, and its object's name.
    static constexpr const char* kTemplateName = "Lark";
    /// The layered tracks' sources at full track volume: 6 dB under the rendered pieces.
    static constexpr float kLayerLevel = 0.5f;

    // ---- Fields ----
    /// The set whose bar is playing.
    engine::Ref<VLSet> currentSet;
    /// Preferences key of the sound-effect switch.
    static constexpr const char* tSound = "tSound";
    /// Preferences key of the music switch.
    static constexpr const char* tMusic = "tMusic";
    /// Name of the rendered piece last requested.
    std::string currentRenderTrackId;
    /// Voice of the last game clip played by name with the camera-placed form.
    static inline engine::Ref<engine::AudioSource> currentGameSource;
    /// The ambient track (made at initialisation).
    std::unique_ptr<VLTrack> BGAmbientTrack;
    /// Bar length for sets that give 0.
    float defaultSetLength = 25.6f;

    // ---- The engine ----
    /// The engine; made from the template on first use.
    static VXLark* Singleton();
    /// The live engine, or none; never makes one.
    static VXLark* Existing() { return _Singleton.get(); }
    /// The sound-effect switch (reading or writing makes the engine; writing does not store it).
    static bool IsSoundEnabled();
    /// Sets the sound-effect switch for this run.
    static void SetIsSoundEnabled(bool enabled);
    /// The music switch.
    static bool IsMusicEnabled();
    /// Sets the music switch for this run.
    static void SetIsMusicEnabled(bool enabled);

    /// The effect library on the engine's object, initialised on first read; none without one.
    VLSoundData* SoundEffectData();
    /// Every VLSet on the engine's object, found on first read (lengths of 0 become defaultSetLength).
    const std::vector<engine::Ref<VLSet>>& Sets();
    /// The six layered tracks in TrackType order, made on first read.
    const std::vector<std::unique_ptr<VLTrack>>& Tracks();
    /// The rendered track in use (RenderedTrack1 until the first switch).
    VLTrack* RenderedTrack();
    VLTrack* RenderedTrack1() const { return renderedTrack1_.get(); }
    VLTrack* RenderedTrack2() const { return renderedTrack2_.get(); }
    /// The zone of the ambient clip playing; -1 for none.
    int32_t BgMusicId() const { return bgMusicId; }
    /// Rendered pieces and ambient clips by name.
    const std::map<std::string, std::shared_ptr<engine::AudioClip>>& ClipDictionary() const {
        return clipDictionary;
    }
    /// Voices being faded out.
    const std::vector<engine::Ref<engine::AudioSource>>& FadeOutList() const { return fadeOutList; }

    // ---- Static operations (each reaches the engine through Singleton) ----
    /// Named effect at the main camera's x and y; the voice, or none.
    static engine::AudioSource* PlaySoundEffect(const std::string& soundEffect, bool randomPitch);
    /// Same as PlaySoundEffect.
    static engine::AudioSource* PlaySoundClips(const std::string& soundEffect, bool randomPitch);
    /// Game clip by name at the camera's x and y with `volume`; the voice is kept in currentGameSource.
    static engine::AudioSource* PlaySoundGameClips(const std::string& soundEffect, bool randomPitch,
                                                   float volume);
    /// Game clip at `position`'s x and y, volume 1; currentGameSource is left alone.
    static engine::AudioSource* PlaySoundGameClips(const std::string& soundEffect, engine::Vector3 position,
                                                   bool randomPitch);
    /// With sound effects on, fades the voice out (one full volume per second); it is not stopped.
    static void FadeAudioOut(engine::AudioSource* audioSource);
    /// Every track silent at once; the last game voice muted and stopped.
    static void Mute();
    /// Layered tracks up over 1 s, the first rendered track at once, the second over 1 s.
    static void Resume();
    /// Layered tracks up over 5 s.
    static void StartMusic();
    /// Layered tracks down over 5 s.
    static void StopMusic();
    /// Moves the engine's object to the main camera's position.
    static void SetPosition();
    /// Moves the engine's object to `position`.
    static void SetPosition(engine::Vector3 position);
    /// Makes the last game voice loop.
    static void SetLoopCurrentLoop();
    /// Cross-fades to a rendered piece: fade in 3 s, fade out 3 s.
    static void PlayRenderedMusic(const std::string& trackName);
    /// Fade in 0 s.
    static void PlayRenderedMusic(const std::string& trackName, float fadeOut);
    /// Fades the rendered track in use out, and `trackName` in on the other one; with music off,
    /// nothing; the same piece again only fades the layers out.
    static void PlayRenderedMusic(const std::string& trackName, float fadeIn, float fadeOut);
    /// Stores the music switch on, then the layers fade in over 5 s.
    static void EnableMusic();
    /// Stores the music switch off, mutes, stops the ambient.
    static void DisableMusic();
    /// Stores the sound-effect switch on.
    static void EnableSoundEffects();
    /// Stores the sound-effect switch off.
    static void DisableSoundEffects();

    // ---- Instance operations ----
    /// Does nothing.
    void Initialize();
    /// With music on: pad down and percussion up over 20 s, rendered and ambient out over 3 s.
    void SwitchToCombat();
    /// With music on: pad up and percussion down over 8 s, rendered and ambient out over 3 s.
    void SwitchToAmbience();
    /// One of the map pieces unless one is already the current rendered piece.
    void PlayMapMusic();
    /// The ambient clip "BG_Z" + zone, unless that zone is already playing or music is off.
    void PlayBGMusic(int32_t zoneID);
    /// The ambient clip of that name, with music on.
    void PlayBGMusic(const std::string& ambientName);
    /// Stops the ambient track; no zone is playing.
    void StopBGMusic();
    /// The other rendered track becomes the one in use, stopped.
    void SwitchRenderedTrack();
    /// Re-arms the bar timer for what is left of the current bar.
    void RecalibrateTimers();
    /// Moves to a successor set, plays one of its clips on every layer that has one, re-arms the bar
    /// timer with the new set's length.
    void ExecuteNextBar();
    /// Makes a random allowed successor the current set.
    void AutoChangeToNewSet();
    /// The first set of that type, or none.
    VLSet* SetOf(SetType type);
    /// The first layered track of that type, or none.
    VLTrack* TrackOf(TrackType type);

    /// Fades the listed voices, then clears the effects' once-per-frame marks.
    void Update() override;
    /// Makes the rendered and ambient tracks, so an engine placed in a scene works as well.
    void Awake() override;
    /// Ends the bar timer.
    void OnDestroy() override;

    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<VXLark>& t);
    /// Back to program start: no engine, no game voice.
    static void ResetStatics();

  private:
    void InitializeEngine();
    void MakeOwnTracks();
    void MuteNow();
    void ResumeNow();
    void SetMusicVolume(float target, float seconds);
    void PlayRenderedNow(const std::string& trackName, float fadeIn, float fadeOut);
    void PlayBGMusicZone(int32_t zoneID) { PlayBGMusic(zoneID); }
    void PlayBGMusicNamed(std::string ambientName) { PlayBGMusic(ambientName); }
    void StoreSwitch(const char* key, bool on);
    engine::Vector3 CameraPosition() const;

    std::vector<std::string> mapMusics{"Overworld1", "Overworld2"};
    int32_t bgMusicId = -1;
    bool _IsSoundEnabled = true;
    bool _IsMusicEnabled = true;
    std::vector<engine::Ref<engine::AudioSource>> fadeOutList;
    bool _SoundEffectDataFirstGet = false;
    engine::Ref<VLSoundData> _SoundEffectData;
    bool setsFound_ = false;
    std::vector<engine::Ref<VLSet>> _Sets;
    std::vector<std::unique_ptr<VLTrack>> _Tracks;
    std::unique_ptr<VLTrack> renderedTrack1_, renderedTrack2_;
    VLTrack* _RenderedTrack = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> renderedClips;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clipDictionary;
    bool initialized_ = false;

    static inline engine::Ref<VXLark> _Singleton;
};

}  // namespace VX
