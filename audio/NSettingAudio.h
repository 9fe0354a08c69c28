#pragma once
// The settings panel with its sound and music toggles; its operations are bound to the panel's
// buttons.

#include "audio/NSettingBtn.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NSettingAudio : public engine::Component {
  public:
    /// The sound toggle.
    engine::Ref<NSettingBtn> sound;
    /// The music toggle.
    engine::Ref<NSettingBtn> music;
    /// The panel's backdrop.
    engine::Ref<engine::SceneObject> bg;
    /// The panel itself.
    engine::Ref<engine::SceneObject> panel;

    /// Activates the backdrop and the panel.
    void Show();
    /// Switches the sound toggle.
    void SwitchSound();
    /// Switches the music toggle.
    void SwitchMusic();

    bool wantsFrameHooks() const override { return false; }
    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<NSettingAudio>& t);
};

}  // namespace game
