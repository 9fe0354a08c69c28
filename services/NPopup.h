#pragma once
// A pop-up shown and hidden by its animator's "Show" and "Hide" states.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace services {

/// The pop-up (see above).
class NPopup : public engine::Component {
public:
    /// When created: takes the animator of its own object.
    void Awake() override;
    /// Has no per-frame work.
    bool wantsFrameHooks() const override { return false; }

    /// Plays the animator's "Show" state (nothing without an animator).
    void Show();
    /// Plays the animator's "Hide" state (nothing without an animator).
    void Hide();

    /// Fields and operations, for scene files and bindings by name.
    static void Reflect(engine::TypeBuilder<NPopup>& t);

private:
    engine::Animator* FindAnimator();
    engine::Ref<engine::Animator> animator;
};

}  // namespace services
