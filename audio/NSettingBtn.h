#pragma once
// One on/off toggle of the settings panel. Its state lives in the preferences store under "isOn"
// followed by its id (1 = on, default 1; any other value is off). The music toggle (id "music")
// stops and restarts the music; the sound toggle's id makes its key "isOnsound", the facade's gate.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NSettingBtn : public engine::Component {
  public:
    /// The key prefix; the toggle's key is this followed by idBtn.
    static constexpr const char* kKeyPrefix = "isOn";
    /// The id of the music toggle, the only one that makes an audio call when switched.
    static constexpr const char* kMusicId = "music";

    /// Shown while on.
    engine::Ref<engine::SceneObject> on;
    /// Shown while off.
    engine::Ref<engine::SceneObject> off;
    /// Identifies the toggle (a scene setting).
    std::string idBtn;

    /// Flips the toggle: the music toggle mutes or resumes the music first, then the new state is
    /// shown and stored.
    void Switch();

    /// The current state.
    bool IsOn() const { return isOn; }
    /// "isOn" + idBtn.
    std::string Key() const { return kKeyPrefix + idBtn; }

    /// Reads the stored state once; a stored off (for either toggle) stops all audio.
    void Start() override;
    bool wantsFrameHooks() const override { return false; }

    /// Fields and operations for data files and bindings by name.
    static void Reflect(engine::TypeBuilder<NSettingBtn>& t);

  private:
    void Show();
    bool isOn = false;
};

}  // namespace game
