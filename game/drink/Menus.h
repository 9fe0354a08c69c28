#pragma once
// The drink state's add-in panel: buttons that drop ice and pieces of fruit into the glass (up to
// maxFruit), the refill of a finished drink, and the back button that returns to the carousel.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Menus : public engine::Component {
  public:
    /// Where a new add-in appears: a random x in [−2.2, 2.21] at this height.
    static constexpr float kDropMinX = -2.2f;
    static constexpr float kDropMaxX = 2.21f;
    static constexpr float kDropY = 5.5f;
    /// Seconds of game time the "no more room" notice stays.
    static constexpr float kWarningSeconds = 0.8f;
    /// Where a refill puts the liquid body (world), just under the empty level.
    static constexpr float kRefillY = -4.6f;

    // ---- Statics ----
    /// The current panel; set when created.
    static inline engine::Ref<Menus> Instance;
    /// Add-ins counted as in the glass.
    static inline int32_t fruitCount = 0;

    // ---- Fields ----
    /// The liquid body.
    engine::Ref<engine::SceneObject> FizzObject;
    /// The tilting glass group.
    engine::Ref<engine::SceneObject> FizzsObject;
    /// The panel of add-in buttons.
    engine::Ref<engine::SceneObject> FruitsButtons;
    // The add-in templates (each with a Mixer and a GrivityControl).
    engine::Ref<engine::SceneObject> Ice;
    engine::Ref<engine::SceneObject> Strawberry;
    engine::Ref<engine::SceneObject> Apple;
    engine::Ref<engine::SceneObject> BlackBerry;
    engine::Ref<engine::SceneObject> BlackBerry2;
    engine::Ref<engine::SceneObject> Cherry;
    engine::Ref<engine::SceneObject> Donno;
    engine::Ref<engine::SceneObject> GreenLemon;
    engine::Ref<engine::SceneObject> Orange;
    engine::Ref<engine::SceneObject> Orange2;
    engine::Ref<engine::SceneObject> PineApple;
    engine::Ref<engine::SceneObject> PineApple2;
    engine::Ref<engine::SceneObject> WaterMelon;
    engine::Ref<engine::SceneObject> blueBerry;
    engine::Ref<engine::SceneObject> rasberry1;
    engine::Ref<engine::SceneObject> rasberry2;
    engine::Ref<engine::SceneObject> grapefruit;
    /// The notice shown when no more add-ins fit.
    engine::Ref<engine::SceneObject> WarningText;
    /// Whether the add-in button panel is shown.
    bool isFruitsButtonsActive = false;
    /// Limit of fruitCount.
    int32_t maxFruit = 30;

    // ---- Operations (bound to buttons in the scene data) ----
    /// Hides the refill button, the add-in buttons and the notice; fruitCount 0; a review occasion.
    void Reset();
    /// Back to the carousel: add-ins gone, pour sound stopped, every timer removed.
    void BackButton();
    /// Pours a finished drink again (also called by a shake).
    void Refill();
    /// Toggles the add-in button panel.
    void Fruits();
    void IceButton();
    void StrawberryButton();
    void AppleButton();
    void BlackBerryButton();
    void rasBerryButton();
    void grapeFruitButton();
    void CherryButton();
    void DonnoButton();
    void OrangeButton();
    void MangoButton();
    void PineAppleButton();
    void WaterMelonButton();
    void BlueBerry();
    /// Mixer::RandomMass of that add-in.
    void RandomMass(engine::SceneObject* addIn);
    /// Shows the notice for 0.8 s of game time (each start runs on its own).
    void ShowWarningText();

    /// Publishes Instance.
    void Awake() override;
    /// Reset().
    void Start() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<Menus>& t);
    /// Back to program start: no Instance, fruitCount 0.
    static void ResetStatics();

  private:
    /// The add-in button algorithm: `second`, when set, is picked half of the time.
    void AddIn(const engine::Ref<engine::SceneObject>& first, const engine::Ref<engine::SceneObject>& second,
               bool randomMass, bool iceSound);
    engine::Coroutine WarningRoutine();

    int32_t StaticFruitCount() const { return fruitCount; }
    void SetStaticFruitCount(int32_t n) { fruitCount = n; }
};

}  // namespace game
