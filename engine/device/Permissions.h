#pragma once
// Run-time permissions by name, as a phone grants them. Desktops have none to ask for: every
// permission is granted, unless a test denies it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the gallery (and other services that need a permission) report.
enum class PermissionState { Denied = 0, Granted = 1, ShouldAsk = 2 };
/// "Denied", "Granted", "ShouldAsk".
const char* PermissionStateName(PermissionState state);

class Permissions {
public:
    /// Writing pictures into the shared gallery.
    static constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    /// Whether the user has granted `permission`.
    static bool HasUserAuthorized(std::string_view permission);
    /// Asks the user for `permission` without waiting; `answered` (if given) gets the outcome on the
    /// main thread in the next frame.
    static void Request(std::string_view permission, std::function<void(bool granted)> answered = {});
    /// Every permission requested so far, in order (tests and the automation log).
    static const std::vector<std::string>& Requested();

    /// Test hook: from now on `permission` is denied (or granted again), and requests for it are refused.
    static void SetDeniedForTests(std::string_view permission, bool denied = true);

    /// Back to program start: everything granted, nothing requested.
    static void Reset();
};

}  // namespace engine
