#pragma once
// The push-notification service's start. Its application identifier is a value of the deployment:
// it comes from configuration, never from the code, and is never logged, shown or written anywhere.
// Configuration, first found wins:
//   1. the environment variable FIZZWORKS_PUSH_APP_ID;
//   2. "pushAppId" in settings.json in the persistent data folder: {"pushAppId": "…"}.
// Desktops have no push service: starting only records that the service would run.

#include <optional>
#include <string>

namespace engine {

class PushService {
public:
    static constexpr const char* kEnvironmentVariable = "FIZZWORKS_PUSH_APP_ID";
    static constexpr const char* kSettingsFile = "settings.json";
    static constexpr const char* kSettingsKey = "pushAppId";

    /// The configured identifier, or none (a damaged settings file logs one line, without its content).
    static std::optional<std::string> ConfiguredAppId();
    /// Starts the service's default instance with `appId`, or with the configured identifier when
    /// `appId` is empty. False (one log line) when there is none. Calling it again restarts it.
    static bool Initialize(const std::string& appId = {});
    static bool isInitialized();

    /// Forgets the identifier (its bytes are overwritten) and stops the service.
    static void Reset();
};

}  // namespace engine
