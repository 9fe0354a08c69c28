/*
 * Logs each requested URL in a list, then either records it or hands it to SDL, depending on the
 * recording mode.
 */
#include "engine/device/UrlOpener.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct UrlState {
    // Unset until SetRecording or the first isRecording call. The environment is read once and the
    // result kept, so later changes to it count only after Reset.
    std::optional<bool> recording;
    std::vector<std::string> requested;
};
UrlState& S() {
    static UrlState s;
    return s;
}
}  // namespace

bool UrlOpener::isRecording() {
    if (!S().recording) {
        const char* test = std::getenv("FIZZWORKS_TEST");
        S().recording = test && *test;
    }
    return *S().recording;
}

void UrlOpener::SetRecording(bool record) { S().recording = record; }

bool UrlOpener::Open(const std::string& url) {
    // Added before the attempt, so URLs that fail to open are listed too.
    S().requested.push_back(url);
    if (isRecording()) {
        Log::Info("URL: recorded " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("URL: cannot open " + url + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

const std::vector<std::string>& UrlOpener::Requested() { return S().requested; }

void UrlOpener::Reset() { S() = UrlState{}; }

}  // namespace engine
