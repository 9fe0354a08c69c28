#include "services/NPopup.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"

namespace services {

void NPopup::Reflect(engine::TypeBuilder<NPopup>& t) { t.Operation("Show", &NPopup::Show).Operation("Hide", &NPopup::Hide); }

void NPopup::Awake() { animator = GetComponent<engine::Animator>(); }

engine::Animator* NPopup::FindAnimator() {
    // An animator added after this component woke is found on first use.
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.get();
}

void NPopup::Show() {
    if (auto* a = FindAnimator()) a->Play("Show");
}

void NPopup::Hide() {
    if (auto* a = FindAnimator()) a->Play("Hide");
}

}  // namespace services
