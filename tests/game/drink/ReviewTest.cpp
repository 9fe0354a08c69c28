// The review prompt: the counter and the waiting time in the preferences store, the stars, the
// submit and its market link, the test switch, the close, and the link escaping.

#include <gtest/gtest.h>

#include "audio/PreferencesExtension.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/device/ReviewService.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "services/NReview.h"
#include "tests/support/TestWorld.h"

namespace fizztest {
namespace {

using engine::Clock;
using engine::Preferences;
using services::NReview;

constexpr int64_t kSecond = Clock::kTicksPerSecond;
constexpr int64_t kMinute = 60 * kSecond;
// A fixed moment: 2024-05-01 12:00 UTC.
constexpr int64_t kNow = Clock::kUnixEpochTicks + int64_t(1714564800) * kSecond;

class Review : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        WorldOptions o;
        o.game = game::Definition();
        StartWorld(o);
        Clock::SetForTests(kNow);
        engine::Application::setIdentifier("com.fizzworks.game");
    }
    // A prompt with five stars, a submit label with its button and a comment field; Awake runs at
    // once, Start in the next frame.
    NReview* Prompt(int counterShow, int timerShowMinutes, bool isTest) {
        engine::SceneObject* panel = engine::SceneObject::Create("Review");
        panel->SetActive(false);
        engine::SceneObject* holder = engine::SceneObject::Create("NReview");
        holder->SetActive(false);
        auto* r = holder->AddComponent<NReview>();
        r->counterShow = counterShow;
        r->timerShow = timerShowMinutes;
        r->isTest = isTest;
        r->mainPanel = panel;
        r->activeStar = engine::Sprite::Create(nullptr, {0, 0, 2, 2});
        r->disableStar = engine::Sprite::Create(nullptr, {0, 0, 2, 2});
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject* star = engine::SceneObject::Create("Star", panel);
            star->UseTransform<engine::RectTransform>();
            r->startList.emplace_back(star->AddComponent<engine::Image>());
        }
        engine::SceneObject* submit = engine::SceneObject::Create("Submit", panel);
        submit->UseTransform<engine::RectTransform>();
        r->t_submit = submit->AddComponent<engine::Text>();
        submit->AddComponent<engine::Button>()->interactable = false;
        engine::SceneObject* comment = engine::SceneObject::Create("Comment", panel);
        comment->SetActive(false);
        r->inputComment = comment;
        holder->SetActive(true);
        return r;
    }
    static int Counter() { return Preferences::GetInt("counterShow", -99); }
    static int64_t Timer() { return game::PreferencesExtension::GetLong("timerShow", 0); }
    static bool PanelShown(NReview* r) { return r->mainPanel->activeSelf(); }
    static int ActiveStars(NReview* r) {
        int n = 0;
        for (const auto& s : r->startList) n += s->sprite == r->activeStar ? 1 : 0;
        return n;
    }
};

// Fresh install, counterShow 3: the start's occasion stores 2, the next 3; the one after shows the
// prompt once ten seconds have passed since the first start, and stores 1.
TEST_F(Review, FreshInstallCountsThenShowsAfterTenSeconds) {
    NReview* r = Prompt(3, 30, true);
    EXPECT_EQ(Timer(), kNow + 10 * kSecond) << "the first start allows a prompt 10 s later";
    Frames(1);
    EXPECT_EQ(Counter(), 2);
    r->ShowRateUs();
    EXPECT_EQ(Counter(), 3);
    EXPECT_FALSE(PanelShown(r));

    Clock::AdvanceForTests(10 * kSecond);  // not strictly later yet
    r->ShowRateUs();
    EXPECT_FALSE(PanelShown(r));
    EXPECT_EQ(Counter(), 4);

    Clock::AdvanceForTests(1);
    r->ShowRateUs();
    EXPECT_TRUE(PanelShown(r));
    EXPECT_EQ(Counter(), 1);
    EXPECT_EQ(Timer(), kNow + 10 * kSecond + 1 + 30 * kMinute);

    // A later start keeps the stored time (it is not 0).
    NReview* again = Prompt(3, 30, true);
    (void)again;
    EXPECT_EQ(Timer(), kNow + 10 * kSecond + 1 + 30 * kMinute);
}

// counterShow 0: every occasion whose time has come shows the prompt.
TEST_F(Review, CounterZeroShowsWheneverTheTimeHasCome) {
    NReview* r = Prompt(0, 0, true);
    Frames(1);
    EXPECT_FALSE(PanelShown(r)) << "not before 10 s";
    Clock::AdvanceForTests(11 * kSecond);
    for (int i = 0; i < 3; ++i) {
        r->Hide();
        ASSERT_FALSE(PanelShown(r));
        Clock::AdvanceForTests(1);
        r->ShowRateUs();
        EXPECT_TRUE(PanelShown(r)) << "occasion " << i;
    }
}

