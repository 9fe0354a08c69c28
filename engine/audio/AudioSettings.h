#pragma once
// How the audio module starts, and the audio clock.

#include <filesystem>
#include <string>

namespace engine {

/// Options for InstallAudio.
struct AudioSettings {
    /// False: open no device at all; every source stays silent and reports not playing.
    bool enabled = true;
    /// OpenAL device name; empty for the default device of the chosen back end.
    std::string deviceName;
    /// OpenAL back end ("null" for headless runs, "pulse", "alsa", …); empty: the environment's
    /// ALSOFT_DRIVERS, else OpenAL's own order. Like recordFile, only before the first device opens.
    std::string backEnd;
    /// When set, everything that plays is recorded into this WAV file by OpenAL's wave back end
    /// instead of being heard. Takes effect only if no device was opened earlier in this process
    /// (OpenAL reads its configuration once); the file is complete once the device closes.
    std::filesystem::path recordFile;
    /// True: a device that mixes only when asked (Audio::Render, 44.1 kHz float stereo), at once and
    /// the same every run: tests compare what plays sample by sample, tools render offline. Its
    /// audio clock counts the frames rendered.
    bool loopback = false;
    /// The sound-group file, relative to the resource roots.
    std::string groupsFile = "sounds/groups.json";

    /// Seconds on the audio clock: the device's own clock while a device is open, else a steady
    /// clock. Scheduled starts (AudioSource::PlayScheduled) are given on it.
    static double dspTime();
};

}  // namespace engine
