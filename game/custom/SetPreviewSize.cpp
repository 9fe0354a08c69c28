/*
 * Adjusts the preview frame once, at start, and leaves the scene's own layout alone when there is
 * no main camera or no RectTransform.
 */
#include "game/custom/SetPreviewSize.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kNarrowAspect = 0.5f;
constexpr float kNarrowWidth = 500.f;
constexpr float kNarrowY = 110.f;
}  // namespace

void SetPreviewSize::Reflect(engine::TypeBuilder<SetPreviewSize>&) {}

void SetPreviewSize::Start() {
    const engine::Camera* camera = engine::Camera::main();
    // Aspect is width over height: 1080 by 2400 gives 0.45 and is adjusted, 1080 by 1920 gives
    // 0.5625 and is not.
    if (!camera || camera->aspect() > kNarrowAspect) return;
    auto* frame = dynamic_cast<engine::RectTransform*>(transform());
    if (!frame) return;
    frame->setSizeDelta({kNarrowWidth, frame->sizeDelta().y});
    const engine::Vector3 p = frame->localPosition();
    frame->setLocalPosition({p.x, kNarrowY, 0});
}

}  // namespace game