// Four or five stars submit at once and open the market page; the review is recorded unless in
// test mode, and then the prompt never comes back, its counter untouched.
TEST_F(Review, HighRatingGoesToTheMarketAndEndsThePrompt) {
    NReview* r = Prompt(0, 5, false);
    Frames(1);
    r->ShowRateButton();
    r->RateStar(4);
    EXPECT_EQ(ActiveStars(r), 4);
    EXPECT_EQ(r->startList[4]->sprite, r->disableStar);
    ASSERT_EQ(engine::UrlOpener::Requested().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Requested()[0], "market://details?id=com.fizzworks.game");
    EXPECT_FALSE(PanelShown(r));
    EXPECT_EQ(Preferences::GetInt("isReview", 0), 1);
    EXPECT_EQ(Timer(), kNow + 5 * kMinute);
    EXPECT_FALSE(r->inputComment->activeSelf());

    Preferences::SetInt("counterShow", 17);
    Clock::AdvanceForTests(60 * kMinute);
    r->ShowRateUs();
    EXPECT_FALSE(PanelShown(r));
    EXPECT_EQ(Counter(), 17) << "nothing is touched once reviewed";
}

// One to three stars light their stars, ready the submit button and offer the comment field; the
// submit then closes without a market link. In test mode nothing is recorded.
TEST_F(Review, LowRatingWaitsForSubmit) {
    NReview* r = Prompt(0, 5, true);
    Frames(1);
    r->ShowRateButton();
    r->RateStar(2);
    EXPECT_EQ(ActiveStars(r), 2);
    EXPECT_TRUE(PanelShown(r));
    EXPECT_TRUE(r->inputComment->activeSelf());
    EXPECT_EQ(r->t_submit->color, engine::Color::FromBytes(255, 67, 0, 255));
    EXPECT_TRUE(r->t_submit->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(engine::UrlOpener::Requested().empty());

    r->RateStar(5);  // test mode: submits without recording
    EXPECT_EQ(ActiveStars(r), 5);
    EXPECT_FALSE(PanelShown(r));
    EXPECT_EQ(Preferences::GetInt("isReview", 0), 0);
    EXPECT_EQ(engine::UrlOpener::Requested().size(), 1u);

    r->ShowRateButton();
    r->RateStar(1);
    r->Submit();
    EXPECT_FALSE(PanelShown(r));
    EXPECT_EQ(engine::UrlOpener::Requested().size(), 1u) << "no market link for one star";
    Clock::AdvanceForTests(6 * kMinute);
    r->ShowRateUs();
    EXPECT_TRUE(PanelShown(r)) << "the prompt keeps returning in test mode";
}

// Star counts the list cannot hold light what there is and nothing more.
TEST_F(Review, StarCountsOutsideTheListAreSafe) {
    NReview* r = Prompt(0, 5, true);
    Frames(1);
    r->RateStar(9);
    EXPECT_EQ(ActiveStars(r), 5);
    r->RateStar(-2);
    EXPECT_EQ(ActiveStars(r), 0);
    EXPECT_TRUE(r->inputComment->activeSelf());
}

// Closing postpones the next prompt by timerShow minutes from the moment of closing.
TEST_F(Review, ClosingPostponesTheNextPrompt) {
    NReview* r = Prompt(0, 45, true);
    Frames(1);
    Clock::AdvanceForTests(3 * kMinute);
    r->Hide();
    EXPECT_EQ(Timer(), kNow + 3 * kMinute + 45 * kMinute);
    Clock::AdvanceForTests(45 * kMinute);
    r->ShowRateUs();
    EXPECT_FALSE(PanelShown(r)) << "exactly at the stored moment is not yet later";
    Clock::AdvanceForTests(1);
    r->ShowRateUs();
    EXPECT_TRUE(PanelShown(r));
}

// A counter stored at the top of the range stays there rather than wrapping to the lowest value.
TEST_F(Review, CounterAtTheTopOfTheRangeDoesNotWrap) {
    Preferences::SetInt("counterShow", std::numeric_limits<int32_t>::max());
    NReview* r = Prompt(1000, 5, true);
    Frames(1);
    EXPECT_EQ(Counter(), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(PanelShown(r)) << "not before 10 s";
}

// At start the review service is asked for a flow; on a desktop it answers that there is no store.
TEST_F(Review, StartAsksTheReviewServiceAndLogsItsError) {
    Prompt(3, 5, true);
    Frames(3);
    EXPECT_EQ(LogCount("CreateInAppReview"), 1);
    EXPECT_TRUE(LogHas("Error StoreUnavailable"));

    engine::ReviewService::SetDesktopAnswerForTests(engine::ReviewError::None);
    Prompt(3, 5, true);
    Frames(3);
    EXPECT_EQ(LogCount("CreateInAppReview"), 2);
    EXPECT_EQ(LogCount("Error "), 1) << "a flow came: no error";
}

TEST_F(Review, EscapingKeepsSpacesAsPercentTwenty) {
    NReview* r = Prompt(3, 5, true);
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c :
         {Case{"a b", "a%20b"}, Case{"a+b", "a%2Bb"}, Case{"Fizz-works_1.0~", "Fizz-works_1.0~"},
          Case{"x@y.com?s=1&t=2", "x%40y.com%3Fs%3D1%26t%3D2"}, Case{"caf\xc3\xa9", "caf%C3%A9"},
          Case{"", ""}}) {
        EXPECT_EQ(r->MyEscapeURL(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace fizztest
