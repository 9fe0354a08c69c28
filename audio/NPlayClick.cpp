/*
 * Ties a button's click to a fixed game clip. Start subscribes and keeps the listener's number,
 * which OnDestroy needs to unsubscribe.
 */
#include "audio/NPlayClick.h"

#include "audio/VXLark.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace game {

void NPlayClick::PlaySound() {
    VX::VXLark::PlaySoundGameClips(kClipName, false, 1.f);
}

void NPlayClick::Start() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener captures a Ref and checks it on each click, so it never calls through a bare
    // this.
    engine::Ref<NPlayClick> self(this);
    listener_ = button->onClick.AddListener([self] {
        if (NPlayClick* p = self.get()) p->PlaySound();
    });
}

void NPlayClick::OnDestroy() {
    // 0 means Start added no listener.
    if (listener_ == 0) return;
    if (engine::Button* button = GetComponent<engine::Button>()) button->onClick.RemoveListener(listener_);
    listener_ = 0;
}

void NPlayClick::Reflect(engine::TypeBuilder<NPlayClick>& t) {
    t.Operation("PlaySound", &NPlayClick::PlaySound);
}

}  // namespace game
