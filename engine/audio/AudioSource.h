#pragma once
// A voice on a scene object: plays a clip with volume, pitch, loop and stereo pan, placed in the
// world by its transform as far as its spatial blend says (pan and placement move mono clips; stereo
// clips, the music, play as they are, attenuated alike). Without an audio device every call is
// accepted and nothing sounds: the source reports not playing. Delayed and scheduled starts are
// taken at the first frame end once due, so they start up to a frame late. A streamed clip plays
// through a queue of small buffers refilled at every frame end (see StreamQueue); everything here
// works the same for it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpatialMix.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
namespace audio_detail {
class StreamQueue;
}

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    /// The clip played (shared with other sources). Changing it stops the source.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);

    /// Gain in [0, 1] (clamped).
    float volume() const { return volume_; }
    void setVolume(float volume);
    /// Playback rate: 1 is normal, 2 an octave up. Kept in [0.01, 10].
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    /// Silences the source without stopping it.
    bool mute() const { return mute_; }
    void setMute(bool mute);
    /// Stereo position of the 2D part: -1 left … 1 right (clamped).
    float panStereo() const { return panStereo_; }
    void setPanStereo(float pan);
    /// 0 = 2D (pan only), 1 = 3D (placed at the transform relative to the listener), or between.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    /// Kept for data files and callers; sources carry no velocity, so no Doppler shift is heard.
    float dopplerLevel() const { return dopplerLevel_; }
    void setDopplerLevel(float level);
    /// World units within which a 3D sound is at full volume / beyond which it fades no further.
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void setRolloffMode(AudioRolloffMode mode);

    /// Plays the clip when the component becomes enabled.
    bool playOnAwake = true;
    /// 0 (most important) … 256; kept for data files.
    int priority = 128;

    /// Starts the clip from `time` (0 unless set while stopped); restarts it if it is playing.
    void Play();
    /// Play after `seconds` on the audio clock (started at the first frame once it is due).
    void PlayDelayed(float seconds);
    /// Play when the audio clock (AudioSettings::dspTime) reaches `dspTime`; at once if it has.
    void PlayScheduled(double dspTime);
    /// Stops and rewinds; a waiting scheduled start is cancelled.
    void Stop();
    void Pause();
    void UnPause();

    /// Playing, or waiting for a scheduled start. False once a one-shot clip has finished, while
    /// paused, and always without an audio device.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    /// Waiting for a delayed or scheduled start.
    bool isScheduled() const { return pending_; }
    /// Playback position in seconds / in sample frames. Set while stopped, it is where the next Play
    /// starts.
    float time() const;
    void setTime(float seconds);
    int timeSamples() const;
    void setTimeSamples(int samples);

    /// Counts Play, PlayDelayed and PlayScheduled calls, so a handle to one play can tell it apart
    /// from a later play of the same source.
    uint64_t playSerial() const { return playSerial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<AudioSource>& t);

    // ---- For the audio subsystem ----
    /// Every source that holds an OpenAL voice.
    static const std::vector<AudioSource*>& WithVoices();
    /// Starts a due scheduled play, and follows the transform and the listener.
    void UpdateVoice(Vector3 listener, double dspNow);

  private:
    /// Whether the voice exists on the device that is open now.
    bool voiceLive() const;
    bool EnsureVoice();
    void ReleaseVoice();
    void Begin();
    void BeginStream();
    void QueueStream();
    /// Whether a scheduled start queued the stream already, from where it is to start.
    bool streamQueuedForStart() const;
    /// Where the next start begins (sample frames).
    int StartFrame() const;
    /// Whether the voice plays a streamed clip now.
    bool streaming() const;
    void PushGainAndPosition(Vector3 listener);
    void PushPitch();
    void PushLoop();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    float panStereo_ = 0;
    float spatialBlend_ = 0;
    float dopplerLevel_ = 1;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;

    bool pending_ = false;
    double startAt_ = 0;
    bool paused_ = false;
    int startOffset_ = 0;  // sample frames
    uint64_t playSerial_ = 0;

    // The OpenAL voice and the values last sent to it.
    unsigned voice_ = 0;
    uint64_t voiceGeneration_ = 0;
    unsigned attachedBuffer_ = 0;
    std::unique_ptr<audio_detail::StreamQueue> stream_;  // made on the first streamed play
    Vector3 sentPosition_{0, 0, 0};
    float sentGain_ = -1;
};

}  // namespace engine
