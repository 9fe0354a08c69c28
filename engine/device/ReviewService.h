#pragma once
// The store's in-app review flow: ask for a flow, then launch it with what the request gave.
// Desktops have no store: requests answer with StoreUnavailable (a test may choose the answer).
// Answers come on the main thread in a later frame.

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

enum class ReviewError { None = 0, StoreUnavailable = 1, RequestFailed = 2, LaunchFailed = 3 };
/// "None", "StoreUnavailable", "RequestFailed", "LaunchFailed".
const char* ReviewErrorName(ReviewError error);

/// What a successful request gives: the flow to launch.
struct ReviewInfo {
    uint64_t flow = 0;
};

/// A request on its way: done once answered; then either an error or the info.
struct ReviewFlowRequest {
    bool done = false;
    ReviewError error = ReviewError::None;
    ReviewInfo info;
};

class ReviewService {
public:
    /// Asks for a review flow. The returned request fills in when the answer comes (a routine can
    /// wait until `done`); `answered`, if given, is called then too.
    static std::shared_ptr<const ReviewFlowRequest> RequestReviewFlow(
        std::function<void(const ReviewFlowRequest&)> answered = {});
    /// Shows the review card of a flow got from a request; `finished` gets the outcome later.
    static void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> finished = {});

    /// Test hook: what the desktop answers from now on (None: requests and launches succeed).
    static void SetDesktopAnswerForTests(ReviewError answer);

    static void Reset();
};

}  // namespace engine
