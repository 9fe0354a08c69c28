// The push service starts with the identifier from configuration, or one given by code, and the
// identifier never reaches the log, a dump of the object or the preferences.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/device/PushService.h"
#include "engine/store/Preferences.h"
#include "services/NPushService.h"
#include "tests/services/ServicesWorld.h"

namespace {
using services::NPushService;

// Distinctive enough that finding it as a substring of a log line, the dump or the preferences can
// only mean the identifier got there from this test.
constexpr const char* kSecret = "push-app-7f3a9c21e0";

class Push : public fizztest::ServicesWorld {
protected:
    // The environment belongs to the process, not to the test, so the variable is cleared here or
    // the next test in the same run would start with this identifier.
    void TearDown() override {
        unsetenv(engine::PushService::kEnvironmentVariable);
        ServicesWorld::TearDown();
    }
    ::testing::AssertionResult NowhereToBeSeen(const std::string& dump) {
        for (const auto& l : logs()) {
            if (l.text.find(kSecret) != std::string::npos) return ::testing::AssertionFailure() << "logged: " << l.text;
        }
        if (dump.find(kSecret) != std::string::npos) return ::testing::AssertionFailure() << "dumped: " << dump;
        std::ifstream prefs(engine::Preferences::FilePath(), std::ios::binary);
        std::stringstream bytes;
        // The file is read whole and raw, so the search does not depend on how the preferences are
        // laid out.
        bytes << prefs.rdbuf();
        if (bytes.str().find(kSecret) != std::string::npos) return ::testing::AssertionFailure() << "stored";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Push, StartsFromConfigurationOrCodeAndNeverShowsTheIdentifier) {
    enum class From { Environment, SettingsFile, Code, Nothing };
    for (const From from : {From::Environment, From::SettingsFile, From::Code, From::Nothing}) {
        SCOPED_TRACE(int(from));
        // The loop reuses one process and one data folder, so both outside sources are cleared
        // first. Otherwise the file pass would still see the variable left by the pass before it.
        unsetenv(engine::PushService::kEnvironmentVariable);
        std::filesystem::remove(dataDir() / engine::PushService::kSettingsFile);
        if (from == From::Environment) setenv(engine::PushService::kEnvironmentVariable, kSecret, 1);
        if (from == From::SettingsFile) {
            std::ofstream(dataDir() / engine::PushService::kSettingsFile) << R"({"pushAppId": ")" << kSecret << R"("})";
        }
        StartServices(false);
        engine::Preferences::SetInt("touched", 1);  // the preferences file exists to look into
        auto* push = engine::SceneObject::Create("Push")->AddComponent<NPushService>();
        // Set after the component is added but before the first frame runs, which is when the test
        // expects the component to pick it up.
        if (from == From::Code) push->AppID = kSecret;
        Frames(1);
        EXPECT_EQ(engine::PushService::isInitialized(), from != From::Nothing);
        EXPECT_TRUE(push->AppID.empty()) << "the identifier stays in the component";
        if (from == From::Nothing) {
            // logs() is not emptied between passes, so a count of one in this last pass also shows
            // that the three configured passes did not log the message.
            EXPECT_EQ(LogCount("no application identifier configured"), 1);
        }
        EXPECT_TRUE(NowhereToBeSeen(Script("dump /Push")));
    }
}

}  // namespace
