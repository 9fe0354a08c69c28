/*
 * Awake hooks the end of a drag to CheckRemove and starts the shake, and Update keeps the canvas
 * order in step with the drink's height. Removal depends on the current table view for its button,
 * so without one a drink stays where it is let go.
 */
#include "game/table/BeverageDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/table/LandscapeController.h"
#include "game/table/NDragObject.h"
#include "game/table/TableDistance.h"

namespace game {

namespace {
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeDegrees = 30.f;
constexpr int kShakeVibrato = 7;
constexpr float kShakeRandomness = 45.f;
constexpr int kFrontOrder = 10000;
// Far beyond any table; keeps the drawing order a valid integer wherever a drink is dragged.
constexpr float kOrderRange = 1e6f;
}  // namespace

void BeverageDrag::Reflect(engine::TypeBuilder<BeverageDrag>& t) {
    t.Operation("SetShowRemove", &BeverageDrag::SetShowRemove).Operation("CheckRemove", &BeverageDrag::CheckRemove);
}

void BeverageDrag::Awake() {
    _canvas = GetComponent<engine::Canvas>();
    if (NDragObject* drag = GetComponent<NDragObject>()) {
        // The listener holds a Ref and looks it up when called, so a drink that is gone by then is
        // skipped.
        drag->OnEndDragAction.AddListener([self = engine::Ref<BeverageDrag>(this)] {
            if (BeverageDrag* drink = self.get()) drink->CheckRemove();
        });
    }
    engine::Tweens::ShakeRotation(transform(), kShakeSeconds, {0, 0, kShakeDegrees}, kShakeVibrato, kShakeRandomness, true);
}

void BeverageDrag::Update() {
    engine::Canvas* canvas = _canvas.get();
    if (!canvas) return;
    // Converting a float outside the int range is undefined, so y is limited before the cast
    // below.
    const float y = std::clamp(transform()->localPosition().y, -kOrderRange, kOrderRange);
    // At y -120.5 the order is 10120 and at y 200 it is 9800, so the lower drink covers the
    // higher.
    canvas->sortingOrder = kFrontOrder - static_cast<int>(std::ceil(y));
}

void BeverageDrag::SetShowRemove(bool isShow) {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) return;
    image->color = isShow ? engine::Color::FromBytes(kRemoveTint[0], kRemoveTint[1], kRemoveTint[2], kRemoveTint[3])
                          : engine::Color::White();
}

void BeverageDrag::CheckRemove() {
    LandscapeController* table = LandscapeController::Instance.get();
    engine::SceneObject* button = table ? table->removeBtn.get() : nullptr;
    if (!button) return;
    // The distance alone decides, whatever tint the drink has; at exactly kRemoveDistance it
    // stays.
    if (TableDistance(*sceneObject(), *button) < kRemoveDistance) engine::Object::Destroy(sceneObject());
}

}  // namespace game
