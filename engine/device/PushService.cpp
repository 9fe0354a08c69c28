/*
 * Finds the push identifier and records whether the service counts as started. Initialize prefers
 * its argument, then asks ConfiguredAppId, which tries the environment before the settings file.
 * The identifier and the started flag share one static state, which Reset clears.
 */
#include "engine/device/PushService.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

namespace engine {
namespace {
struct PushState {
    bool initialized = false;
    std::string appId;  // held for the service; never logged
};
PushState& S() {
    static PushState s;
    return s;
}
void Wipe(std::string& secret) {
    // Volatile writes keep the compiler from dropping stores to memory that is not read again.
    // They must come before clear, which sets the length this loop runs over to zero.
    for (char& c : secret) *static_cast<volatile char*>(&c) = 0;
    secret.clear();
}
}  // namespace

std::optional<std::string> PushService::ConfiguredAppId() {
    // A variable that is set but empty counts as absent, and the settings file is tried.
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) return std::string(env);
    const auto file = DataFolder::Path() / kSettingsFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // Parse without exceptions: a parse error's message quotes the text, which may hold the secret.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("Push: " + file.string() + " is not a JSON object; no push identifier read from it");
        return std::nullopt;
    }
    auto it = doc.find(kSettingsKey);
    // A missing file or key is a normal case and stays silent; only a malformed document or value
    // is logged.
    if (it == doc.end()) return std::nullopt;
    // The type test must come first, as get<std::string> throws on another type: {"pushAppId": 42}
    // is logged and ignored.
    if (!it->is_string() || it->get<std::string>().empty()) {
        Log::Warning(std::string("Push: \"") + kSettingsKey + "\" in " + file.string() + " is not a text; ignored");
        return std::nullopt;
    }
    return it->get<std::string>();
}

bool PushService::Initialize(const std::string& appId) {
    std::optional<std::string> id = appId.empty() ? ConfiguredAppId() : std::optional<std::string>(appId);
    // The old identifier goes even when no new one was found, so a failed restart leaves the
    // service off.
    Wipe(S().appId);
    S().initialized = false;
    if (!id) {
        Log::Warning(std::string("Push: no application identifier configured (") + kEnvironmentVariable + " or \"" +
                     kSettingsKey + "\" in " + kSettingsFile + "); push notifications are off");
        return false;
    }
    S().appId = std::move(*id);
    Wipe(*id);
    S().initialized = true;
    Log::Info("Push: service started (this platform delivers no push notifications)");
    return true;
}

bool PushService::isInitialized() { return S().initialized; }

void PushService::Reset() {
    Wipe(S().appId);
    S().initialized = false;
}

}  // namespace engine
