/*
 * Works out a UI rectangle from its parent's and keeps the two in step. Size comes from the cached
 * parentRect_, the anchors and the size delta; position lives in the local x and y, from which the
 * anchored position is read. A layout change measures the old rectangle and anchored position
 * first, alters one input, writes the local position back and hands the new rectangle down to the
 * children only if it differs. Code that reads parentRect_ relies on EnsureLayout having run,
 * since that is where a different parent is noticed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    // Only the direct parent counts: under a plain Transform this is null, and the layout runs
    // against an empty rectangle.
    SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr;
    return p ? dynamic_cast<RectTransform*>(p->transform()) : nullptr;
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    // The pivot picks the point between the two anchors. With anchors 0.2 and 0.6 and pivot 0.5, a
    // is 0.4; in a parent starting at -50 and 100 wide the reference is -10.
    const Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Vector2(pr.x, pr.y) + pr.size() * a;
}

Vector2 RectTransform::AnchoredIn(const Rect& pr) const {
    const Vector3 lp = localPosition();
    return Vector2(lp.x, lp.y) - AnchorReference(pr);
}

Rect RectTransform::RectIn(const Rect& pr) const {
    // With equal anchors the size is the size delta alone. With anchors 0 and 1, a parent 200 wide
    // and a delta of -20 it is 180, and pivot 0.5 starts the rectangle at -90.
    const Vector2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::WriteLocalXY(Vector2 xy) {
    const Vector3 lp = localPosition();
    if (lp.x != xy.x || lp.y != xy.y) setLocalPosition({xy.x, xy.y, lp.z});
    // Recorded even when nothing was written, so that EnsureLayout can later tell whether other
    // code has moved the object.
    boundLocal_ = xy;
}

void RectTransform::EnsureLayout() {
    RectTransform* p = ParentRect();
    // The handle is compared as well as the pointer, because a new parent may sit at the address
    // of a destroyed one.
    if (bound_ && p == boundParent_ && (!p || p->handle() == boundHandle_)) return;
    // Moved under a new parent without notice (a copy attached): keep the anchored position, unless
    // the position was set since (a copy placed where it was made).
    const Vector3 lp = localPosition();
    Rebind(p, bound_ && Vector2(lp.x, lp.y) == boundLocal_);
}

void RectTransform::Rebind(RectTransform* p, bool keepAnchored) {
    // Both must be measured against the old parent rectangle, before parentRect_ is replaced.
    const Rect before = RectIn(parentRect_);
    const Vector2 anchored = AnchoredIn(parentRect_);
    bound_ = true;
    // The binding is stored before p->rect() is called: that call may lay out the parent, which
    // then calls ParentRectChanged here and finds this parent already bound.
    boundParent_ = p;
    boundHandle_ = p ? p->handle() : Handle{};
    parentRect_ = p ? p->rect() : Rect{};
    if (keepAnchored) {
        WriteLocalXY(AnchorReference(parentRect_) + anchored);
    } else {
        // The local position stands, so the anchored position reads differently under the new
        // parent.
        const Vector3 lp = localPosition();
        boundLocal_ = {lp.x, lp.y};
    }
    if (!(RectIn(parentRect_) == before)) ChildrenFollow();
}

void RectTransform::OnTransformParentChanged() {
    // SetParent already placed the object (keeping its world position or its local values).
    Rebind(ParentRect(), false);
}

void RectTransform::ParentRectChanged(const Rect& pr) {
    const RectTransform* p = ParentRect();
    if (!bound_ || p != boundParent_) {
        // Binding reads the parent's rectangle itself, so `pr` is not needed on this path.
        EnsureLayout();
        return;
    }
    const Rect before = RectIn(parentRect_);
    const Vector2 anchored = AnchoredIn(parentRect_);
    parentRect_ = pr;
    // With both anchors at 1, a parent growing from -50..50 to -100..100 moves the reference from
    // 50 to 100, so a child at 40 (anchored at -10) goes to 90.
    WriteLocalXY(AnchorReference(parentRect_) + anchored);
    if (!(RectIn(parentRect_) == before)) ChildrenFollow();
}

void RectTransform::ChildrenFollow() {
    if (!sceneObject()) return;
    // RectIn is used rather than rect(), which would run EnsureLayout again in the middle of an
    // update.
    const Rect mine = RectIn(parentRect_);
    for (const auto& child : sceneObject()->children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) rt->ParentRectChanged(mine);
    }
}

template <class F>
void RectTransform::ChangeKeepingAnchored(F&& change) {
    // The parent rectangle must be current before measuring. Since the anchored position is kept,
    // a new pivot shifts the rectangle: at width 100, going from pivot 0.5 to 0 turns -50..50 into
    // 0..100 around the pivot.
    EnsureLayout();
    const Rect before = RectIn(parentRect_);
    const Vector2 anchored = AnchoredIn(parentRect_);
    change();
    WriteLocalXY(AnchorReference(parentRect_) + anchored);
    if (!(RectIn(parentRect_) == before)) ChildrenFollow();
}

void RectTransform::setAnchorMin(Vector2 v) {
    ChangeKeepingAnchored([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(Vector2 v) {
    ChangeKeepingAnchored([&] { anchorMax_ = v; });
}
void RectTransform::setPivot(Vector2 v) {
    ChangeKeepingAnchored([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(Vector2 v) {
    ChangeKeepingAnchored([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::anchoredPosition() const {
    // Even a read may lay this object out first, which can move it and its children.
    const_cast<RectTransform*>(this)->EnsureLayout();
    return AnchoredIn(parentRect_);
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    EnsureLayout();
    // The children need no notice: their parent rectangle is relative to this pivot, and moving
    // the pivot does not change it.
    WriteLocalXY(AnchorReference(parentRect_) + v);
}

Rect RectTransform::rect() const {
    const_cast<RectTransform*>(this)->EnsureLayout();
    return RectIn(parentRect_);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::setOffsetMin(Vector2 v) {
    // Moves the lower-left corner and holds the other. From anchored 0, size delta 100 and pivot
    // 0.5 (offsets -50 and 50), setting -30 gives offset 20, size delta 80 and anchored 10, so the
    // upper offset is still 10 + 40 = 50.
    const Vector2 offset = v - offsetMin();
    const Vector2 anchored = anchoredPosition();
    setSizeDelta(sizeDelta_ - offset);
    setAnchoredPosition(anchored + offset * (Vector2(1) - pivot_));
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_); }

void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    const Vector2 anchored = anchoredPosition();
    setSizeDelta(sizeDelta_ + offset);
    setAnchoredPosition(anchored + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    EnsureLayout();
    const int i = int(axis);
    Vector2 d = sizeDelta_;
    // Takes off what the anchors already span: for size 160 in a parent 200 wide with anchors 0.25
    // and 0.75, the delta is 160 - 100 = 60.
    d[i] = size - parentRect_.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    setSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    const Rect r = rect();
    c[0] = {r.x, r.y, 0};
    c[1] = {r.x, r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    GetLocalCorners(c);
    for (int i = 0; i < 4; ++i) c[i] = TransformPoint(c[i]);
}

void RectTransform::SetRootLayout(Vector2 size, Vector3 worldCentre, float scale) {
    EnsureLayout();
    const Rect before = RectIn(parentRect_);
    pivot_ = {0.5f, 0.5f};
    anchorMin_ = anchorMax_ = {0.5f, 0.5f};
    sizeDelta_ = size - parentRect_.size() * (anchorMax_ - anchorMin_);
    if (position() != worldCentre) setPosition(worldCentre);
    Transform* parentT = parent();
    const Vector3 parentScale = parentT ? parentT->lossyScale() : Vector3(1);
    // Divides out the parent's scale so that the world scale comes to `scale`: under a parent
    // scaled by 2, a scale of 1 needs a local 0.5. A zero parent scale counts as 1 to avoid
    // dividing by zero.
    const Vector3 want(scale / (parentScale.x != 0 ? parentScale.x : 1), scale / (parentScale.y != 0 ? parentScale.y : 1),
                       scale / (parentScale.z != 0 ? parentScale.z : 1));
    if (localScale() != want) setLocalScale(want);
    // Remembers the position just set, so that EnsureLayout does not take it for a move made by
    // other code.
    const Vector3 lp = localPosition();
    boundLocal_ = {lp.x, lp.y};
    if (!(RectIn(parentRect_) == before)) ChildrenFollow();
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Base<Transform>()
        .Property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .Property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .Property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
}

}  // namespace engine
