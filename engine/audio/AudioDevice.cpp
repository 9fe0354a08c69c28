/*
 * Holds the process's single OpenAL device and context, along with the ids of the sources and
 * buffers handed out. Open stores a device in the shared state only once its context is current;
 * Close deletes the listed ids, then the context, then the device. Both raise the generation, and
 * the delete functions compare it with the caller's, so an id kept from an earlier device cannot
 * free a new object that has the same number. Nothing here takes a lock, so calls must not
 * overlap.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine::audio_detail {
namespace {

// A null `device` is what marks the state as closed. The generation starts at 1, so an owner whose
// remembered generation is still 0 never matches a device.
struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    uint64_t generation = 1;
    std::string name;
    LPALCGETINTEGER64VSOFT getInteger64 = nullptr;
    // Ids handed out and not yet freed: Close works through both sets, and an id missing from them
    // is not deleted a second time.
    std::unordered_set<ALuint> sources;
    std::unordered_set<ALuint> buffers;
    // Keeps a run of failed requests to one log line; a source that succeeds or a newly opened
    // device resets it.
    bool sourceFailureLogged = false;
    // OpenAL reads its configuration when the first device opens, once per process.
    bool openedBefore = false;
    // The file chosen at the first open. A later Open that names the same file passes without a
    // warning.
    std::filesystem::path recordingTo;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set while a loopback device is open
};

// Never destroyed: the subsystem may close the device from a static destructor at exit.
DeviceState& S() {
    static DeviceState* s = new DeviceState;
    return *s;
}

// Points OpenAL at a configuration that selects the wave back end writing `file`.
void ConfigureRecording(const std::filesystem::path& file) {
    // The process id in the name keeps programs running side by side from overwriting each other's
    // configuration.
    const auto conf =
        std::filesystem::temp_directory_path() / ("fizzworks-openal-" + std::to_string(getpid()) + ".conf");
    std::ofstream out(conf, std::ios::trunc);
    out << "drivers=wave\n[wave]\nfile=" << file.string() << "\n";
    // Closed before the test, so an error in the final flush is caught too.
    out.close();
    if (!out) {
        Log::Warning("Audio: cannot write the recording configuration " + conf.string() + "; not recording");
        return;
    }
    // The last argument replaces a value already in the environment.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    // The environment's choice of back end would win over the file's.
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

}  // namespace

bool AudioDevice::Open(const AudioSettings& settings) {
    DeviceState& s = S();
    if (s.device) Close();
    // A recording file wins over `backEnd`: when both are set, the back end is not looked at.
    if (!settings.recordFile.empty()) {
        if (!s.openedBefore) {
            ConfigureRecording(settings.recordFile);
            s.recordingTo = settings.recordFile;
        } else if (settings.recordFile != s.recordingTo) {
            Log::Warning(
                "Audio: recording can only be chosen before the first device opens; not recording to " +
                settings.recordFile.string());
        }
    } else if (!settings.backEnd.empty() && !s.openedBefore) {
        setenv("ALSOFT_DRIVERS", settings.backEnd.c_str(), 1);
    }
    s.openedBefore = true;
    ALCdevice* device = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // The game uses no effect sends: without them each of OpenAL's voices is smaller (0.7 MB in all).
    const ALCint plainAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    // A loopback device has no output format of its own, so the context is told the layout that
    // Render writes. The list is made of name and value pairs: the first 0 is the number of sends,
    // the second ends the list.
    const ALCint loopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     kLoopbackFrequency,
                                     ALC_MAX_AUXILIARY_SENDS,
                                     0,
                                     0};
    if (settings.loopback) {
        // The loopback functions belong to an extension and are looked up at run time; a null
        // device asks about the library itself. Without the extension `device` stays null and the
        // warning below covers it.
        auto openLoopback = alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")
                                ? reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                                      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"))
                                : nullptr;
        device = openLoopback ? openLoopback(nullptr) : nullptr;
        if (device)
            renderSamples =
                reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    } else {
        device = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    }
    if (!device) {
        Log::Warning("Audio: no audio device could be opened; the game runs silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, settings.loopback ? loopbackFormat : plainAttributes);
    // A failure undoes what was made so far, context before device, and leaves the shared state as
    // it was, so isOpen() stays false.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("Audio: the audio device gave no context; the game runs silent");
        return false;
    }
    s.device = device;
    s.context = context;
    s.renderSamples = renderSamples;
    // From here on, ids remembered from the previous device no longer match.
    ++s.generation;
    // The back end's own device name ("No Output", "Wave File Writer"), where the enumeration extension has
    // it.
    const ALCchar* name = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT")
                              ? alcGetString(device, ALC_ALL_DEVICES_SPECIFIER)
                              : alcGetString(device, ALC_DEVICE_SPECIFIER);
    s.name = name ? name : "";
    // Stays null where the extension is missing, which sends ClockSeconds to its fallback.
    s.getInteger64 =
        alcIsExtensionPresent(device, "ALC_SOFT_device_clock")
            ? reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"))
            : nullptr;
    s.sourceFailureLogged = false;
    // Sources are placed relative to the listener and attenuated by the engine itself (see SpatialMix).
    alDistanceModel(AL_NONE);
    // A factor of 0 turns off OpenAL's own Doppler shift, so the pitch heard is the one a source
    // sends.
    alDopplerFactor(0.f);
    Log::Info("Audio: device \"" + s.name + "\" open");
    return true;
}

void AudioDevice::Close() {
    DeviceState& s = S();
    // Makes a second Close harmless, as when audio was disabled and the subsystem is then
    // destroyed.
    if (!s.device) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (ALuint id : s.sources) {
        alSourceStop(id);
        alDeleteSources(1, &id);
    }
    for (ALuint id : s.buffers) alDeleteBuffers(1, &id);
    s.sources.clear();
    s.buffers.clear();
    // The context is let go before it is destroyed, and destroyed before its device closes:
    // alcCloseDevice fails while a context remains.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.device = nullptr;
    s.context = nullptr;
    s.name.clear();
    s.getInteger64 = nullptr;
    s.renderSamples = nullptr;
    // Owners that still hold ids learn from this change that theirs are gone.
    ++s.generation;
}

bool AudioDevice::Render(float* out, int frames) {
    DeviceState& s = S();
    // The function pointer is set only by a loopback open, so this test also turns ordinary
    // devices away.
    if (!s.device || !s.renderSamples || frames < 0) return false;
    s.renderSamples(s.device, out, frames);
    return true;
}

bool AudioDevice::isOpen() {
    return S().device != nullptr;
}
uint64_t AudioDevice::generation() {
    return S().generation;
}
const std::string& AudioDevice::name() {
    return S().name;
}

double AudioDevice::ClockSeconds() {
    DeviceState& s = S();
    if (!s.device) return 0;
    if (s.getInteger64) {
        ALCint64SOFT ns = 0;
        s.getInteger64(s.device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
        // The device reports nanoseconds: 1500000000 becomes 1.5 seconds.
        return static_cast<double>(ns) * 1e-9;
    }
    // Without the clock extension: a steady clock from the moment the device opened.
    static auto start = std::chrono::steady_clock::now();
    static uint64_t startGeneration = 0;
    // The restart happens at the first reading in a new generation, so that reading is close to 0.
    if (startGeneration != s.generation) {
        start = std::chrono::steady_clock::now();
        startGeneration = s.generation;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

unsigned AudioDevice::NewSource() {
    DeviceState& s = S();
    if (!s.device) return 0;
    // An error left by an earlier call would otherwise be taken for a failure to make this source.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) {
        if (!s.sourceFailureLogged) {
            Log::Warning("Audio: the device has no more voices (" + std::to_string(s.sources.size()) +
                         " in use); further sources stay silent");
            s.sourceFailureLogged = true;
        }
        return 0;
    }
    // Ends the run of failures, so the next shortage is logged again.
    s.sourceFailureLogged = false;
    s.sources.insert(id);
    return id;
}

void AudioDevice::DeleteSource(unsigned id, uint64_t generation) {
    DeviceState& s = S();
    if (!s.device || generation != s.generation || id == 0) return;
    // Erasing nothing means the id was freed before or never came from here.
    if (s.sources.erase(id) == 0) return;
    ALuint alId = id;
    alSourceStop(alId);
    alDeleteSources(1, &alId);
}

unsigned AudioDevice::NewBuffer() {
    DeviceState& s = S();
    if (!s.device) return 0;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    // Nothing is logged here; callers must check for 0.
    if (alGetError() != AL_NO_ERROR || id == 0) return 0;
    s.buffers.insert(id);
    return id;
}

void AudioDevice::DeleteBuffer(unsigned id, uint64_t generation) {
    DeviceState& s = S();
    if (!s.device || generation != s.generation || id == 0) return;
    // Looked up without removing it, because OpenAL may refuse the delete below.
    if (!s.buffers.count(id)) return;
    ALuint alId = id;
    // Cleared so that the test afterwards speaks of this delete alone.
    alGetError();
    alDeleteBuffers(1, &alId);
    // A buffer still attached to a source stays listed, and goes when the device closes.
    if (alGetError() == AL_NO_ERROR) s.buffers.erase(id);
}

}  // namespace engine::audio_detail
