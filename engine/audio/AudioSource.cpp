/*
 * Plays one clip at a time through one OpenAL source, its voice, which is made at the first play
 * and kept between plays. Play and PlayScheduled obtain it with EnsureVoice; Begin then attaches
 * the clip's shared buffer or, for a streamed clip, hands the voice to a StreamQueue. Sources with
 * a voice stand in the Voiced() list, and UpdateVoice, called on them, starts due plays, refills
 * streams and sends gain and position. Setters store their value first and send it only to a live
 * voice, so settings made without a device take effect when a voice is made or begins.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/StreamQueue.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

using audio_detail::AudioDevice;

namespace {
// Never destroyed: sources may be freed by static destructors at exit.
std::vector<AudioSource*>& Voiced() {
    static auto* list = new std::vector<AudioSource*>;
    return *list;
}
// Needed ahead of std::clamp, which lets NaN through because every comparison with it is false.
float Finite(float v, float otherwise) {
    return std::isfinite(v) ? v : otherwise;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::WithVoices() {
    return Voiced();
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() {
    // Does nothing if OnDestroy has already given the voice back.
    ReleaseVoice();
}

// ---- Voice -------------------------------------------------------------------------------------

bool AudioSource::EnsureVoice() {
    // An id counts only together with its generation, since a new device may hand out the same
    // number again.
    const uint64_t generation = AudioDevice::generation();
    if (voice_ && voiceGeneration_ == generation) return true;
    if (voice_) ReleaseVoice();  // made on a device that has closed since
    if (!AudioDevice::isOpen()) return false;
    voice_ = AudioDevice::NewSource();
    if (!voice_) return false;
    voiceGeneration_ = generation;
    attachedBuffer_ = 0;
    // A value no mixed gain is expected to have, so the next push sends the gain whatever it is.
    sentGain_ = -1;
    // Positions sent to this voice are offsets from the listener, not places in the world.
    alSourcei(voice_, AL_SOURCE_RELATIVE, AL_TRUE);
    // A new source starts with OpenAL's defaults, so a pitch or loop chosen while there was no
    // voice goes out now.
    PushPitch();
    PushLoop();
    // Reached only by a source without a voice, and ReleaseVoice takes the entry out again, so a
    // source is listed once.
    Voiced().push_back(this);
    return true;
}

void AudioSource::ReleaseVoice() {
    // A voice from a closed device passes this test too: DeleteSource then ignores the id, while
    // the list entry and the stream are still cleaned up.
    if (!voice_) return;
    std::erase(Voiced(), this);
    AudioDevice::DeleteSource(voice_, voiceGeneration_);
    stream_.reset();  // its buffers, now that no voice holds them
    voice_ = 0;
    attachedBuffer_ = 0;
}

bool AudioSource::streaming() const {
    // The queue object is kept between plays, so the pointer alone does not tell whether the voice
    // is streaming.
    return stream_ && stream_->active();
}

bool AudioSource::voiceLive() const {
    return voice_ && voiceGeneration_ == AudioDevice::generation();
}

void AudioSource::PushGainAndPosition(Vector3 listener) {
    SpatialInput in;
    in.source = transform()->position();
    in.listener = listener;
    in.volume = volume_;
    in.panStereo = panStereo_;
    in.spatialBlend = spatialBlend_;
    in.minDistance = minDistance_;
    in.maxDistance = maxDistance_;
    in.rolloff = rolloffMode_;
    in.mute = mute_;
    const SpatialOutput out = ComputeSpatialMix(in);
    // Only changes are sent, so a source at rest relative to the listener costs no OpenAL call per
    // frame.
    if (out.gain != sentGain_) {
        alSourcef(voice_, AL_GAIN, out.gain);
        sentGain_ = out.gain;
    }
    if (out.position != sentPosition_) {
        alSource3f(voice_, AL_POSITION, out.position.x, out.position.y, out.position.z);
        sentPosition_ = out.position;
    }
}

void AudioSource::PushPitch() {
    alSourcef(voice_, AL_PITCH, pitch_);
}
void AudioSource::PushLoop() {
    // A stream loops inside its queue; OpenAL's own loop would play the queue round.
    if (streaming())
        stream_->SetLoop(voice_, loop_, pitch_);
    else
        alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

// Needs a clip and a live voice; Play, PlayScheduled and UpdateVoice check both before calling.
void AudioSource::Begin() {
    if (clip_->streamed()) {
        BeginStream();
        return;
    }
    const unsigned buffer = clip_->alBuffer();
    if (!buffer) return;
    // OpenAL refuses a new buffer on a source that is playing or paused, so the stop comes before
    // the attach. It also makes a repeated Play start over.
    alSourceStop(voice_);
    if (stream_) {
        // After a stream: its queue goes, and OpenAL's loop flag (off for streams) comes back.
        if (stream_->active()) stream_->Stop(voice_);
        PushLoop();
    }
    // Playing the same clip again skips the attach. After SetData the clip returns a different id,
    // which brings the new samples in here.
    if (attachedBuffer_ != buffer) {
        alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
        attachedBuffer_ = buffer;
    }
    // Sends the gain before the sound starts instead of leaving it to the next frame's update.
    sentGain_ = -1;
    PushGainAndPosition(AudioListener::HearingPosition());
    // An offset set on a stopped source is applied by the next play.
    if (startOffset_ > 0 && startOffset_ < clip_->samples())
        alSourcei(voice_, AL_SAMPLE_OFFSET, startOffset_);
    alSourcePlay(voice_);
    // The offset serves one play; the next starts at the beginning unless another is set.
    startOffset_ = 0;
    paused_ = false;
}

int AudioSource::StartFrame() const {
    // An offset outside the current clip counts as the beginning: with 1000 samples, 999 is used
    // and 1000 gives 0.
    return startOffset_ > 0 && startOffset_ < clip_->samples() ? startOffset_ : 0;
}

void AudioSource::QueueStream() {
    if (!stream_) stream_ = std::make_unique<audio_detail::StreamQueue>();
    stream_->Start(voice_, *clip_, StartFrame(), loop_, pitch_);
    attachedBuffer_ = 0;  // the queue took the source's buffer
}

bool AudioSource::streamQueuedForStart() const {
    // True while a queue made ahead by PlayScheduled still rests at the wanted frame. If
    // setTimeSamples moved the start in the meantime, the frames differ and BeginStream queues
    // again.
    return clip_->streamed() && streaming() && stream_->resting() && stream_->restFrame() == StartFrame();
}

void AudioSource::BeginStream() {
    if (!streamQueuedForStart()) QueueStream();
    sentGain_ = -1;
    PushGainAndPosition(AudioListener::HearingPosition());
    stream_->Play(voice_);
    startOffset_ = 0;
    paused_ = false;
}

void AudioSource::UpdateVoice(Vector3 listener, double dspNow) {
    // The list may still hold voices of a device that has closed; their ids must not be used.
    if (!voiceLive()) return;
    if (pending_) {
        // Nothing is sent while waiting, because Begin sends the gain and position itself.
        if (dspNow < startAt_) return;
        pending_ = false;
        if (clip_) Begin();
        return;
    }
    // A paused queue uses up no buffers, so there is nothing to refill.
    if (streaming() && !paused_) stream_->Refill(voice_, pitch_);
    PushGainAndPosition(listener);
}

// ---- Settings ----------------------------------------------------------------------------------

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves a running sound alone.
    if (clip == clip_) return;
    if (voiceLive()) {
        Stop();
        // A buffer attached to a source cannot be deleted, so the old clip's is detached here,
        // after the stop that OpenAL requires first.
        alSourcei(voice_, AL_BUFFER, 0);
        attachedBuffer_ = 0;
    }
    // Stop has done this for a live voice; the lines are for a source that has none.
    pending_ = false;
    paused_ = false;
    startOffset_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(Finite(volume, 0.f), 0.f, 1.f);
    if (voiceLive()) PushGainAndPosition(AudioListener::HearingPosition());
}

void AudioSource::setPitch(float pitch) {
    // OpenAL takes only pitches above 0, hence the lower bound. NaN and infinities fall back to
    // normal speed.
    pitch_ = std::clamp(Finite(pitch, 1.f), 0.01f, 10.f);
    if (voiceLive()) PushPitch();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voiceLive()) PushLoop();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (voiceLive()) PushGainAndPosition(AudioListener::HearingPosition());
}

void AudioSource::setPanStereo(float pan) {
    panStereo_ = std::clamp(Finite(pan, 0.f), -1.f, 1.f);
    if (voiceLive()) PushGainAndPosition(AudioListener::HearingPosition());
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(Finite(blend, 0.f), 0.f, 1.f);
    if (voiceLive()) PushGainAndPosition(AudioListener::HearingPosition());
}

void AudioSource::setDopplerLevel(float level) {
    dopplerLevel_ = std::clamp(Finite(level, 1.f), 0.f, 5.f);
}

void AudioSource::setMinDistance(float d) {
    minDistance_ = std::max(Finite(d, 1.f), 0.f);
    if (voiceLive()) PushGainAndPosition(AudioListener::HearingPosition());
}

void AudioSource::setMaxDistance(float d) {
    maxDistance_ = std::max(Finite(d, 500.f), 0.f);
    if (voiceLive()) PushGainAndPosition(AudioListener::HearingPosition());
}

void AudioSource::setRolloffMode(AudioRolloffMode mode) {
    // A number outside the enum, cast to it, ends up as Logarithmic.
    rolloffMode_ = mode == AudioRolloffMode::Linear ? mode : AudioRolloffMode::Logarithmic;
    if (voiceLive()) PushGainAndPosition(AudioListener::HearingPosition());
}

// ---- Playing -----------------------------------------------------------------------------------

void AudioSource::Play() {
    // A direct play replaces a scheduled one that is still waiting.
    pending_ = false;
    // Raised even when no sound can start, so it counts requests to play, not sounds.
    ++playSerial_;
    if (!clip_ || !EnsureVoice()) {
        paused_ = false;
        return;
    }
    Begin();
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negation so that NaN plays at once, as zero and negative delays do.
    if (!(seconds > 0.f)) {
        Play();
        return;
    }
    PlayScheduled(AudioSettings::dspTime() + seconds);
}

void AudioSource::PlayScheduled(double dspTime) {
    ++playSerial_;
    paused_ = false;
    pending_ = false;
    if (!clip_ || !EnsureVoice()) return;
    // The negation again covers NaN, which begins at once like a time already past.
    if (!(dspTime > AudioSettings::dspTime())) {
        Begin();
        return;
    }
    if (clip_->streamed()) {
        // Queued now, so the start reads nothing and scheduled streams start together.
        QueueStream();
    } else {
        // Whatever this source was playing falls silent now, not when the scheduled time comes.
        alSourceStop(voice_);
        if (streaming()) stream_->Stop(voice_);
    }
    // UpdateVoice compares the time once per pass, so the start falls on the first pass at or
    // after it: with startAt_ at 2.000 and passes at 1.995 and 2.012, the sound begins at 2.012.
    pending_ = true;
    startAt_ = dspTime;
}

void AudioSource::Stop() {
    // Cleared ahead of the voice check, so a source without a voice also forgets its schedule and
    // offset.
    pending_ = false;
    paused_ = false;
    startOffset_ = 0;
    if (!voiceLive()) return;
    if (streaming())
        stream_->Stop(voice_);
    else
        alSourceRewind(voice_);
}

void AudioSource::Pause() {
    // A scheduled start cannot be paused and keeps its time.
    if (!voiceLive() || pending_) return;
    if (streaming()) {
        // Only a sounding stream is marked as paused; otherwise UnPause could start one that had
        // already ended.
        if (!stream_->Playing(voice_)) return;
        alSourcePause(voice_);
        paused_ = true;
        return;
    }
    ALint state = 0;
    alGetSourcei(voice_, AL_SOURCE_STATE, &state);
    // The same rule for a buffered clip: stopped and finished sources stay as they are.
    if (state != AL_PLAYING) return;
    alSourcePause(voice_);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    // Cleared even if the device has closed since, when there is nothing left to resume.
    paused_ = false;
    if (!voiceLive()) return;
    if (streaming())
        stream_->Play(voice_);
    else
        alSourcePlay(voice_);
}

bool AudioSource::isPlaying() const {
    if (!voiceLive()) return false;
    // A scheduled start counts as playing while it waits, before anything is heard.
    if (pending_) return true;
    if (streaming()) return !paused_ && stream_->Playing(voice_);
    ALint state = 0;
    alGetSourcei(voice_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

int AudioSource::timeSamples() const {
    // With nothing sounding, the answer is the offset the next play will use, so a position just
    // set can be read back.
    if (!voiceLive() || pending_) return startOffset_;
    if (streaming()) return paused_ || stream_->Playing(voice_) ? stream_->Position(voice_) : startOffset_;
    ALint state = 0;
    alGetSourcei(voice_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) return startOffset_;
    ALint offset = 0;
    alGetSourcei(voice_, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

float AudioSource::time() const {
    const int frequency = clip_ ? clip_->frequency() : 0;
    return frequency > 0 ? static_cast<float>(timeSamples()) / frequency : 0.f;
}

void AudioSource::setTimeSamples(int samples) {
    // The last frame that can be played: with 1000 samples, 1500 becomes 999 and -5 becomes 0. An
    // empty clip, or none, gives 0.
    const int last = clip_ ? std::max(clip_->samples() - 1, 0) : 0;
    const int offset = std::clamp(samples, 0, last);
    // A stream that is playing or paused has to move its queue, and is told whether to stay paused
    // afterwards.
    if (voiceLive() && !pending_ && streaming() && (paused_ || stream_->Playing(voice_))) {
        stream_->Seek(voice_, offset, paused_, pitch_);
        return;
    }
    // A buffered source takes the new offset directly, but only while playing or paused; in other
    // states it is stored below for the next play.
    if (voiceLive() && !pending_ && !streaming()) {
        ALint state = 0;
        alGetSourcei(voice_, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED) {
            alSourcei(voice_, AL_SAMPLE_OFFSET, offset);
            return;
        }
    }
    startOffset_ = offset;
}

void AudioSource::setTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    // Multiplied in double, because a float holds whole frames exactly only up to 16777216. 1.5
    // seconds at 44100 Hz gives frame 66150.
    setTimeSamples(static_cast<int>(std::floor(static_cast<double>(seconds) * clip_->frequency())));
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void AudioSource::OnEnable() {
    // Runs at every enabling, not just the first, so a source switched off and on again plays from
    // the start.
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    // The voice is kept for the next play; OnDestroy gives it back.
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    // Properties pass through the setters, so a value written by reflection is bounded and reaches
    // a live voice. The two fields are written directly, with no such step.
    t.Property<std::shared_ptr<AudioClip>>("clip", &AudioSource::clip, &AudioSource::setClip)
        .Property<float>("volume", &AudioSource::volume, &AudioSource::setVolume)
        .Property<float>("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .Property<bool>("loop", &AudioSource::loop, &AudioSource::setLoop)
        .Property<bool>("mute", &AudioSource::mute, &AudioSource::setMute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("priority", &AudioSource::priority)
        .Property<float>("panStereo", &AudioSource::panStereo, &AudioSource::setPanStereo)
        .Property<float>("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend)
        .Property<float>("dopplerLevel", &AudioSource::dopplerLevel, &AudioSource::setDopplerLevel)
        .Property<float>("minDistance", &AudioSource::minDistance, &AudioSource::setMinDistance)
        .Property<float>("maxDistance", &AudioSource::maxDistance, &AudioSource::setMaxDistance)
        .Property<AudioRolloffMode>("rolloffMode", &AudioSource::rolloffMode, &AudioSource::setRolloffMode)
        .Operation("Play", &AudioSource::Play)
        .Operation("PlayDelayed", &AudioSource::PlayDelayed)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
