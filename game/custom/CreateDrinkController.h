#pragma once
// The cocktail creator: a fixed row of steps (glass, juice, soda, decorations, name), then the drink
// is saved and a play button takes the player to the drink scene, which pours the new drink at once.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/custom/DrinkData.h"

namespace engine {
template <class T>
class TypeBuilder;
class InputField;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game {

class BtnBG;
class Glass;

class CreateDrinkController : public engine::Component {
public:
    /// The steps; the values count, not the order of declaration (soda comes before decorations).
    enum class CreateStage : int32_t {
        SelectGlass = 0,
        SelectJuice = 1,
        SelectDecoration = 3,
        SelectSoda = 2,
        SelectName = 4,
        End = 5,
        ChangeScene = 6,
    };

    /// Step titles.
    static constexpr const char* kHeaderJuice = "Select Juice";
    static constexpr const char* kHeaderSoda = "Select Soda";
    static constexpr const char* kHeaderDecoration = "Select Decorations";
    static constexpr const char* kHeaderName = "Name Your\nNew Cocktail!";
    static constexpr const char* kHeaderEnd = "Finished !";
    /// The creator's music.
    static constexpr const char* kMusic = "theelevatorbossanova";

    /// Step title.
    engine::Ref<engine::Text> header;
    /// The item panels of the glass, juice, decoration and soda steps.
    engine::Ref<engine::SceneObject> scrollGlass;
    engine::Ref<engine::SceneObject> scrollJuice;
    engine::Ref<engine::SceneObject> scrollDecoration;
    engine::Ref<engine::SceneObject> scrollSoda;
    /// The current controller; set when it is created.
    static inline engine::Ref<CreateDrinkController> Instance;
    /// Parent under which the chosen glass is shown.
    engine::Ref<engine::SceneObject> parent;
    /// The next-step button.
    engine::Ref<engine::SceneObject> nextStepBtn;
    /// The juices offered, in panel order.
    std::vector<std::shared_ptr<engine::Sprite>> juiceSprites;
    /// Parent of the generated juice buttons.
    engine::Ref<engine::SceneObject> juiceContent;
    /// Template of one juice button (it carries a Juice).
    engine::Ref<engine::SceneObject> juiceTemplate;
    /// Shown when the name is empty.
    engine::Ref<engine::SceneObject> alertName;
    /// The finger hint shown once, at the first decoration.
    engine::Ref<engine::SceneObject> fingerNav;
    /// Every panel a step change hides.
    std::vector<engine::Ref<engine::SceneObject>> listScrolls;
    /// The name field; its parent object is the name panel.
    engine::Ref<engine::InputField> inputFieldName;
    /// The background buttons, used here only to find the stored background.
    std::vector<engine::Ref<BtnBG>> btnBgs;
    /// The scene background.
    engine::Ref<engine::SpriteRenderer> spriteBG;
    /// Sun-light overlay shown with some backgrounds.
    engine::Ref<engine::SceneObject> sunLight;
    /// The alert panel ShowAlert springs up.
    engine::Ref<engine::SceneObject> alertBack;
    /// The remove-last button.
    engine::Ref<engine::SceneObject> removeLastDecoration;
    /// The back button.
    engine::Ref<engine::SceneObject> backBtn;
    /// The play button shown at the end.
    engine::Ref<engine::SceneObject> playBtn;
    /// The current step.
    CreateStage currentStage = CreateStage::SelectGlass;

    // ---- Bound to the scene's buttons and fields ----
    /// The next step.
    void NextStep();
    /// Asks the drink scene to play the new drink, and goes there.
    void SetPlayOnCreate();
    /// In the soda step: takes the soda away; in the decoration step: removes the last decoration.
    void RemoveLastDecorationOrSoda();
    /// Removes every decoration.
    void RemoveAllDecoration();
    /// Springs the alert panel up from below.
    void ShowAlert();
    /// The name field's text becomes the drink's name, or the empty-name alert shows.
    void OnEndDrinkName();
    void CheckNextInputName();
    /// Background picture = `sprite`; the sun light shown iff `setActive`.
    void SetBG(std::shared_ptr<engine::Sprite> sprite, bool setActive);
    /// The form bound in data: a background with the sun light off.
    void SetBGPicture(std::shared_ptr<engine::Sprite> sprite);

    // ---- Called by the item buttons ----
    /// Shows a glass made from `glassTemplate`, sliding in from the right, in place of the last one.
    void CreateGlass(engine::SceneObject* glassTemplate);
    /// Pours `sprite` into the glass from the bottom; next shows when the pour is done.
    void AddJuice(std::shared_ptr<engine::Sprite> sprite);
    /// Puts a soda from `sodaTemplate` into the glass and raises its fizz to `fizzSize` at `fizzY`.
    void AddSoda(engine::SceneObject* sodaTemplate, float fizzSize, float fizzY);
    /// Places a decoration from `decorationTemplate` at the glass's decoration anchor.
    void AddDecoration(engine::SceneObject* decorationTemplate);

    // ---- Internal steps ----
    /// Numbers the background buttons and applies the stored background.
    void LoadBG();
    /// Sets the current step up.
    void InitStep();
    /// Hides every panel and the next button.
    void ResetStage();
    /// Makes one juice button per juice sprite.
    void CreateJuiceList();
    /// Drops the juice out of sight below the glass.
    void SetJuicePos();

    /// The drink under construction.
    const DrinkData& drinkData() const { return _drinkData; }
    /// The glass and the soda shown now, if any.
    Glass* shownGlass() const;
    engine::SceneObject* shownSoda() const { return soda.get(); }
    /// Whether the drink is stored (after the end step).
    bool isSaved() const { return saved_; }

    /// Publishes Instance and applies the stored background.
    void Awake() override;
    /// Music, the glass step and the juice buttons.
    void Start() override;
    /// A press anywhere hides the finger hint once it has been shown.
    void Update() override;

    static void Reflect(engine::TypeBuilder<CreateDrinkController>& t);
    /// Back to program start: no Instance.
    static void ResetStatics();

private:
    /// Animates the fizz rectangle to `height` and its local y to `y` over 3 s.
    void MoveFizz(float height, float y);
    void ShowNext();

    engine::Ref<Glass> glass;
    engine::Vector3 oldJuicePos{0, 0, 0};
    DrinkData _drinkData;
    engine::Ref<engine::SceneObject> soda;
    bool isFingerNavShow = true;
    engine::TweenHandle juiceTween;
    int32_t decorationCanvas = -999;
    engine::TweenHandle fizzSizeTween_;
    engine::TweenHandle fizzYTween_;
    bool saved_ = false;
};

}  // namespace game
