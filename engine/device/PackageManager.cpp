/*
 * Answers each query at once with both flags left false and a message naming the platform and
 * package.
 */
#include "engine/device/PackageManager.h"

#include "engine/core/Application.h"

namespace engine {

PackageQuery PackageManager::QueryLaunchable(const std::string& packageName) {
    PackageQuery q;
    q.message = "no package-manager bridge on the " + Application::platform() + " platform (asked about '" +
                packageName + "')";
    return q;
}

}  // namespace engine
