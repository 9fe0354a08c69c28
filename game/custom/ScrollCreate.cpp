/*
 * Slides a row of items sideways by a fixed step per call, both directions sharing one tween
 * helper; without a row nothing moves.
 */
#include "game/custom/ScrollCreate.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

namespace {
constexpr float kStep = 400.f;
constexpr float kSeconds = 0.4f;
}  // namespace

void ScrollCreate::Reflect(engine::TypeBuilder<ScrollCreate>& t) {
    t.Field("content", &ScrollCreate::content)
        .Operation("ScrollLeft", &ScrollCreate::ScrollLeft)
        .Operation("ScrollRight", &ScrollCreate::ScrollRight);
}

void ScrollCreate::Slide(float by) {
    engine::SceneObject* row = content.get();
    if (!row) return;
    engine::Transform* t = row->transform();
    // The target counts from where the row stands now: a second call at 150, on the way from 0 to
    // 400, aims at 550.
    engine::Tweens::LocalMoveX(t, t->localPosition().x + by, kSeconds);
}

void ScrollCreate::ScrollLeft() { Slide(kStep); }

void ScrollCreate::ScrollRight() { Slide(-kStep); }

}  // namespace game
