#pragma once
// One source's OpenAL buffer queue for a streamed clip (internal to the audio module): the clip's
// shared first second, then a few buffers of its own refilled from the file as they play out, on
// the game thread at every frame end. One to 1.25 s stays queued ahead (more when the pitch is up),
// so the frame ends may come a second apart before the voice runs dry; a voice that does run dry
// starts again where its data ended, with one log line. Loops wrap inside the data queued, with no gap at the
// loop point. Positions count sample frames of the clip.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class WavStream;
}  // namespace engine

namespace engine::audio_detail {

class StreamQueue {
  public:
    /// Seconds of a buffer of the source's own.
    static constexpr float kChunkSeconds = 0.25f;
    /// Seconds kept queued ahead of what plays, at pitch 1.
    static constexpr float kAheadSeconds = 1.f;

    StreamQueue() = default;
    /// Frees its own buffers (the voice must be gone or no longer hold them).
    ~StreamQueue();
    StreamQueue(const StreamQueue&) = delete;
    StreamQueue& operator=(const StreamQueue&) = delete;

    /// Stops `voice` and queues `clip` from `frame` on, ready for Play. Inactive afterwards if
    /// nothing could be read.
    void Start(unsigned voice, const AudioClip& clip, int frame, bool loop, float pitch);
    /// Plays what is queued (from the start frame, or after a pause).
    void Play(unsigned voice);
    /// Takes back the buffers that have played and queues more; starts a voice that ran dry again;
    /// ends the stream when a one-shot has played out.
    void Refill(unsigned voice, float pitch);
    /// Jumps to `frame`; plays on unless `paused` (then Play resumes there).
    void Seek(unsigned voice, int frame, bool paused, float pitch);
    /// Changes the loop flag; turning it off drops what was queued beyond the loop point.
    void SetLoop(unsigned voice, bool loop, float pitch);
    /// Stops the voice and empties its queue.
    void Stop(unsigned voice);

    /// Started and not yet played out or stopped.
    bool active() const { return active_; }
    /// Sounding: playing, or run dry with more to come (not paused, not waiting at a start frame).
    bool Playing(unsigned voice) const;
    /// The clip frame playing now.
    int Position(unsigned voice) const;
    /// Queued and waiting for Play (after Start, or a Seek while paused), at restFrame.
    bool resting() const { return active_ && atRest_; }
    int restFrame() const { return restFrame_; }

  private:
    struct Entry {
        unsigned buffer = 0;
        bool own = false;
        int first = 0;  // clip frame of its first sample
        int frames = 0;
        int period = 1;  // where the clip wrapped when it was read (its length, unless the file failed)
    };

    // Whether the ids held belong to the device open now; forgets them if not.
    bool Current();
    void Clear(unsigned voice);
    // `fadeIn`: as OpenAL fades in a voice started at an offset (not one moved while it plays).
    void Queue(unsigned voice, int frame, float pitch, bool fadeIn);
    void FillAhead(unsigned voice, int ahead, float pitch);
    // Reads the next chunk into an own buffer and queues it; false when nothing more is to be had.
    bool QueueChunk(unsigned voice);
    int AheadTarget(float pitch) const;
    int QueuedFrames() const;
    bool QueueWraps() const;
    Entry& At(int i) { return entries_[(head_ + i) % entries_.size()]; }
    const Entry& At(int i) const { return entries_[(head_ + i) % entries_.size()]; }

    std::shared_ptr<WavStream> stream_;
    std::string clipName_;
    int frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    unsigned lead_ = 0;
    int leadFrames_ = 0;
    unsigned format_ = 0;

    uint64_t generation_ = 0;
    std::vector<unsigned> own_;   // every buffer of its own
    std::vector<unsigned> free_;  // those not queued
    std::array<Entry, 48> entries_{};
    int head_ = 0;
    int count_ = 0;

    int next_ = 0;    // clip frame the next chunk reads from
    int wrapAt_ = 0;  // where a loop goes back to 0: the clip's length, less if the file fails
    bool loop_ = false;
    bool ended_ = false;  // everything to play is queued
    bool active_ = false;
    bool atRest_ = false;  // queued and waiting for Play
    int restFrame_ = 0;
    bool dryLogged_ = false;
};

}  // namespace engine::audio_detail
