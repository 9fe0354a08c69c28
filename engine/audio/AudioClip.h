#pragma once
// A piece of sound held in memory: 16-bit samples, mono or stereo, at a sample rate. Loaded by name
// from sounds/<name>.wav under the resource roots, or made in code. Shared between the sources that
// play it; its OpenAL buffer is made on first play and shared the same way. A clip read from a file
// gives its samples up once OpenAL holds them (music is megabytes) and reads the file again when
// they are asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
  public:
    static constexpr const char* kAssetKind = "AudioClip";

    /// A silent clip of `samples` sample frames; fill it with SetData. Channels are clamped to 1..2,
    /// the frequency to 1..384000 Hz, negative lengths to 0.
    static std::shared_ptr<AudioClip> Create(std::string name, int samples, int channels, int frequency);
    /// A clip holding `interleaved` 16-bit samples (frames × channels; a partial last frame is dropped).
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<int16_t> interleaved,
                                                int channels, int frequency);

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
    /// outside the clip.
    bool GetData(std::span<float> out, int offsetSamples = 0) const;
    /// The samples as stored (frames × channels).
    const std::vector<int16_t>& pcm() const;

    /// Marks the samples as those `reread` gives (the clip's file): once the OpenAL buffer holds them
    /// they are let go, and `reread` brings them back when asked for. SetData ends it.
    void SetReread(std::function<std::vector<int16_t>()> reread);

    /// The OpenAL buffer holding the samples (made or refreshed on demand), 0 without a device.
    /// For the audio module's sources.
    unsigned alBuffer() const;

  private:
    AudioClip() = default;
    // The samples back in memory if they were let go.
    void Reread() const;

    mutable std::vector<int16_t> pcm_;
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
