#pragma once
// The arrows of a creator item row: each tap slides the row 400 units sideways, without bounds.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ScrollCreate : public engine::Component {
public:
    /// The row of items.
    engine::Ref<engine::SceneObject> content;

    /// Slides the row 400 to the right over 0.4 s (shows the items on the left).
    void ScrollLeft();
    /// Slides the row 400 to the left over 0.4 s.
    void ScrollRight();

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<ScrollCreate>& t);

private:
    void Slide(float by);
};

}  // namespace game
