#pragma once
// The device module's one entry point.

#include <filesystem>
#include <optional>

namespace engine {

/// Options for InstallDevice.
struct DeviceSettings {
    /// The pictures folder the gallery saves into (the app's --pictures-dir); empty: the default.
    std::filesystem::path picturesFolder;
    /// Record URLs instead of opening them (tests, automation); none: on under the test runner only.
    std::optional<bool> recordUrls;
};

/// Applies the settings and adds the device subsystem, which delivers the services' answers each
/// frame. Calling it again while installed only applies the settings; after ResetProcessState it
/// installs afresh.
void InstallDevice(const DeviceSettings& settings = {});

}  // namespace engine
