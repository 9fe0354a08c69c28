#pragma once
// A button's way to another scene: loads a scene of the build list by name, after an optional
// delay and with an optional sound (the drink scene's add button opens the creator with it).

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SceneLoader : public engine::Component {
public:
    /// The scene to load, by its name in the build list ("CreateScene").
    std::string sceneName;
    /// Seconds of game time before the load (0: at the start of the next frame).
    float delay = 0.f;
    /// A sound group played when the load is asked for (empty: none).
    std::string sound;

    /// Loads `sceneName`. A second call while a delayed load waits does nothing.
    void Load();
    /// Loads the named scene instead.
    void LoadNamed(std::string name);

    bool wantsFrameHooks() const override { return false; }
    static void Reflect(engine::TypeBuilder<SceneLoader>& t);

private:
    engine::Coroutine LoadAfterDelay(std::string name);
    bool waiting_ = false;
};

}  // namespace game
