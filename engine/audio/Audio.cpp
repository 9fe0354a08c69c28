/*
 * Ties the device's life to this object's: construction opens it, destruction closes it, and the
 * per-frame pass walks the sources that hold a voice. The object keeps no state of its own, so the
 * static functions act on whatever device is open.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

using audio_detail::AudioDevice;

Audio::Audio(const AudioSettings& settings) {
    if (!settings.enabled) {
        AudioDevice::Close();
        return;
    }
    // The gain belongs to the OpenAL context, so a volume set before this one existed has to be
    // sent now.
    if (AudioDevice::Open(settings)) alListenerf(AL_GAIN, AudioListener::volume());
}

Audio::~Audio() {
    AudioDevice::Close();
}

bool Audio::Render(std::span<float> out) {
    // A stereo frame is two floats, so 7 floats ask for 3 frames and the last float stays
    // untouched.
    return AudioDevice::Render(out.data(), static_cast<int>(out.size() / 2));
}

bool Audio::hasDevice() {
    return AudioDevice::isOpen();
}
std::string Audio::deviceName() {
    return AudioDevice::name();
}

void Audio::UpdateVoices() {
    if (!AudioDevice::isOpen()) return;
    const auto& voices = AudioSource::WithVoices();
    if (voices.empty()) return;
    // One position and one clock reading serve the whole pass, so starts due together are judged
    // against the same time.
    const Vector3 listener = AudioListener::HearingPosition();
    const double now = AudioSettings::dspTime();
    // Starting a scheduled play never adds or removes voices, so the list holds still.
    for (size_t i = 0; i < voices.size(); ++i) voices[i]->UpdateVoice(listener, now);
}

}  // namespace engine
