#pragma once
// The main menu's two buttons.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MainMenu : public engine::Component {
  public:
    /// Loads the drink scene (build index 1).
    void PlayButton();
    /// Asks the platform to quit.
    void QuitButton();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<MainMenu>& t);
};

}  // namespace game
