#pragma once
// The drink scene's coordinator: the carousel of glasses, the background, the start of a drink and
// its bubble preset, the switch to the landscape table view, the start-up music and the hand-over
// from the creator, which ends by playing the drink just made.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
class Sprite;
class SpriteRenderer;
class Image;
}  // namespace engine

namespace game {

class BeverageSetting;
class BtnBG;
class Fizz;
class Glass;
class JuiceOption;

class Controller : public engine::Component {
  public:
    /// The preferences key of the chosen background (an index into btnBgs).
    static constexpr const char* kBackgroundKey = "btnBgsIndex";
    /// The background used on a first run.
    static constexpr int32_t kDefaultBackground = 1;

    // ---- Statics: they outlive the scene ----
    /// The current drink scene's controller; set when it is created.
    static inline engine::Ref<Controller> Instance;
    /// World x of the carousel content when the last drink started; 0 at program start.
    static inline float scrollPosX = 0;
    /// Set by the creator just before it loads the drink scene: play the newest saved drink.
    static inline bool playFromCreate = false;

    // ---- Scene references ----
    /// The refill button.
    engine::Ref<engine::SceneObject> refillBtn;
    /// The group of bubble emitters.
    engine::Ref<engine::SceneObject> allBubble;
    /// The liquid picture of the drink being drunk.
    engine::Ref<engine::SpriteRenderer> juice;
    engine::Ref<JuiceOption> juiceOption;
    /// The carousel content; its children are the glass entries.
    engine::Ref<engine::SceneObject> scrollContent;
    /// The scene background picture.
    engine::Ref<engine::SpriteRenderer> spriteBG;
    /// Light overlay shown with some backgrounds.
    engine::Ref<engine::SceneObject> sunLight;
    /// The background chooser panel.
    engine::Ref<engine::SceneObject> scrollBGBtn;
    /// The fruit list panel.
    engine::Ref<engine::SceneObject> scrollFruit;
    engine::Ref<engine::SceneObject> fruitBtn;
    engine::Ref<engine::SceneObject> backBtn;
    engine::Ref<engine::SceneObject> beachTableBtn;
    engine::Ref<engine::SceneObject> addBtn;
    engine::Ref<engine::SceneObject> topLeftPanel;
    engine::Ref<engine::SceneObject> btnRight;
    engine::Ref<engine::SceneObject> btnLeft;
    /// The background buttons of the chooser, numbered by LoadBG.
    std::vector<engine::Ref<BtnBG>> btnBgs;
    /// The liquid body.
    engine::Ref<Fizz> fizz;
    /// The add-in panel (fruit and ice).
    engine::Ref<engine::SceneObject> mixzer;
    // The eight bubble emitters of the glass.
    engine::Ref<engine::SceneObject> fastBig;
    engine::Ref<engine::SceneObject> fastSmall;
    engine::Ref<engine::SceneObject> slowBig;
    engine::Ref<engine::SceneObject> slowSmall;
    engine::Ref<engine::SceneObject> soda;
    engine::Ref<engine::SceneObject> veryFast;
    engine::Ref<engine::SceneObject> topBig;
    engine::Ref<engine::SceneObject> topSmall;
    /// The foam picture on top of the liquid.
    engine::Ref<engine::SpriteRenderer> bubbleTop;
    /// The portrait canvas and the landscape canvas.
    engine::Ref<engine::SceneObject> main;
    engine::Ref<engine::SceneObject> lanscape;
    /// The landscape view's background.
    engine::Ref<engine::Image> bgLanscape;
    /// Mask shown only in the portrait view.
    engine::Ref<engine::SceneObject> spriteMask;
    /// The Glass of every saved drink, oldest first.
    std::vector<engine::Ref<Glass>> createGlasses;
    /// The carousel entries in display order (index 0 leftmost).
    std::vector<engine::Ref<engine::SceneObject>> allGlass;
    /// Index into allGlass of the entry in view.
    int32_t currentGlassIndex = 0;
    /// The endless foam animation of the current drink (not stored).
    engine::TweenHandle fizzTween;

    // ---- Operations (bound to buttons in the scene data) ----
    /// Starts a drink whose liquid picture is `sprite`.
    void PlayJuiceIndex(std::shared_ptr<engine::Sprite> sprite);
    /// Applies a soda's bubble preset: emitters, foam height, foam animation and colour.
    void SetBubble(BeverageSetting* beverageSetting);
    /// Switches the eight bubble emitters off.
    void DisableBubble();
    /// Background picture = `sprite`; the sun light shown iff `setActive`.
    void SetBG(std::shared_ptr<engine::Sprite> sprite, bool setActive);
    /// The form bound in data: a background with the sun light off.
    void SetBGPicture(std::shared_ptr<engine::Sprite> sprite);
    /// Numbers the background buttons and applies the stored choice.
    void LoadBG();
    /// Toggles the background chooser panel.
    void ShowScrollBGBtn();
    /// Moves the carousel one entry; nothing at the ends.
    void ScrollRight();
    void ScrollLeft();
    /// The portrait drink view (true) or the landscape table view (false).
    void SetCasvas(bool isMain);

    // ---- Lifecycle ----
    /// Publishes Instance.
    void Awake() override;
    /// Scene start: music, saved drinks, background, carousel position, the creator's hand-over.
    void Start() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<Controller>& t);
    /// Back to program start: no Instance, scrollPosX 0, playFromCreate false.
    static void ResetStatics();

  private:
    /// Where the saved-drink store puts every saved drink at the front of the carousel.
    void FillCarouselWithSavedDrinks();
    /// The creator's hand-over, 0.1 s after the scene started.
    void PlayNewestCreatedDrink();
    void ScrollTo(int32_t index);
    // The statics as fields, so dumps and automation read them.
    float StaticScrollPosX() const;
    void SetStaticScrollPosX(float x);
    bool StaticPlayFromCreate() const;
    void SetStaticPlayFromCreate(bool play);

    engine::TweenHandle scrollTween_;
};

}  // namespace game
