#pragma once
// Opens links (web pages, the app market) with the system's handler, through SDL. In tests and
// automation it records them instead, so no run ever starts a browser.

#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    /// Opens `url`, or records it while recording. Returns false (with one log line) when the system
    /// could not open it.
    static bool Open(const std::string& url);

    /// Record instead of opening. On by default under the test runner (FIZZWORKS_TEST).
    static void SetRecording(bool record);
    static bool isRecording();
    /// Every URL asked for, opened or recorded, in order.
    static const std::vector<std::string>& Requested();

    static void Reset();
};

}  // namespace engine
