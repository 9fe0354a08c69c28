#pragma once
// A transform laid out in its parent's rectangle: anchors (fractions of the parent's rectangle),
// a pivot (a fraction of its own), a size delta (its size beyond the anchors' span) and an anchored
// position (the pivot's offset from the anchor point). When the parent's rectangle changes, the
// children keep their anchored positions and size deltas and follow.
//
// The local position stays the truth for x and y (tweens and game code move it directly); the
// anchored position is read from it. In data files give anchoredPosition (localPosition then only
// matters for z):
//   "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
//                 "sizeDelta": [0, 144], "anchoredPosition": [0, 40]}

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    /// The pivot's position relative to the anchor point, in the parent's units.
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 v);
    /// Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);
    /// Makes the size along `axis` `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in local units, relative to the pivot.
    Rect rect() const;
    /// Corners in local units: bottom left, top left, top right, bottom right.
    void GetLocalCorners(Vector3 corners[4]) const;
    /// The same in world space (screen pixels inside an overlay canvas).
    void GetWorldCorners(Vector3 corners[4]) const;

    /// Brings the layout up to date with the parent (after a move under a new parent that gave no
    /// notice, as template copies do). The accessors call it; the UI calls it every frame top down.
    void EnsureLayout();
    /// Sets this rectangle as a canvas root: `size` in canvas units, centred at `worldCentre`,
    /// scaled by `scale` (screen pixels per canvas unit).
    void SetRootLayout(Vector2 size, Vector3 worldCentre, float scale);

    void Awake() override { EnsureLayout(); }
    void OnTransformParentChanged() override;

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    RectTransform* ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Vector2 AnchoredIn(const Rect& parentRect) const;
    Rect RectIn(const Rect& parentRect) const;
    void WriteLocalXY(Vector2 xy);
    void Rebind(RectTransform* parent, bool keepAnchored);
    void ParentRectChanged(const Rect& parentRect);
    void ChildrenFollow();
    /// Changes a layout value with the anchored position kept.
    template <class F>
    void ChangeKeepingAnchored(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // The parent's rectangle as last laid out against, and which parent that was.
    Rect parentRect_{};
    bool bound_ = false;
    const RectTransform* boundParent_ = nullptr;
    Handle boundHandle_{};
    Vector2 boundLocal_{0, 0};  // the local x, y this transform last wrote or saw
};

}  // namespace engine
