/*
 * Imitates a store's review flow with a configurable answer and a counter of flows given out.
 * RequestReviewFlow hands back a shared request that is filled in when its posted callback runs;
 * LaunchReviewFlow then checks the flow number against the counter and posts its outcome.
 */
#include "engine/device/ReviewService.h"

#include "engine/device/MainThreadCallbacks.h"

namespace engine {
namespace {
struct ReviewState {
    ReviewError answer = ReviewError::StoreUnavailable;
    uint64_t flows = 0;
};
ReviewState& S() {
    static ReviewState s;
    return s;
}
}  // namespace

const char* ReviewErrorName(ReviewError error) {
    switch (error) {
        case ReviewError::None: return "None";
        case ReviewError::StoreUnavailable: return "StoreUnavailable";
        case ReviewError::RequestFailed: return "RequestFailed";
        case ReviewError::LaunchFailed: return "LaunchFailed";
    }
    return "RequestFailed";
}

std::shared_ptr<const ReviewFlowRequest> ReviewService::RequestReviewFlow(
    std::function<void(const ReviewFlowRequest&)> answered) {
    auto request = std::make_shared<ReviewFlowRequest>();
    const ReviewError answer = S().answer;
    // The callback shares ownership of the request, so it can be filled in even if the caller
    // dropped its pointer. The answer is the one set at the time of asking.
    MainThreadCallbacks::Post([request, answer, answered = std::move(answered)] {
        request->done = true;
        request->error = answer;
        // Numbers start at 1 and are taken on delivery, so 0 marks a request without a flow.
        if (answer == ReviewError::None) request->info.flow = ++S().flows;
        if (answered) answered(*request);
    });
    return request;
}

void ReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewError)> finished) {
    if (!finished) return;
    ReviewError outcome = S().answer;
    // After two flows, 1 and 2 can be launched, even repeatedly, while 0 and 3 give LaunchFailed.
    // Any other configured answer is passed on as it is.
    if (outcome == ReviewError::None && (info.flow == 0 || info.flow > S().flows)) outcome = ReviewError::LaunchFailed;
    MainThreadCallbacks::Post([finished = std::move(finished), outcome] { finished(outcome); });
}

void ReviewService::SetDesktopAnswerForTests(ReviewError answer) { S().answer = answer; }

void ReviewService::Reset() { S() = ReviewState{}; }

}  // namespace engine
