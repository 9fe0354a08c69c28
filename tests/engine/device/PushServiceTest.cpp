/*
 * Checks where the push service takes its identifier from and that the identifier stays out of the
 * log. The Push fixture starts each test with no configuration; the tests then add an environment
 * variable, a settings file or a direct argument and initialize the service. Log lines gathered by
 * the base fixture are searched afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/device/PushService.h"
#include "engine/store/DataFolder.h"
#include "tests/engine/device/DeviceTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The log search and the DamagedFile case repeat the tail of this text, so all three must change
// together.
constexpr const char* kSecret = "1:4242:android:c0ffee5ecret";

class Push : public fizztest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // A value from the surrounding shell or an earlier test would otherwise win over the
        // settings file.
        unsetenv(PushService::kEnvironmentVariable);
        DataFolder::SetPath(scratch_ / "data");
        fs::create_directories(scratch_ / "data");
        Log::SetPrintLevel(LogLevel::Verbose);  // even the most verbose lines must not hold it
    }
    void WriteSettings(const std::string& text) { std::ofstream(scratch_ / "data" / PushService::kSettingsFile) << text; }
    // Every line logged so far, none of which may hold the identifier.
    void ExpectSecretNeverLogged() {
        // Searching for the tail alone also catches a line that quotes only part of the
        // identifier.
        for (const auto& l : lines_) EXPECT_EQ(l.text.find("c0ffee5ecret"), std::string::npos) << l.text;
    }
};

TEST_F(Push, TheIdentifierComesFromTheEnvironmentFirst) {
    setenv(PushService::kEnvironmentVariable, kSecret, 1);
    // The file holds a different identifier, so the comparison shows which source won.
    WriteSettings(R"({"pushAppId": "1:1:android:other"})");
    EXPECT_EQ(PushService::ConfiguredAppId(), kSecret);
    EXPECT_TRUE(PushService::Initialize());
    EXPECT_TRUE(PushService::isInitialized());
    ExpectSecretNeverLogged();
}

TEST_F(Push, ThenFromTheSettingsFileInTheDataFolder) {
    WriteSettings(std::string(R"({"other": 1, "pushAppId": ")") + kSecret + "\"}");
    EXPECT_EQ(PushService::ConfiguredAppId(), kSecret);
    EXPECT_TRUE(PushService::Initialize());
    ExpectSecretNeverLogged();
}

TEST_F(Push, AnIdentifierGivenByTheCallerIsNotLoggedEither) {
    EXPECT_TRUE(PushService::Initialize(kSecret));
    EXPECT_TRUE(PushService::isInitialized());
    ExpectSecretNeverLogged();
}

struct NoId {
    const char* label;
    const char* settings;  // null: no file
    int lines;             // log lines expected
};
void PrintTo(const NoId& c, std::ostream* os) { *os << c.label; }

class PushWithoutIdentifier : public Push, public ::testing::WithParamInterface<NoId> {};

TEST_P(PushWithoutIdentifier, StaysOffWithoutLeakingTheFile) {
    if (GetParam().settings) WriteSettings(GetParam().settings);
    TakeLog();
    EXPECT_FALSE(PushService::Initialize());
    EXPECT_FALSE(PushService::isInitialized());
    // Must run before TakeLog, which empties lines_ and would leave nothing to search.
    ExpectSecretNeverLogged();
    EXPECT_EQ(static_cast<int>(TakeLog().size()), GetParam().lines);
}

// A missing file or key costs one line. A file that does not parse, or a number where text is
// expected, costs two.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushWithoutIdentifier,
    ::testing::Values(NoId{"NoConfiguration", nullptr, 1}, NoId{"NoKey", R"({"volume": 1})", 1},
                      // A damaged file holding the identifier: the parse error must not quote it.
                      NoId{"DamagedFile", "{\"pushAppId\": \"1:4242:android:c0ffee5ecret\",, oops", 2},
                      NoId{"NotAText", R"({"pushAppId": 42})", 2}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
