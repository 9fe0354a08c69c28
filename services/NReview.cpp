/*
 * Decides from values in the preferences store when the rating panel appears and carries the
 * player's choice to its end. Awake sets the first waiting time before Start counts one occasion
 * through ShowRateUs. RateStar keeps the chosen number in rateCount, which Submit reads to decide
 * about the market page, so Submit depends on the last RateStar call. Submit closes through Hide,
 * which restarts the waiting time; the counter changes only in ShowRateUs.
 */
#include "services/NReview.h"

#include <algorithm>
#include <limits>

#include "audio/PreferencesExtension.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace services {

namespace {
constexpr int64_t kFirstPromptDelayTicks = 10 * engine::Clock::kTicksPerSecond;
constexpr int64_t kTicksPerMinute = 60 * engine::Clock::kTicksPerSecond;
// Exclusive bound: three stars still lead to the comment field, four open the market.
constexpr int32_t kStarsThatGoToMarket = 3;
const engine::Color kSubmitReady = engine::Color::FromBytes(255, 67, 0, 255);
}  // namespace

void NReview::Reflect(engine::TypeBuilder<NReview>& t) {
    t.Field("t_submit", &NReview::t_submit)
        .Field("startList", &NReview::startList)
        .Field("activeStar", &NReview::activeStar)
        .Field("disableStar", &NReview::disableStar)
        .Field("mainPanel", &NReview::mainPanel)
        .Field("counterShow", &NReview::counterShow)
        .Field("timerShow", &NReview::timerShow)
        .Field("rateCount", &NReview::rateCount)
        .Field("isTest", &NReview::isTest)
        .Field("inputComment", &NReview::inputComment)
        .Operation("ShowRateUs", &NReview::ShowRateUs)
        .Operation("RateStar", &NReview::RateStar)
        .Operation("Submit", &NReview::Submit)
        .Operation("Hide", &NReview::Hide)
        .Operation("ShowRateButton", &NReview::ShowRateButton)
        .Operation("MyEscapeURL", &NReview::MyEscapeURL);
}

void NReview::ResetStatics() {
    Instance = nullptr;
}

// timerShow is widened to 64 bits on the way in, so many minutes multiply without 32-bit overflow.
int64_t NReview::TicksFromNow(int64_t minutes) {
    return engine::Clock::UtcNowTicks() + minutes * kTicksPerMinute;
}

void NReview::Awake() {
    Instance = this;
    // The review service is the platform's; there is nothing to make but the intent to use it.
    _reviewManager = true;
    // Zero stands for no stored moment, so later starts keep the time already stored. The delay
    // also stops the very first ShowRateUs from showing the panel at once, even with counterShow
    // at 0.
    if (game::PreferencesExtension::GetLong(kTimerKey, 0) == 0) {
        game::PreferencesExtension::SetLong(kTimerKey, engine::Clock::UtcNowTicks() + kFirstPromptDelayTicks);
    }
}

void NReview::Start() {
    ShowRateUs();
    StartCoroutine(CreateInAppReview());
}

engine::Coroutine NReview::CreateInAppReview() {
    if (_playReviewInfo) co_return;
    engine::Log::Info("CreateInAppReview");
    auto request = engine::ReviewService::RequestReviewFlow();
    // A named awaiter: GCC 12 destroys a temporary one twice when the routine is stopped mid-wait.
    const engine::WaitUntil answered{[request] { return request->done; }};
    co_await answered;
    // On an error _playReviewInfo stays empty, so running the routine again makes a new request.
    if (request->error != engine::ReviewError::None) {
        engine::Log::Info(std::string("Error ") + engine::ReviewErrorName(request->error));
        co_return;
    }
    _playReviewInfo = request->info;
}

void NReview::ShowRateUs() {
    if (engine::Preferences::GetInt(kReviewedKey, 0) == 1) return;
    const int64_t now = engine::Clock::UtcNowTicks();
    // Both conditions must hold, with the stored moment strictly past. With counterShow 3, an
    // empty store and the time already come, the first two calls leave 2 and 3, and the third
    // shows the panel and leaves 1; from there it again takes three calls.
    if (engine::Preferences::GetInt(kCounterKey, 0) >= counterShow &&
        game::PreferencesExtension::GetLong(kTimerKey, 0) < now) {
        engine::Preferences::SetInt(kCounterKey, 0);
        // Set on showing as well as in Hide, so a panel left open when the game ends still
        // postpones the next one.
        game::PreferencesExtension::SetLong(kTimerKey, TicksFromNow(timerShow));
        if (engine::SceneObject* panel = mainPanel.get()) panel->SetActive(true);
    }
    // A counter stored at the top of the range stays there instead of wrapping round.
    const int32_t counted = engine::Preferences::GetInt(kCounterKey, 1);
    engine::Preferences::SetInt(kCounterKey,
                                counted == std::numeric_limits<int32_t>::max() ? counted : counted + 1);
}

void NReview::RateStar(int32_t StarCount) {
    // Every star is cleared first so that a lower second choice unlights the rest: 3 and then 2
    // leaves two lit.
    for (const auto& star : startList) {
        if (engine::Image* image = star.get()) image->sprite = disableStar;
    }
    // Stars beyond the list (or a negative count) light nothing more.
    const size_t lit = StarCount > 0 ? std::min(static_cast<size_t>(StarCount), startList.size()) : 0;
    for (size_t i = 0; i < lit; ++i) {
        if (engine::Image* image = startList[i].get()) image->sprite = activeStar;
    }
    rateCount = StarCount;
    if (engine::Text* label = t_submit.get()) {
        label->color = kSubmitReady;
        if (auto* button = label->GetComponent<engine::Button>()) button->interactable = true;
    }
    if (rateCount > kStarsThatGoToMarket) {
        Submit();
    } else if (engine::SceneObject* comment = inputComment.get()) {
        comment->SetActive(true);
    }
}

void NReview::Submit() {
    if (!isTest) game::PreferencesExtension::SetBool(kReviewedKey, true);
    // Escaped, so an identifier with reserved characters cannot end the query or add to it.
    if (rateCount > kStarsThatGoToMarket)
        engine::UrlOpener::Open(kMarketPrefix + MyEscapeURL(engine::Application::identifier()));
    Hide();
}

void NReview::Hide() {
    if (engine::SceneObject* panel = mainPanel.get()) panel->SetActive(false);
    game::PreferencesExtension::SetLong(kTimerKey, TicksFromNow(timerShow));
}

// Neither reads nor changes the counter, the waiting time or the reviewed mark, so it works after
// a submitted review too.
void NReview::ShowRateButton() {
    if (engine::SceneObject* panel = mainPanel.get()) panel->SetActive(true);
}

std::string NReview::MyEscapeURL(const std::string& url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(url.size() * 3);
    for (const char ch : url) {
        // Unsigned, because a UTF-8 byte above 127 can be negative as a char and would index kHex
        // out of range; "é" is the bytes C3 A9 and becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            escaped += ch;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        }
    }
    // Mail and market links want "%20" for a space, never "+".
    std::string out;
    out.reserve(escaped.size() + 8);
    // A plus in the input is already "%2B" here, so each remaining plus was a space: "a b+c" goes
    // through "a+b%2Bc" to "a%20b%2Bc".
    for (const char ch : escaped) {
        if (ch == '+')
            out += "%20";
        else
            out += ch;
    }
    return out;
}

}  // namespace services
