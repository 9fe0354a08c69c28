#pragma once
// The phone's own sensors through SDL: the accelerometer, the gyroscope and, on Android, the
// gravity sensor. Opened at the first read once SDL runs (the app has initialised its video);
// desktops have none, and then the input falls back to emulation.

#include <optional>

#include "engine/core/Math.h"

namespace engine::input_detail {

/// One frame of sensor values, along the device's natural (portrait) axes: x to the right, y to the
/// top, z out of the screen.
struct DeviceReading {
    bool hasAccelerometer = false;
    Vector3 acceleration{0, -1, 0};  // g; upright and still: (0, -1, 0)
    bool hasGyroscope = false;
    Vector3 rotationRate{0, 0, 0};  // radians per second about the axes
    bool hasGravity = false;
    Vector3 gravity{0, -1, 0};  // g
};

/// The latest values (nothing found: hasAccelerometer is false).
DeviceReading ReadDeviceSensors();

/// Tests and tools: stand in for a device with fixed readings; none gives the real device back.
void OverrideDeviceSensors(std::optional<DeviceReading> reading);

/// SDL reports m/s² with +y up out of the top while upright; the game reads g with upright (0, -1, 0).
Vector3 AccelerationFromSdl(const float values[3]);

/// Closes what was opened (process reset).
void CloseDeviceSensors();

}  // namespace engine::input_detail
