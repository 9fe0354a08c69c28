/*
 * Reads the accelerometer, gyroscope and gravity sensor through SDL and converts them to the
 * game's units. ReadDeviceSensors returns the override if one is set; otherwise it opens the
 * sensors on first use and reads each one found. The handles live in one static Devices, which
 * CloseDeviceSensors empties so that the next read opens them again.
 */
#include "engine/input/DeviceSensors.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine::input_detail {

namespace {

struct Devices {
    // Set after one search, so a device without sensors is not searched every frame.
    bool tried = false;
    SDL_Sensor* accelerometer = nullptr;
    SDL_Sensor* gyroscope = nullptr;
    SDL_Sensor* gravity = nullptr;
    std::optional<DeviceReading> override;
};

Devices& D() {
    static Devices d;
    // A static initialiser runs once, so the reset hook is added on first use only.
    static const bool hooked = [] {
        AddProcessResetHook("engine.input.sensors", [] { CloseDeviceSensors(); });
        return true;
    }();
    (void)hooked;
    return d;
}

#ifdef __ANDROID__
constexpr int kAndroidGravitySensor = 9;  // ASENSOR_TYPE_GRAVITY
#endif

void Open(Devices& d) {
    d.tried = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        d.tried = false;  // SDL not running yet: try again next frame
        return;
    }
    if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
        Log::Info(std::string("Input: no sensor support (") + SDL_GetError() + "); tilt is emulated");
        return;
    }
    const int n = SDL_NumSensors();
    for (int i = 0; i < n; ++i) {
        const SDL_SensorType type = SDL_SensorGetDeviceType(i);
        SDL_Sensor** slot = type == SDL_SENSOR_ACCEL ? &d.accelerometer : type == SDL_SENSOR_GYRO ? &d.gyroscope : nullptr;
#ifdef __ANDROID__
        if (!slot && SDL_SensorGetDeviceNonPortableType(i) == kAndroidGravitySensor) slot = &d.gravity;
#endif
        // The first sensor of each kind wins. A failed open leaves the slot null, so the next one
        // of that kind gets a chance.
        if (slot && !*slot) *slot = SDL_SensorOpen(i);
    }
    Log::Info(std::string("Input: accelerometer ") + (d.accelerometer ? "found" : "none") + ", gyroscope " +
              (d.gyroscope ? "found" : "none") + ", gravity sensor " + (d.gravity ? "found" : "none") +
              (d.accelerometer ? "" : "; tilt is emulated"));
}

bool Read(SDL_Sensor* s, float out[3]) {
    // A missing sensor, a failed read or a non-finite value all count as no reading this frame.
    return s && SDL_SensorGetData(s, out, 3) == 0 && std::isfinite(out[0]) && std::isfinite(out[1]) &&
           std::isfinite(out[2]);
}

}  // namespace

// Upright and still, SDL gives about (0, 9.81, 0), which becomes (0, -1, 0): the division turns
// m/s² into g and the minus flips the direction.
Vector3 AccelerationFromSdl(const float v[3]) { return Vector3(v[0], v[1], v[2]) * (-1.f / SDL_STANDARD_GRAVITY); }

DeviceReading ReadDeviceSensors() {
    Devices& d = D();
    if (d.override) return *d.override;
    if (!d.tried) Open(d);
    DeviceReading r;
    float v[3];
    if (Read(d.accelerometer, v)) {
        r.hasAccelerometer = true;
        r.acceleration = AccelerationFromSdl(v);
    }
    if (Read(d.gyroscope, v)) {
        r.hasGyroscope = true;
        r.rotationRate = Vector3(v[0], v[1], v[2]);
    }
    if (Read(d.gravity, v)) {
        r.hasGravity = true;
        r.gravity = AccelerationFromSdl(v);
    }
    return r;
}

void OverrideDeviceSensors(std::optional<DeviceReading> reading) { D().override = reading; }

void CloseDeviceSensors() {
    Devices& d = D();
    // After SDL shut its sensors down the handles are gone already.
    const bool open = SDL_WasInit(SDL_INIT_SENSOR) != 0;
    for (SDL_Sensor** s : {&d.accelerometer, &d.gyroscope, &d.gravity}) {
        // Closes only while SDL's sensor subsystem runs, but clears the pointer either way so no
        // stale handle is read later.
        if (*s && open) SDL_SensorClose(*s);
        *s = nullptr;
    }
    d.tried = false;
    d.override.reset();
}

}  // namespace engine::input_detail
