#pragma once
// Asks the player, now and then, to rate the game with one to five stars. Ratings above three go to
// the game's page in the app market; lower ones offer a comment field and wait for submit. Once
// submitted, the prompt never returns. How often it may show is kept in the preferences store: a
// counter of occasions ("counterShow") and the earliest next moment ("timerShow", UTC ticks).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/device/ReviewService.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace services {

class NReview : public engine::Component {
  public:
    /// Preferences keys.
    static constexpr const char* kReviewedKey = "isReview";
    static constexpr const char* kCounterKey = "counterShow";
    static constexpr const char* kTimerKey = "timerShow";
    /// The market page is this followed by the application identifier.
    static constexpr const char* kMarketPrefix = "market://details?id=";

    /// The current prompt; set when created.
    static inline engine::Ref<NReview> Instance;

    /// Label of the submit button; the button sits on the label's object.
    engine::Ref<engine::Text> t_submit;
    /// The star images, first star first.
    std::vector<engine::Ref<engine::Image>> startList;
    /// Pictures of a chosen and an unchosen star.
    std::shared_ptr<engine::Sprite> activeStar;
    std::shared_ptr<engine::Sprite> disableStar;
    /// The prompt panel.
    engine::Ref<engine::SceneObject> mainPanel;
    /// Occasions that must have been counted before the prompt may show.
    int32_t counterShow = 0;
    /// Minutes to wait after a prompt before the next may show.
    int32_t timerShow = 0;
    /// While true, submitting does not record the review.
    bool isTest = true;
    /// Comment field offered for three stars or fewer (optional).
    engine::Ref<engine::SceneObject> inputComment;

    /// One occasion: shows the prompt when the counter and the time allow it.
    void ShowRateUs();
    /// The star buttons (1 to 5).
    void RateStar(int32_t StarCount);
    /// Records the review (unless isTest), opens the market for four or five stars, hides.
    void Submit();
    /// Hides the prompt and postpones the next by timerShow minutes.
    void Hide();
    /// Shows the prompt panel unconditionally.
    void ShowRateButton();
    /// Percent-encodes `url` as UTF-8 (spaces first as "+"), then turns every "+" into "%20".
    std::string MyEscapeURL(const std::string& url);

    /// Publishes Instance; prepares the review service; a first start stores "now + 10 s".
    void Awake() override;
    /// ShowRateUs(), then asks the review service for a flow.
    void Start() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<NReview>& t);
    /// Back to program start: no Instance.
    static void ResetStatics();

  private:
    engine::Coroutine CreateInAppReview();
    /// UTC now plus `minutes`, in ticks.
    static int64_t TicksFromNow(int64_t minutes);

    int32_t rateCount = 0;
    bool _reviewManager = false;
    std::optional<engine::ReviewInfo> _playReviewInfo;
};

}  // namespace services
