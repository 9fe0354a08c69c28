#pragma once
// One logical track of the music engine, playing through two audio sources it alternates between,
// so a new clip can start while the old one is still heard. Volume changes ramp on the System time
// space of the timer service.

#include "audio/LarkTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "framework/core/Delegate.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace VX {

/// A plain class owned by the engine; both sources live on the engine's scene object. Main thread only.
class VLTrack {
  public:
    /// Which layer this track is.
    LarkTrackType type = LarkTrackType::Ruby;

    /// Adds two new audio sources to `owner`.
    VLTrack(LarkTrackType type, engine::SceneObject* owner);
    /// Ends its volume ramps.
    ~VLTrack();
    /// Not copyable: the ramps are keyed by the track.
    VLTrack(const VLTrack&) = delete;
    /// Not assignable.
    VLTrack& operator=(const VLTrack&) = delete;

    /// The source in use; the first source until a switch.
    engine::AudioSource* CurrentAudioSource();
    /// The two sources (none once their object is gone).
    engine::AudioSource* AudioSource1() const { return audioSource1.get(); }
    engine::AudioSource* AudioSource2() const { return audioSource2.get(); }

    /// Track volume in [0, 1]; setting it clamps, stores and sets both sources' volume (times
    /// SourceLevel).
    float Volume() const { return _Volume; }
    /// Sets Volume (clamped).
    void SetVolume(float value);
    /// What a full Volume gives the sources: 1, except for the engine's layered tracks, whose bars
    /// play at half volume, so fades and bars agree on one level. Setting it re-applies Volume.
    float SourceLevel() const { return sourceLevel_; }
    /// Sets SourceLevel (clamped to [0, 1]).
    void SetSourceLevel(float level);
    /// Stereo pan in [-1, 1]; setting it clamps, stores and sets both sources' pan.
    float Pan() const { return _Pan; }
    /// Sets Pan (clamped).
    void SetPan(float value);

    /// SetClip, then the current source at volume 0.5 (the track's Volume stays), then play it now
    /// (delay 0) or after `delay` seconds, if it has a clip.
    void SetAndPlayClip(std::shared_ptr<engine::AudioClip> audioClip, bool loop, float delay);
    /// Switches source, stops it, sets its loop flag and clip.
    void SetClip(std::shared_ptr<engine::AudioClip> audioClip, bool loop);
    /// Plays the current source if it has a clip.
    void Play();
    /// Volume `startVolume`, then up to 1 over `time` seconds.
    void FadeIn(float time, float startVolume);
    /// Down to 0 over `time` seconds, then StopAll.
    void FadeOut(float time);
    /// Stops both sources.
    void StopAll();
    /// The current source becomes the first one if it was the second, else the second.
    void SwitchAudioSource();
    /// Ramps Volume to `volumeTarget` over `timeToChange` seconds of System time, then calls
    /// `onChangeComplete`. With 0 seconds: at once, ending any ramp, and no callback.
    void SetVolumeTarget(float volumeTarget, float timeToChange, VoidDelegate onChangeComplete = {});

    /// Whether a volume ramp is running.
    bool IsRamping();

  private:
    void RampStep();
    void RampEnd();
    VoidDelegate RampStepKey();
    VoidDelegate RampEndKey();

    engine::Ref<engine::AudioSource> audioSource1, audioSource2;
    engine::Ref<engine::AudioSource> _currentAudioSource;
    float volumeTarget = 0.f;
    float volumeChangePerSecond = 0.f;
    VoidDelegate onChangeComplete;
    float _Volume = 1.f;
    float _Pan = 0.f;
    float sourceLevel_ = 1.f;
};

}  // namespace VX
