#pragma once
// The one OpenAL device and context of the process (internal to the audio module). Sources and
// buffers remember the generation they were made in: after the device closed, theirs are gone and
// must not be touched.

#include <cstdint>
#include <string>

#include "engine/audio/AudioSettings.h"

namespace engine::audio_detail {

class AudioDevice {
  public:
    /// Opens the device and makes its context current; false (with one log line) when none can be
    /// opened, and the game runs silent. Closes an open device first.
    static bool Open(const AudioSettings& settings);
    /// Deletes every source and buffer still alive, then the context and the device.
    static void Close();
    static bool isOpen();
    /// Changes on every Open and Close.
    static uint64_t generation();
    /// The device's name as OpenAL reports it ("No Output", "Wave File Writer"); empty when closed.
    static const std::string& name();
    /// Seconds of audio the device has mixed since it opened.
    static double ClockSeconds();
    /// Mixes `frames` frames of float stereo into `out` on a loopback device; false on any other.
    static bool Render(float* out, int frames);
    /// Sample rate of a loopback device.
    static constexpr int kLoopbackFrequency = 44100;

    /// A new source id of the current generation, or 0 (one log line per run of failures).
    static unsigned NewSource();
    /// Frees a source made in `generation` (nothing if the device has closed since).
    static void DeleteSource(unsigned id, uint64_t generation);
    static unsigned NewBuffer();
    static void DeleteBuffer(unsigned id, uint64_t generation);
};

}  // namespace engine::audio_detail
