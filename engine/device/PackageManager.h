#pragma once
// Asking the operating system's package manager about other apps. Only phones have the bridge; on
// desktops every query fails with a message.

#include <string>

namespace engine {

/// The answer of a query.
struct PackageQuery {
    /// The bridge answered (false: `message` says why).
    bool succeeded = false;
    /// The package has a launchable entry (meaningful only when `succeeded`).
    bool installed = false;
    std::string message;
};

class PackageManager {
public:
    /// Whether the app `packageName` is installed and can be launched.
    static PackageQuery QueryLaunchable(const std::string& packageName);
};

}  // namespace engine
