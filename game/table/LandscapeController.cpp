/*
 * Runs the table from set-up to placing drinks. Awake publishes Instance, which the drink buttons
 * and the placed drinks use to reach this view, and Start numbers and binds the buttons. A tap
 * then comes back through BeverageBtn::Deploy to DeployBeverage, which copies a template under the
 * table and ties the copy's drag events to the remove button. Screen orientation follows enabling
 * and disabling.
 */
#include "game/table/LandscapeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/table/BeverageBtn.h"
#include "game/table/NDragObject.h"

namespace game {

namespace {
constexpr float kBackgroundShift = 150.f;

// The phone's aspect as the table was drawn for it: portrait, whichever way the screen stands now.
float PortraitAspect() {
    const engine::Camera* camera = engine::Camera::main();
    // The height is raised to at least 1 so that the fallback cannot divide by zero.
    float aspect = camera ? camera->aspect()
                          : static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
    // A 16:9 landscape screen gives 1.78, which turns into 0.5625.
    if (aspect > 1.f) aspect = 1.f / aspect;
    return aspect;
}
}  // namespace

void LandscapeController::Reflect(engine::TypeBuilder<LandscapeController>& t) {
    t.Field("beverageTemplateList", &LandscapeController::beverageTemplateList)
        .Field("beverageBtnList", &LandscapeController::beverageBtnList)
        .Field("table", &LandscapeController::table)
        .Field("deployPos", &LandscapeController::deployPos)
        .Field("bg", &LandscapeController::bg)
        .Field("listBeverageDeploy", &LandscapeController::listBeverageDeploy)
        .Field("removeBtn", &LandscapeController::removeBtn)
        .Field("blackPlate", &LandscapeController::blackPlate)
        .Operation("DeployBeverage", &LandscapeController::DeployBeverage)
        .Operation("SetActiveRemoveBtn", &LandscapeController::SetActiveRemoveBtn);
}

void LandscapeController::ResetStatics() { Instance = nullptr; }

// An aspect of 0.5 gives scale 1 by 1. Wider screens narrow and heighten the picture: 0.75 gives
// 0.8 by 1.56. Slimmer ones do the reverse: 0.45 gives 1.06 by 0.91. Both branches meet at 0.5, so
// there is no jump.
engine::Vector3 LandscapeController::BackgroundScale(float aspect) {
    const float d = std::fabs(aspect - 0.5f);
    if (aspect >= 0.5f) return {1.f - 0.8f * d, 1.f + 2.24f * d, 0.f};
    return {1.f + 1.2f * d, 1.f - 1.8f * d, 0.f};
}

void LandscapeController::Awake() {
    if (engine::SceneObject* picture = bg.get()) {
        engine::Transform* t = picture->transform();
        t->setLocalScale(BackgroundScale(PortraitAspect()));
        const engine::Vector3 p = t->localPosition();
        // The shift is added to the authored x, so it must be applied only once.
        t->setLocalPosition({p.x + kBackgroundShift, p.y, 0.f});
    }
    Instance = this;
}

void LandscapeController::Start() {
    for (size_t i = 0; i < beverageBtnList.size(); ++i) {
        BeverageBtn* b = beverageBtnList[i].get();
        if (!b) continue;
        // The list position replaces any authored index. Empty slots still count: with slot 1
        // empty, the button in slot 2 places drink 2.
        b->beverageIndex = static_cast<int32_t>(i);
        if (engine::Button* button = b->GetComponent<engine::Button>()) {
            button->onClick.AddListener([drink = engine::Ref<BeverageBtn>(b)] {
                if (BeverageBtn* d = drink.get()) d->Deploy();
            });
        }
    }
    SetActiveRemoveBtn(false);
}

void LandscapeController::OnEnable() { engine::Screen::setOrientation(engine::Screen::Orientation::Landscape); }

void LandscapeController::OnDisable() { engine::Screen::setOrientation(engine::Screen::Orientation::Portrait); }

void LandscapeController::DeployBeverage(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= beverageTemplateList.size()) return;
    engine::SceneObject* drink = engine::Instantiate(beverageTemplateList[static_cast<size_t>(index)].get(), table.get());
    if (!drink) return;
    // The world position is set after parenting, so the table's own offset does not move the drink
    // off the spot. Without a spot the copy stays where it was created.
    if (engine::SceneObject* spot = deployPos.get()) drink->transform()->setPosition(spot->transform()->position());
    if (NDragObject* drag = drink->GetComponent<NDragObject>()) {
        // The listeners share a Ref, so a drag that outlasts this view finds nothing to call.
        const engine::Ref<LandscapeController> self(this);
        drag->OnDragAction.AddListener([self] {
            if (LandscapeController* c = self.get()) c->SetActiveRemoveBtn(true);
        });
        // This hides the button and plate after every drag, whether or not the drink was thrown
        // away.
        drag->OnEndDragAction.AddListener([self] {
            if (LandscapeController* c = self.get()) c->SetActiveRemoveBtn(false);
        });
    }
    // Entries are only added here, so code reading the list must expect dead references.
    listBeverageDeploy.emplace_back(drink);
}

// Either object may be missing without affecting the other.
void LandscapeController::SetActiveRemoveBtn(bool isActive) {
    if (engine::SceneObject* b = removeBtn.get()) b->SetActive(isActive);
    if (engine::SceneObject* p = blackPlate.get()) p->SetActive(isActive);
}

}  // namespace game
