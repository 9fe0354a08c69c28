/*
 * Keeps a clip's samples in one of three states: held in pcm_, let go after the upload and
 * recoverable through reread_, or left in the file behind stream_. Functions that need the samples
 * in memory first call ReadStreamWhole or Reread to bring them back. SetData ends both file-backed
 * states and raises dataVersion_, which makes alBuffer build a new buffer on its next call. Each
 * OpenAL id is kept with the device generation it was made in, so one left from a closed device is
 * not used again.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavStream.h"

namespace engine {

using audio_detail::AudioDevice;

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->setName(std::move(name));
    clip->channels_ = std::clamp(channels, 1, 2);
    clip->frequency_ = std::clamp(frequency, 1, 384000);
    clip->samples_ = std::max(samples, 0);
    // Widened before the multiplication, so a large frame count times two channels cannot overflow
    // an int.
    clip->pcm_.assign(static_cast<size_t>(clip->samples_) * clip->channels_, 0);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> interleaved,
                                                int channels, int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->setName(std::move(name));
    clip->channels_ = std::clamp(channels, 1, 2);
    clip->frequency_ = std::clamp(frequency, 1, 384000);
    // The division rounds down to whole frames: 7 values in stereo give 3 frames, and the resize
    // below cuts the seventh.
    clip->samples_ = static_cast<int>(interleaved.size() / clip->channels_);
    interleaved.resize(static_cast<size_t>(clip->samples_) * clip->channels_);
    clip->pcm_ = std::move(interleaved);
    return clip;
}

// `stream` must not be null: its format is read before it is moved into the clip.
std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, std::shared_ptr<WavStream> stream) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->setName(std::move(name));
    clip->channels_ = stream->channels();
    clip->frequency_ = stream->frequency();
    clip->samples_ = stream->frames();
    clip->stream_ = std::move(stream);
    return clip;
}

AudioClip::~AudioClip() {
    // DeleteBuffer ignores an id of 0 or of another generation, so a clip may outlive the device
    // it played on.
    AudioDevice::DeleteBuffer(buffer_, bufferGeneration_);
    AudioDevice::DeleteBuffer(lead_, leadGeneration_);
}

void AudioClip::ReadStreamWhole() const {
    // Samples already in pcm_ mean an earlier call has read the file.
    if (!stream_ || !pcm_.empty()) return;
    pcm_.assign(static_cast<size_t>(samples_) * channels_, 0);  // silence where the file fails
    stream_->Read(0, samples_, pcm_.data(), name());
}

AudioClip::Lead AudioClip::streamLead() const {
    if (!stream_ || !AudioDevice::isOpen()) return {};
    const uint64_t generation = AudioDevice::generation();
    // One lead serves every source until the device changes.
    if (lead_ && leadGeneration_ == generation) return {lead_, leadRead_};
    lead_ = AudioDevice::NewBuffer();
    leadGeneration_ = generation;
    leadRead_ = 0;
    if (!lead_) return {};
    // At most one second: at 44100 Hz a clip of 300000 frames gives 44100 here, one of 20000
    // frames gives all 20000.
    std::vector<int16_t> first(static_cast<size_t>(std::min(leadFrames(), samples_)) * channels_);
    leadRead_ = stream_->Read(0, static_cast<int>(first.size()) / channels_, first.data(), name());
    // Clears an older error, so the check after the upload sees only its own.
    alGetError();
    alBufferData(lead_, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, first.data(),
                 static_cast<ALsizei>(leadRead_ * channels_ * sizeof(int16_t)), frequency_);
    // An empty lead is treated like a failed upload. With lead_ back at 0, the next call tries
    // again.
    if (alGetError() != AL_NO_ERROR || leadRead_ == 0) {
        AudioDevice::DeleteBuffer(lead_, leadGeneration_);
        lead_ = 0;
        leadRead_ = 0;
        return {};
    }
    return {lead_, leadRead_};
}

void AudioClip::SetReread(std::function<std::vector<int16_t>()> reread) {
    reread_ = std::move(reread);
}

void AudioClip::Reread() const {
    // Only alBuffer sets this flag, and only while reread_ is set, so there is a function to call
    // below.
    if (!released_) return;
    released_ = false;
    pcm_ = reread_();
    // The file changed or went: the clip keeps its length, in silence where it has to.
    pcm_.resize(static_cast<size_t>(samples_) * channels_, 0);
}

const std::vector<int16_t>& AudioClip::pcm() const {
    ReadStreamWhole();
    Reread();
    return pcm_;
}

bool AudioClip::SetData(std::span<const float> interleaved, int offsetSamples) {
    // An offset equal to the length passes and writes nothing; it also keeps the subtraction below
    // from going under zero.
    if (offsetSamples < 0 || offsetSamples > samples_) return false;
    // The order matters: the file is read while stream_ is still set, and let-go samples return
    // before reread_ is dropped. Otherwise writing part of a clip would lose the rest of it.
    ReadStreamWhole();
    stream_ = nullptr;  // sources streaming it keep the file's sound until they play it again
    Reread();
    reread_ = nullptr;  // no longer what the file holds
    const size_t first = static_cast<size_t>(offsetSamples) * channels_;
    // In a stereo clip of 100 frames, offset 90 gives first = 180, so at most 20 values are taken.
    const size_t n = std::min(interleaved.size(), pcm_.size() - first);
    for (size_t i = 0; i < n; ++i) {
        // NaN and infinities become silence. 0.5 scales to 16383.5 and is stored as 16384; -1 is
        // stored as -32767, so -32768 is never written.
        const float v = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.f, 1.f) : 0.f;
        pcm_[first + i] = static_cast<int16_t>(std::lround(v * 32767.f));
    }
    // Marks the OpenAL buffer as out of date without touching it, since sources may still be
    // playing it.
    ++dataVersion_;
    return true;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples > samples_) return false;
    if (stream_ && pcm_.empty()) {
        // Just the stretch asked for, a block at a time; silence where the file fails.
        const int frames =
            static_cast<int>(std::min<size_t>(out.size() / channels_, samples_ - offsetSamples));
        // Holds 4096 mono or 2048 stereo frames per pass, so a long stretch needs no large
        // allocation.
        int16_t block[4096];
        const int blockFrames = static_cast<int>(std::size(block)) / channels_;
        for (int done = 0; done < frames; done += blockFrames) {
            const int n = std::min(blockFrames, frames - done);
            const int got = stream_->Read(offsetSamples + done, n, block, name());
            // After a short read the rest of the block would still hold values from the pass
            // before.
            std::fill(block + got * channels_, block + n * channels_, int16_t{0});
            for (int i = 0; i < n * channels_; ++i)
                out[static_cast<size_t>(done) * channels_ + i] = block[i] / 32767.f;
        }
        return true;
    }
    Reread();
    const size_t first = static_cast<size_t>(offsetSamples) * channels_;
    // Where `out` is longer than what remains of the clip, its tail is left as it was.
    const size_t n = std::min(out.size(), pcm_.size() - first);
    for (size_t i = 0; i < n; ++i) out[i] = pcm_[first + i] / 32767.f;
    return true;
}

unsigned AudioClip::alBuffer() const {
    if (stream_ || !AudioDevice::isOpen()) return 0;
    const uint64_t generation = AudioDevice::generation();
    // Reused only while both the device and the samples are the ones it was made from.
    if (buffer_ && bufferGeneration_ == generation && bufferVersion_ == dataVersion_) return buffer_;
    // A buffer still attached to a source cannot be refilled: new data gets a buffer of its own (the
    // old one is freed now if it is free, else when the device closes).
    if (buffer_ && bufferGeneration_ == generation) AudioDevice::DeleteBuffer(buffer_, bufferGeneration_);
    buffer_ = AudioDevice::NewBuffer();
    bufferGeneration_ = generation;
    bufferVersion_ = dataVersion_;
    if (!buffer_) return 0;
    // The samples may have been let go after an upload to an earlier device, so they are needed
    // again here.
    Reread();
    alGetError();
    alBufferData(buffer_, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm_.data(),
                 static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), frequency_);
    // Only a clip that can be read again gives up its samples, and only after an upload without
    // error. Swapping with an empty vector releases the memory, which clear() would keep as
    // capacity.
    if (reread_ && alGetError() == AL_NO_ERROR) {
        std::vector<int16_t>().swap(pcm_);
        released_ = true;
    }
    return buffer_;
}

}  // namespace engine
