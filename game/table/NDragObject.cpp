/*
 * Turns pointer drags into moves of the object. The begin of a drag stores the gap between object
 * and pointer in offset, and every drag step adds that gap to the pointer's new point. Points are
 * taken on the plane of the object's rectangle, so an object without a RectTransform is not moved,
 * though its events still run.
 */
#include "game/table/NDragObject.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

void NDragObject::Reflect(engine::TypeBuilder<NDragObject>& t) {
    t.Field("isEnable", &NDragObject::isEnable)
        .Field("OnDragAction", &NDragObject::OnDragAction)
        .Field("OnEndDragAction", &NDragObject::OnEndDragAction)
        .Field("isDrag", &NDragObject::isDrag)
        .Field("isAlphaHitTestMinimumThreshold", &NDragObject::isAlphaHitTestMinimumThreshold);
}

void NDragObject::Start() {
    // An animation would fight the dragged position.
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->setEnabled(false);
    if (isAlphaHitTestMinimumThreshold) {
        if (engine::Image* image = GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = 1.f;
    }
}

bool NDragObject::PointerPoint(const engine::PointerEventData& data, engine::Vector3& point) const {
    // A plain transform has no rectangle to project on; the call then fails and leaves point
    // unset, so callers must test the result before reading it.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rect) return false;
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, data.position,
                                                                           data.pressEventCamera.get(), point);
}

void NDragObject::MoveTo(const engine::PointerEventData& data) {
    engine::Vector3 p;
    if (PointerPoint(data, p)) transform()->setPosition(p + offset);
}

void NDragObject::OnBeginDrag(engine::PointerEventData& data) {
    if (!isEnable) return;
    isDrag = true;
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    // A group added here stays on the object, and OnEndDrag finds it again.
    if (!group) group = sceneObject()->AddComponent<engine::CanvasGroup>();
    engine::Vector3 p;
    // Object at (100, 50) and pointer at (90, 45) give the offset (10, 5); a later pointer at
    // (200, 80) puts the object at (210, 85).
    if (PointerPoint(data, p)) offset = transform()->position() - p;
    MoveTo(data);
    group->blocksRaycasts = false;
}

void NDragObject::OnDrag(engine::PointerEventData& data) {
    if (!isEnable) return;
    MoveTo(data);
    OnDragAction.Invoke();
}

void NDragObject::OnEndDrag(engine::PointerEventData& data) {
    (void)data;
    if (!isEnable) return;
    // State and ray blocking are put back before the event, so its listeners find the drag already
    // over.
    isDrag = false;
    if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
    OnEndDragAction.Invoke();
}

}  // namespace game
