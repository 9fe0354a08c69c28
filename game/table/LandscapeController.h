#pragma once
// The landscape table view: drink buttons place drinks on the table, the player drags them about,
// and a remove button, shown while a drink is dragged, throws away a drink let go on it. Showing
// the view turns the screen to landscape; hiding it (or leaving the scene) turns it back.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BeverageBtn;

class LandscapeController : public engine::Component {
public:
    /// The current table view; set when it is created.
    static inline engine::Ref<LandscapeController> Instance;

    /// The drinks that can be placed, by index.
    std::vector<engine::Ref<engine::SceneObject>> beverageTemplateList;
    /// The drink buttons; button i places drink i.
    std::vector<engine::Ref<BeverageBtn>> beverageBtnList;
    /// Parent of the placed drinks.
    engine::Ref<engine::SceneObject> table;
    /// Where a new drink is placed.
    engine::Ref<engine::SceneObject> deployPos;
    /// The background picture, fitted to the screen's aspect.
    engine::Ref<engine::SceneObject> bg;
    /// Every drink placed, in placing order (thrown-away ones stay as destroyed entries).
    std::vector<engine::Ref<engine::SceneObject>> listBeverageDeploy;
    /// The remove button (with its RemoveBtnCollider and trigger zone).
    engine::Ref<engine::SceneObject> removeBtn;
    /// The darkening plate shown with the remove button.
    engine::Ref<engine::SceneObject> blackPlate;

    /// Places drink `index` at the placing spot; out of range does nothing.
    void DeployBeverage(int32_t index);
    /// Shows or hides the remove button and the plate together.
    void SetActiveRemoveBtn(bool isActive);

    /// Fits the background to the screen's aspect and publishes Instance.
    void Awake() override;
    /// Numbers the drink buttons, binds them, hides the remove button.
    void Start() override;
    /// The view is shown: the screen turns to landscape.
    void OnEnable() override;
    /// The view is hidden or the scene left: back to portrait.
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    /// The background's scale for a screen aspect (width / height of the portrait screen).
    static engine::Vector3 BackgroundScale(float aspect);

    static void Reflect(engine::TypeBuilder<LandscapeController>& t);
    /// Back to program start: no Instance.
    static void ResetStatics();
};

}  // namespace game
