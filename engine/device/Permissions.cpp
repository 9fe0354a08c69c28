/*
 * Keeps a set of denied permission names and a log of requests in one static table. A name not in
 * the set counts as granted, so HasUserAuthorized is a plain lookup, and Request posts that same
 * answer for later.
 */
#include "engine/device/Permissions.h"

#include <set>

#include "engine/device/MainThreadCallbacks.h"

namespace engine {
namespace {
struct PermissionTable {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> denied;
    std::vector<std::string> requested;
};
PermissionTable& S() {
    static PermissionTable s;
    return s;
}
}  // namespace

const char* PermissionStateName(PermissionState state) {
    switch (state) {
        case PermissionState::Denied: return "Denied";
        case PermissionState::Granted: return "Granted";
        case PermissionState::ShouldAsk: return "ShouldAsk";
    }
    return "Denied";
}

bool Permissions::HasUserAuthorized(std::string_view permission) { return !S().denied.count(permission); }

void Permissions::Request(std::string_view permission, std::function<void(bool)> answered) {
    S().requested.emplace_back(permission);
    if (!answered) return;
    // The answer is fixed now: denying the permission before the callback runs does not change it.
    const bool granted = HasUserAuthorized(permission);
    MainThreadCallbacks::Post([answered = std::move(answered), granted] { answered(granted); });
}

const std::vector<std::string>& Permissions::Requested() { return S().requested; }

void Permissions::SetDeniedForTests(std::string_view permission, bool denied) {
    // Erases by iterator, since erasing by a string_view key needs a newer standard library than
    // finding by one.
    if (denied) S().denied.emplace(permission);
    else if (auto it = S().denied.find(permission); it != S().denied.end()) S().denied.erase(it);
}

void Permissions::Reset() { S() = PermissionTable{}; }

}  // namespace engine
