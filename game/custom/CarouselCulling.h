#pragma once
// Keeps only the carousel entries near the screen active: an entry whose centre lies more than half
// a screen width beyond either side is switched off (its images, emitters and colliders cost
// nothing then) and back on when it comes near. The saved-drink loader puts it on the carousel
// content, so a thousand saved drinks cost a frame what a handful do.
//
// Entries standing in a row from left to right (the carousel as the loader lays it out) are found
// by two binary searches each frame, and the ones switched off wait under one inactive holder in
// the content (same rectangle, so their places do not change): the UI's walk over the content then
// meets the few near entries and the holder, not a thousand switched-off children. Any other
// arrangement is checked entry by entry, in place.
//
// A loader filling a row can make the entries that start far straight under the holder, switched
// off (StartsFar, FarEntries): they cost nothing until they first come near. They get their first
// Awake and OnEnable in the frame they come near and their Start at the next one, as any object
// switched on for the first time.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CarouselCulling : public engine::Component {
  public:
    /// The entries watched, in carousel order (the carousel's entries when it was filled).
    std::vector<engine::Ref<engine::SceneObject>> entries;

    /// Watches every child of this object, unless entries were given.
    void Awake() override;
    /// Notes whether the content lies on a canvas, and makes the holder of the far entries.
    void Start() override;
    /// Each entry is active iff its centre's screen x lies strictly within (-0.5, 1.5) screen widths.
    void LateUpdate() override;
    /// Leaves every entry in the content again, switched on (unless the content goes with it).
    void OnDestroy() override;

    /// The entries are read again at the next frame (after they were changed or moved).
    void Refresh() { indexed_ = false; }

    /// The inactive holder of the far entries, in the content with the content's rectangle (made on
    /// first use).
    engine::SceneObject* FarEntries();
    /// Whether an entry of a left-to-right row at local x `localX` would be parked by the next frame
    /// with the content where it stands now; never when the content is off a canvas or turned (its
    /// entries are then checked in place).
    bool StartsFar(float localX) const;

    static void Reflect(engine::TypeBuilder<CarouselCulling>& t);

  private:
    float ScreenX(const engine::SceneObject& entry) const;
    bool Near(const engine::SceneObject& entry) const;
    static bool NearX(float screenX, float width);
    /// Whether the content runs left to right on the screen, unturned.
    static bool Straight(const engine::Matrix4x4& toScreen);
    /// Every entry, one by one, in place (far ones come back from the holder when near).
    void CheckAll();
    /// Takes the entries' places; they form a row when their local x rise along the list.
    void Index();
    /// Switches entry i off and puts it under the holder.
    void Park(size_t i);
    /// Brings entry i back into the content next to `neighbour` (before or after it), switched on.
    void Unpark(size_t i, const engine::SceneObject* neighbour, bool before);

    engine::Ref<engine::SceneObject> holder_;
    bool onCanvas_ = true;
    bool indexed_ = false;
    bool row_ = false;
    std::vector<float> xs_;        // local x of each entry, when indexed
    size_t first_ = 0, last_ = 0;  // in a row: the entries active after the last frame, [first_, last_)
    engine::Matrix4x4 toScreen_{1.f};
    float width_ = 0;
};

}  // namespace game
