/*
 * Gives scheduled starts one time scale: the device's clock while one is open, else a steady clock
 * counting from its first reading here, so values from the two cannot be compared.
 */
#include "engine/audio/AudioSettings.h"

#include <chrono>

#include "engine/audio/AudioDevice.h"

namespace engine {

double AudioSettings::dspTime() {
    if (audio_detail::AudioDevice::isOpen()) return audio_detail::AudioDevice::ClockSeconds();
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace engine
