#pragma once
// The audio subsystem: owns the OpenAL device for as long as it is installed, and at the end of
// every frame starts the scheduled plays that are due and moves each voice with its object and the
// listener.

#include <span>
#include <string>

#include "engine/audio/AudioSettings.h"
#include "engine/core/Engine.h"

namespace engine {

class Audio : public Subsystem {
  public:
    /// Opens the device the settings ask for (none when `enabled` is false); without one, one log
    /// line and the game runs silent.
    explicit Audio(const AudioSettings& settings);
    /// Closes the device; every OpenAL voice and buffer goes with it (the wave back end finishes its file).
    ~Audio() override;
    const char* name() const override { return "audio"; }
    void Present() override { UpdateVoices(); }

    /// Whether a device is open.
    static bool hasDevice();
    /// The open device's name ("No Output" for the null back end, "Wave File Writer"); empty if none.
    static std::string deviceName();
    /// The per-frame work, callable outside a frame (benchmarks).
    static void UpdateVoices();
    /// Mixes the next `out.size() / 2` frames of float stereo at 44.1 kHz on a loopback device
    /// (AudioSettings::loopback); false, leaving `out` alone, on any other.
    static bool Render(std::span<float> out);
};

}  // namespace engine
