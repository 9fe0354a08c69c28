#pragma once
// Keeps only the carousel entries near the screen active: an entry whose centre lies more than half
// a screen width beyond either side is switched off (its images, emitters and colliders cost
// nothing then) and back on when it comes near. The saved-drink loader puts it on the carousel
// content, so a thousand saved drinks cost a frame what a handful do.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CarouselCulling : public engine::Component {
public:
    /// The entries watched (the carousel's entries when it was filled).
    std::vector<engine::Ref<engine::SceneObject>> entries;

    /// Watches every child of this object, unless entries were given.
    void Awake() override;
    /// Notes whether the content lies on a canvas.
    void Start() override;
    /// Each entry is active iff its centre's screen x lies strictly within (-0.5, 1.5) screen widths.
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<CarouselCulling>& t);

private:
    bool onCanvas_ = true;
};

}  // namespace game
