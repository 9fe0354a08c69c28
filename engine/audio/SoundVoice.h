#pragma once
// A handle to one play of a sound group, and what a play request returns.

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace engine {

/// One play on one voice of a group. Reads as not playing once that play has finished, was
/// stopped, or its voice was taken by a later play; cheap to copy and keep.
class SoundVoice {
public:
    SoundVoice() = default;
    SoundVoice(AudioSource* source, uint64_t playSerial) : source_(source), serial_(playSerial) {}

    /// The voice's source while it still serves this play; none otherwise.
    AudioSource* source() const {
        AudioSource* s = source_.get();
        return s && s->playSerial() == serial_ ? s : nullptr;
    }
    /// Still sounding, or waiting for its delayed or scheduled start.
    bool isPlaying() const {
        AudioSource* s = source();
        return s && s->isPlaying();
    }
    /// Stops this play (not a later one on the same voice).
    void Stop() const {
        if (AudioSource* s = source()) s->Stop();
    }
    /// Whether the request was given a voice at all.
    explicit operator bool() const { return serial_ != 0; }

private:
    Ref<AudioSource> source_;
    uint64_t serial_ = 0;
};

/// What a play request did. The empty result (nothing played) has both flags false and no voice.
struct SoundPlayResult {
    /// A voice took the request (now, or at its later start). Also true without an audio device,
    /// where the voice then reads as not playing.
    bool played = false;
    /// The start lies in the future (a delay or a scheduled start).
    bool scheduled = false;
    SoundVoice voice;
};

}  // namespace engine
