#pragma once
// A juice button of the creator: its image shows the juice it pours.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace engine

namespace game {

class Juice : public engine::Component {
public:
    /// The image showing the juice (its sprite is what gets poured).
    engine::Ref<engine::Image> sprite;

    /// Pours this juice (CreateDrinkController::AddJuice with the image's sprite).
    void Select();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<Juice>& t);
};

}  // namespace game
