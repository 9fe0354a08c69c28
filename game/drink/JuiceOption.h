#pragma once
// Switches the drink scene's panels between the carousel state and the drink state, and hides the
// in-drink menus (the add-in panel, the refill panel, the background button panel) while the glass
// is tilted far or the player drinks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class JuiceOption : public engine::Component {
  public:
    /// Quaternion z beyond which the glass counts as tilted far (about 53.5 degrees).
    static constexpr float kFarTiltQuaternionZ = 0.45f;

    /// The current panel switcher; set when created.
    static inline engine::Ref<JuiceOption> Instance;

    /// Background button panel shown during a drink.
    engine::Ref<engine::SceneObject> BGBtnPanel;
    /// The carousel panel.
    engine::Ref<engine::SceneObject> JuicePannel;
    /// The refill panel.
    engine::Ref<engine::SceneObject> RefillPannel;
    /// The drink view.
    engine::Ref<engine::SceneObject> Drinks;
    /// The tilting glass group that holds the liquid.
    engine::Ref<engine::SceneObject> Fizzs;
    engine::Ref<engine::SceneObject> SpriteMask;
    engine::Ref<engine::SceneObject> title;
    /// The menus are hidden by the hide button.
    bool isHideMenu = false;
    /// A drink has been started in this scene (never cleared).
    bool isPlaying = false;
    /// Automatic showing of the menus and SetActiveMenu are suspended.
    bool isMenuHideFromBtn = false;

    /// The carousel state; also runs before the first frame.
    void MainMenuInit();
    /// The drink state.
    void InitDrink();
    /// The hide-menu button: hides the menus, or shows them when it hid them.
    void HideMenu();
    /// Hides the three menus while a drink has been started.
    void HideMenuPlaying();
    /// Shows the three menus.
    void ShowMenuPlaying();
    /// Shows the three menus and suspends their automatic showing.
    void ShowMenu();
    /// Makes the three menus visible (`isHide` true) or hidden, unless suspended or before a drink.
    void SetActiveMenu(bool isHide);

    /// Publishes Instance.
    void Awake() override;
    void Start() override;
    /// Hides the menus on a far tilt, shows them again otherwise (not while the liquid is at the mouth).
    void Update() override;

    static void Reflect(engine::TypeBuilder<JuiceOption>& t);
    /// Back to program start: no Instance.
    static void ResetStatics();

  private:
    void SetMenus(bool shown);
};

}  // namespace game
