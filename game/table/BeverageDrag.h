#pragma once
// A drink placed on the table: it shakes briefly when it lands, is drawn in front of the drinks
// standing higher up, turns pink while it hovers over the remove button, and is thrown away when let
// go close to it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
class Canvas;
}  // namespace engine

namespace game {

class BeverageDrag : public engine::Component {
public:
    /// The tint of a drink about to be thrown away: (255, 150, 150, 150) in 8-bit channels.
    static constexpr int kRemoveTint[4] = {255, 150, 150, 150};

    /// Takes the drink's canvas, listens for the end of its drags (before anyone the table adds)
    /// and starts the landing shake.
    void Awake() override;
    /// Drawing order 10000 - ceil(local y): the lower a drink stands, the later it is drawn.
    void Update() override;

    /// Tints the drink as about to be removed, or back to opaque white.
    void SetShowRemove(bool isShow);
    /// Destroys the drink when it was let go within 0.4 of the remove button.
    void CheckRemove();

    static void Reflect(engine::TypeBuilder<BeverageDrag>& t);

private:
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace game
