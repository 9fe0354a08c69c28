#include "engine/audio/StreamQueue.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavStream.h"
#include "engine/core/Log.h"

namespace engine::audio_detail {
namespace {

constexpr int kMaxOwnBuffers = 44;

// Samples read for a chunk before OpenAL copies them; the game thread's only, kept between reads.
std::vector<int16_t>& Scratch(size_t samples) {
    static auto* scratch = new std::vector<int16_t>;
    if (scratch->size() < samples) scratch->resize(samples);
    return *scratch;
}

ALint SourceInt(unsigned voice, ALenum what) {
    ALint v = 0;
    alGetSourcei(voice, what, &v);
    return v;
}

}  // namespace

StreamQueue::~StreamQueue() {
    for (unsigned id : own_) AudioDevice::DeleteBuffer(id, generation_);
}

bool StreamQueue::Current() {
    if (generation_ == AudioDevice::generation()) return true;
    // The device closed: its buffers went with it.
    generation_ = AudioDevice::generation();
    own_.clear();
    free_.clear();
    head_ = count_ = 0;
    active_ = false;
    atRest_ = false;
    return false;
}

int StreamQueue::AheadTarget(float pitch) const {
    return static_cast<int>(kAheadSeconds * frequency_ * std::max(pitch, 1.f));
}

int StreamQueue::QueuedFrames() const {
    int n = 0;
    for (int i = 0; i < count_; ++i) n += At(i).frames;
    return n;
}

bool StreamQueue::QueueWraps() const {
    for (int i = 0; i < count_; ++i) {
        const Entry& e = At(i);
        if (e.first + e.frames > e.period) return true;
        if (i > 0 && e.first != At(i - 1).first + At(i - 1).frames) return true;
    }
    return false;
}

void StreamQueue::Clear(unsigned voice) {
    alSourceStop(voice);
    // Detaching releases the whole queue at once, whatever has played of it; a looping source would
    // play its queue round and round.
    alSourcei(voice, AL_BUFFER, 0);
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    free_ = own_;
    head_ = count_ = 0;
}

void StreamQueue::Start(unsigned voice, const AudioClip& clip, int frame, bool loop, float pitch) {
    Current();
    if (free_.capacity() < kMaxOwnBuffers) {
        own_.reserve(kMaxOwnBuffers);
        free_.reserve(kMaxOwnBuffers);
    }
    stream_ = clip.stream();
    clipName_ = clip.name();
    frames_ = clip.samples();
    channels_ = clip.channels();
    frequency_ = clip.frequency();
    format_ = channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const AudioClip::Lead lead = clip.streamLead();
    lead_ = lead.buffer;
    leadFrames_ = lead.frames;
    loop_ = loop;
    dryLogged_ = false;
    Queue(voice, frame, pitch, true);
}

void StreamQueue::Queue(unsigned voice, int frame, float pitch, bool fadeIn) {
    Clear(voice);
    wrapAt_ = frames_;
    ended_ = false;
    frame = std::clamp(frame, 0, std::max(frames_ - 1, 0));
    int skip = 0;
    if (lead_ && frame < leadFrames_ && (fadeIn || frame == 0)) {
        // The shared first second: nothing to read, so a start costs no more than a clip held whole.
        ALuint id = lead_;
        alSourceQueueBuffers(voice, 1, &id);
        entries_[0] = Entry{lead_, false, 0, leadFrames_, frames_};
        head_ = 0;
        count_ = 1;
        next_ = leadFrames_;
        skip = frame;
        if (!loop_ && next_ >= frames_) ended_ = true;
    } else {
        // OpenAL fades in a voice that starts at an offset, as it does a clip held whole started
        // mid-way (not one moved while it plays): a frame before it, then, and that frame skipped.
        skip = fadeIn && frame > 0 ? 1 : 0;
        next_ = frame - skip;
        FillAhead(voice, 0, pitch);
    }
    active_ = count_ > 0;
    atRest_ = active_;
    restFrame_ = frame;
    // Held by the stopped source and applied when it plays.
    if (skip > 0) alSourcei(voice, AL_SAMPLE_OFFSET, skip);
}

bool StreamQueue::QueueChunk(unsigned voice) {
    if (ended_ || !stream_) return false;
    if (free_.empty()) {
        if (static_cast<int>(own_.size()) >= kMaxOwnBuffers) return false;
        const unsigned id = AudioDevice::NewBuffer();
        if (!id) return false;
        own_.push_back(id);
        free_.push_back(id);
    }
    const int want = std::max(1, static_cast<int>(kChunkSeconds * frequency_));
    int16_t* out = Scratch(static_cast<size_t>(want) * channels_).data();
    const int first = next_;
    const int period = wrapAt_;
    int got = 0;
    while (got < want) {
        if (next_ >= wrapAt_) {
            // At the end: a loop goes on from the start within the same buffer, so nothing is heard
            // at the loop point.
            if (!loop_ || wrapAt_ == 0) {
                ended_ = true;
                break;
            }
            next_ = 0;
        }
        const int n = std::min(want - got, wrapAt_ - next_);
        const int read = stream_->Read(next_, n, out + static_cast<size_t>(got) * channels_, clipName_);
        got += read;
        next_ += read;
        if (read < n) wrapAt_ = next_;  // the file failed here: what was read is all there is
    }
    if (!loop_ && next_ >= wrapAt_) ended_ = true;
    if (got == 0) return false;
    const unsigned id = free_.back();
    free_.pop_back();
    alBufferData(id, format_, out, got * channels_ * static_cast<ALsizei>(sizeof(int16_t)), frequency_);
    ALuint alId = id;
    alSourceQueueBuffers(voice, 1, &alId);
    At(count_) = Entry{id, true, first, got, std::max(period, 1)};
    ++count_;
    return true;
}

void StreamQueue::FillAhead(unsigned voice, int ahead, float pitch) {
    const int target = AheadTarget(pitch);
    while (ahead < target && count_ < static_cast<int>(entries_.size())) {
        const int before = QueuedFrames();
        if (!QueueChunk(voice)) break;
        ahead += QueuedFrames() - before;
    }
}

void StreamQueue::Play(unsigned voice) {
    if (!active_ || !Current()) return;
    // A voice that ran dry while paused is started again by the next refill, not replayed from its
    // queue's head.
    if (!atRest_ && SourceInt(voice, AL_SOURCE_STATE) == AL_STOPPED) return;
    atRest_ = false;
    alSourcePlay(voice);
}

void StreamQueue::Refill(unsigned voice, float pitch) {
    if (!active_ || !Current() || atRest_) return;
    for (ALint processed = SourceInt(voice, AL_BUFFERS_PROCESSED); processed > 0 && count_ > 0; --processed) {
        ALuint id = 0;
        alSourceUnqueueBuffers(voice, 1, &id);
        if (At(0).own) free_.push_back(At(0).buffer);
        head_ = (head_ + 1) % static_cast<int>(entries_.size());
        --count_;
    }
    const ALint state = SourceInt(voice, AL_SOURCE_STATE);
    if (state == AL_PAUSED) return;
    const int offset = state == AL_PLAYING ? SourceInt(voice, AL_SAMPLE_OFFSET) : 0;
    FillAhead(voice, QueuedFrames() - offset, pitch);
    if (state == AL_PLAYING) return;
    if (count_ == 0) {
        active_ = false;  // played out
        return;
    }
    if (!dryLogged_) {
        dryLogged_ = true;
        Log::Warning("Audio: the stream of '" + clipName_ +
                     "' ran dry (the frames came too slowly to refill it); it goes on");
    }
    alSourcePlay(voice);
}

void StreamQueue::Seek(unsigned voice, int frame, bool paused, float pitch) {
    if (!Current()) return;
    Queue(voice, frame, pitch, false);
    if (!paused) Play(voice);
}

void StreamQueue::SetLoop(unsigned voice, bool loop, float pitch) {
    if (loop == loop_) return;
    loop_ = loop;
    if (!active_ || !Current()) return;
    if (loop) {
        // A one-shot that queued its end goes on from the start, unless it has already played out.
        if (ended_ && (atRest_ || SourceInt(voice, AL_SOURCE_STATE) != AL_STOPPED)) ended_ = false;
        return;
    }
    if (!QueueWraps()) {
        if (next_ >= wrapAt_) ended_ = true;
        return;
    }
    // What was queued beyond the loop point must not play: queue again from here. A voice restarts
    // at a whole frame, so where it was resampled (a pitch or rate other than the device's) it
    // slips by under a frame; an offset of a fraction would make OpenAL fade it in, a dip heard.
    const bool resting = atRest_;
    const bool paused = SourceInt(voice, AL_SOURCE_STATE) == AL_PAUSED;
    Queue(voice, Position(voice), pitch, false);
    if (!resting && !paused) Play(voice);
}

void StreamQueue::Stop(unsigned voice) {
    if (Current()) Clear(voice);
    active_ = false;
    atRest_ = false;
}

bool StreamQueue::Playing(unsigned voice) const {
    if (!active_ || atRest_ || generation_ != AudioDevice::generation()) return false;
    const ALint state = SourceInt(voice, AL_SOURCE_STATE);
    if (state == AL_PLAYING) return true;
    if (state == AL_PAUSED) return false;
    return !ended_;  // ran dry: the next frame end starts it again
}

int StreamQueue::Position(unsigned voice) const {
    if (!active_ || generation_ != AudioDevice::generation()) return 0;
    if (atRest_) return restFrame_;
    const ALint state = SourceInt(voice, AL_SOURCE_STATE);
    if (state != AL_PLAYING && state != AL_PAUSED) return ended_ ? 0 : next_ % std::max(wrapAt_, 1);
    int offset = SourceInt(voice, AL_SAMPLE_OFFSET);
    for (int i = 0; i < count_; ++i) {
        const Entry& e = At(i);
        if (offset < e.frames || i == count_ - 1)
            return (e.first + std::min(offset, e.frames - 1)) % e.period;
        offset -= e.frames;
    }
    return 0;
}

}  // namespace engine::audio_detail
