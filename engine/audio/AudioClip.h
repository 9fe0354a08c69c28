#pragma once
// A piece of sound held in memory: 16-bit samples, mono or stereo, at a sample rate. Loaded by name
// from sounds/<name>.wav under the resource roots, or made in code. Shared between the sources that
// play it; its OpenAL buffer is made on first play and shared the same way. A clip read from a file
// gives its samples up once OpenAL holds them and reads the file again when they are asked for. A
// clip read from a 16-bit WAV longer than kStreamAboveSeconds (the music: megabytes) never holds its
// samples at all: each source playing it streams it from the file through a few small buffers,
// starting from a buffer of the clip's first second that they share.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class WavStream;

class AudioClip : public Asset {
  public:
    static constexpr const char* kAssetKind = "AudioClip";

    /// A silent clip of `samples` sample frames; fill it with SetData. Channels are clamped to 1..2,
    /// the frequency to 1..384000 Hz, negative lengths to 0.
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
    /// A clip holding `interleaved` 16-bit samples (frames × channels; a partial last frame is dropped).
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<int16_t> interleaved,
                                                int channels, int frequency);
    /// A clip that plays from `stream` (shared with the sources streaming it), holding no samples.
    static std::shared_ptr<AudioClip> Streamed(std::string name, std::shared_ptr<WavStream> stream);

    /// Files longer than this stream (seconds): every sound effect stays whole, every piece of music
    /// (bars of 19 s, pieces of 40 to 77 s) streams.
    static constexpr float kStreamAboveSeconds = 5.f;

    ~AudioClip() override;

    /// Sample frames (one sample per channel each).
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    /// Samples per second.
    int frequency() const { return frequency_; }
    /// Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.f; }

    /// Writes interleaved samples in [-1, 1] (clamped) from sample frame `offsetSamples` on; what
    /// does not fit is dropped. Returns false if the offset is outside the clip. A source already
    /// playing the clip keeps the old sound until it plays it again.
    bool SetData(std::span<const float> interleaved, int offsetSamples = 0);
    /// Reads interleaved samples in [-1, 1] from `offsetSamples` on into `out`; false if the offset is
    /// outside the clip. A streamed clip reads just that stretch of its file.
    bool GetData(std::span<float> out, int offsetSamples = 0) const;
    /// The samples as stored (frames × channels). A streamed clip reads its whole file for it and
    /// keeps it (for tools and tests; the game never asks).
    const std::vector<int16_t>& pcm() const;
    /// Whether sources stream the clip from its file. SetData ends it (the clip then holds its samples).
    bool streamed() const { return stream_ != nullptr; }

    /// Marks the samples as those `reread` gives (the clip's file): once the OpenAL buffer holds them
    /// they are let go, and `reread` brings them back when asked for. SetData ends it.
    void SetReread(std::function<std::vector<int16_t>()> reread);

    /// The OpenAL buffer holding the samples (made or refreshed on demand), 0 without a device and
    /// for a streamed clip. For the audio module's sources.
    unsigned alBuffer() const;
    /// A streamed clip's file (none for other clips). For the audio module's sources.
    const std::shared_ptr<WavStream>& stream() const { return stream_; }
    /// The OpenAL buffer holding a streamed clip's first second (shorter if the file is), which
    /// every source streaming it plays first; made on demand, none without a device.
    struct Lead {
        unsigned buffer = 0;
        int frames = 0;
    };
    Lead streamLead() const;
    /// The frames of the first second of a streamed clip (the lead).
    int leadFrames() const { return frequency_; }

  private:
    AudioClip() = default;
    // The samples back in memory if they were let go.
    void Reread() const;

    // A streamed clip's whole file, read for a caller that asks for the samples.
    void ReadStreamWhole() const;

    mutable std::vector<int16_t> pcm_;
    std::shared_ptr<WavStream> stream_;
    mutable unsigned lead_ = 0;
    mutable int leadRead_ = 0;
    mutable uint64_t leadGeneration_ = 0;
    std::function<std::vector<int16_t>()> reread_;
    mutable bool released_ = false;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    uint64_t dataVersion_ = 0;
    // The buffer and what it was made from.
    mutable unsigned buffer_ = 0;
    mutable uint64_t bufferGeneration_ = 0;
    mutable uint64_t bufferVersion_ = 0;
};

}  // namespace engine
