#pragma once
// Whether another app is installed, asked of the operating system's package manager.

#include <string>

namespace services {

/// The installed-app check (all static).
class NIsInstall {
public:
    /// True when the package `bundleID` has a launchable entry. Any failure of the bridge writes
    /// "exception" and its message to the log and answers false.
    static bool IsAppInstalled(const std::string& bundleID);
};

}  // namespace services
