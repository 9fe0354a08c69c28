#pragma once
// Lets taps on the fully transparent pixels of a picture pass through to what lies behind.

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ClickSpriteImage : public engine::Component {
  public:
    /// The hit threshold every image of this kind gets.
    static constexpr float kMinimumHitAlpha = 1e-7f;

    /// Before the first frame: the image on this object hits only where its alpha reaches 1e-7.
    void Start() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<ClickSpriteImage>& t);
};

}  // namespace game
