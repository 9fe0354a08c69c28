/*
 * Asks the package manager for a launchable entry and folds a failed query and a missing app into
 * the same false; only the failure is logged.
 */
#include "services/NIsInstall.h"

#include "engine/core/Log.h"
#include "engine/device/PackageManager.h"

namespace services {

bool NIsInstall::IsAppInstalled(const std::string& bundleID) {
    engine::Log::Info(" ********LaunchOtherApp ");
    const engine::PackageQuery answer = engine::PackageManager::QueryLaunchable(bundleID);
    if (!answer.succeeded) {
        engine::Log::Info("exception" + answer.message);
        return false;
    }
    return answer.installed;
}

}  // namespace services
