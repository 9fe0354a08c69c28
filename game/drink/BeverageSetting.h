#pragma once
// The bubble preset a soda carries: which of the glass's eight emitters run, and the foam.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BeverageSetting : public engine::Component {
  public:
    bool fastBig = false;
    bool fastSmall = false;
    bool slowBig = false;
    bool slowSmall = false;
    bool veryFast = false;
    bool soda = false;
    bool topBig = false;
    bool topSmall = false;
    /// The foam's height (its y scale).
    float fizzSize = 1;
    /// Colour of the foam picture.
    engine::Color colorBubble = engine::Color::White();

    /// Applies this preset to the drink scene (Controller::SetBubble).
    void SetBeverage();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<BeverageSetting>& t);
};

}  // namespace game
