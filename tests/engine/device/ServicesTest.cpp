/*
 * Covers the smaller device services on a desktop: permissions, store reviews, posted callbacks,
 * opening URLs and package queries. Requests return at once and their answers arrive when a frame
 * runs, so the tests make a call, check that nothing was heard yet, run a frame and then compare.
 * The last test covers the life of the device subsystem across a second install and a process
 * reset.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/MainThreadCallbacks.h"
#include "engine/device/PackageManager.h"
#include "engine/device/Permissions.h"
#include "engine/device/ReviewService.h"
#include "engine/device/UrlOpener.h"
#include "tests/engine/device/DeviceTestSupport.h"

using namespace engine;
using fizztest::DeviceTest;

namespace {

TEST_F(DeviceTest, PermissionsAreGrantedUnlessATestDeniesThem) {
    EXPECT_TRUE(Permissions::HasUserAuthorized(Permissions::kWriteExternalStorage));
    // A denial holds for one permission name; the storage permission stays granted.
    Permissions::SetDeniedForTests("android.permission.CAMERA");
    EXPECT_FALSE(Permissions::HasUserAuthorized("android.permission.CAMERA"));
    EXPECT_TRUE(Permissions::HasUserAuthorized(Permissions::kWriteExternalStorage));

    std::vector<std::pair<std::string, bool>> answers;
    for (const char* p : {"android.permission.CAMERA", Permissions::kWriteExternalStorage}) {
        // p is captured by value because the loop variable is gone when the callback runs in
        // NextFrame; answers outlives that frame and can be a reference.
        Permissions::Request(p, [&answers, p](bool granted) { answers.emplace_back(p, granted); });
    }
    EXPECT_TRUE(answers.empty());  // not inside the call
    NextFrame();
    // Both answers arrive in the same frame, in the order of the requests.
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{"android.permission.CAMERA", false},
                                                                  {Permissions::kWriteExternalStorage, true}}));
    // A denied request is recorded too.
    EXPECT_EQ(Permissions::Requested().size(), 2u);

    Permissions::SetDeniedForTests("android.permission.CAMERA", false);
    EXPECT_TRUE(Permissions::HasUserAuthorized("android.permission.CAMERA"));
}

TEST_F(DeviceTest, AReviewRequestOnADesktopAnswersWithAnErrorInALaterFrame) {
    // Empty means the callback never ran, which differs from an answer of ReviewError::None.
    std::optional<ReviewError> heard;
    // The result is given twice, through the returned request and through the callback, and both
    // must agree.
    auto request = ReviewService::RequestReviewFlow([&](const ReviewFlowRequest& r) { heard = r.error; });
    EXPECT_FALSE(request->done);
    NextFrame();
    ASSERT_TRUE(request->done);
    EXPECT_EQ(request->error, ReviewError::StoreUnavailable);
    EXPECT_EQ(heard, ReviewError::StoreUnavailable);
    EXPECT_STREQ(ReviewErrorName(request->error), "StoreUnavailable");
}

TEST_F(DeviceTest, AReviewFlowThatSucceedsCanBeLaunched) {
    // Without this the desktop answers StoreUnavailable, as the test above shows, and there would
    // be no info to launch with.
    ReviewService::SetDesktopAnswerForTests(ReviewError::None);
    auto request = ReviewService::RequestReviewFlow();
    NextFrame();
    ASSERT_TRUE(request->done);
    ASSERT_EQ(request->error, ReviewError::None);
    std::vector<ReviewError> outcomes;
    ReviewService::LaunchReviewFlow(request->info, [&](ReviewError e) { outcomes.push_back(e); });
    ReviewService::LaunchReviewFlow(ReviewInfo{}, [&](ReviewError e) { outcomes.push_back(e); });  // never asked for
    NextFrame();
    // Outcomes keep the order of the launches: the info from the finished request works, the
    // default one fails.
    EXPECT_EQ(outcomes, (std::vector<ReviewError>{ReviewError::None, ReviewError::LaunchFailed}));
}

TEST_F(DeviceTest, AnswersPostedWhileAnswersRunWaitForTheNextFrame) {
    int first = 0, second = 0;
    MainThreadCallbacks::Post([&] {
        ++first;
        // Posted while the callbacks are being run. Because it waits, a callback that posts itself
        // again runs once a frame instead of holding up one frame forever.
        MainThreadCallbacks::Post([&] { ++second; });
    });
    NextFrame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    NextFrame();
    EXPECT_EQ(second, 1);
}

TEST_F(DeviceTest, UrlsAreRecordedInsteadOfOpenedUnderTheTestRunner) {
    EXPECT_TRUE(UrlOpener::isRecording());
    // Open reports success although the address was only recorded.
    EXPECT_TRUE(UrlOpener::Open("market://details?id=com.example.game"));
    EXPECT_EQ(UrlOpener::Requested(), (std::vector<std::string>{"market://details?id=com.example.game"}));
}

TEST_F(DeviceTest, ThePackageManagerBridgeFailsOnADesktopWithAMessage) {
    const PackageQuery q = PackageManager::QueryLaunchable("com.example.other");
    EXPECT_FALSE(q.succeeded);
    EXPECT_FALSE(q.installed);
    // The message must name the package that was asked for.
    EXPECT_NE(q.message.find("com.example.other"), std::string::npos);
}

TEST_F(DeviceTest, InstallingAgainKeepsOneSubsystemAndAResetStartsAfresh) {
    InstallDevice();
    int count = 0;
    // The comparison adds 1 for each subsystem that is a DeviceServices, so a second copy would
    // make the count 2.
    for (auto* s : Engine::Subsystems()) count += dynamic_cast<DeviceServices*>(s) != nullptr;
    EXPECT_EQ(count, 1);

    // Leaves a denial and an undelivered callback behind, so the reset has state to drop.
    Permissions::SetDeniedForTests(Permissions::kWriteExternalStorage);
    bool ran = false;
    MainThreadCallbacks::Post([&] { ran = true; });
    ResetProcessState();
    EXPECT_TRUE(Permissions::HasUserAuthorized(Permissions::kWriteExternalStorage));
    EXPECT_EQ(Engine::GetSubsystem<DeviceServices>(), nullptr);
    // Installed again before the frame, so that ran staying false shows the callback was dropped,
    // not just that no device module was there.
    InstallDevice();
    NextFrame();
    EXPECT_FALSE(ran);  // dropped with the old run
    EXPECT_NE(Engine::GetSubsystem<DeviceServices>(), nullptr);
}

}  // namespace
