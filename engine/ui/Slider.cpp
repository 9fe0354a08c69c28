/*
 * Maps a pointer position to a value and the value to anchors. A press or drag becomes a fraction
 * of the click area, then a value through setNormalizedValue, and Set limits it, redraws and tells
 * the listeners. The fill and handle are placed by anchors alone, so they follow when their parent
 * is resized. offset_ is set by the press and used by the drags after it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float f) { setValue(minValue + (maxValue - minValue) * f); }

void Slider::Set(float v, bool notify) {
    // The limits may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after limiting and rounding, so dragging on past an end does not call the listeners
    // again.
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, as the limits or direction may have changed, and before
    // the listeners, who then find the slider up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    // Position along the axis from the left or bottom. For a normalized value of 0.3 running right
    // to left it is 0.7: the fill spans 0.7 to 1 and the handle sits at 0.7.
    const float n = reversed() ? 1.f - normalizedValue() : normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        if (reversed()) {
            mn[a] = n;
            mx[a] = 1;
        } else {
            mn[a] = 0;
            mx[a] = n;
        }
        fill->setAnchorMin(mn);
        fill->setAnchorMax(mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        // Both anchors meet at one point on this axis, so the handle keeps its size; the other
        // axis is left alone.
        mn[a] = mx[a] = n;
        handle->setAnchorMin(mn);
        handle->setAnchorMax(mx);
    }
}

RectTransform* Slider::ClickRect() const {
    auto parentRect = [](RectTransform* r) -> RectTransform* {
        SceneObject* p = r ? r->sceneObject()->parent() : nullptr;
        return p ? dynamic_cast<RectTransform*>(p->transform()) : nullptr;
    };
    // The handle's anchors are fractions of its parent, so measuring the pointer in that same
    // rectangle puts the handle under it.
    if (RectTransform* r = parentRect(handleRect.get())) return r;
    if (RectTransform* r = parentRect(fillRect.get())) return r;
    return dynamic_cast<RectTransform*>(transform());
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = ClickRect();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, data.position, data.pressEventCamera.get(), local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // In an area from -100, 200 wide, a pointer at 50 with a grab offset of 10 gives 140, a
    // fraction of 0.7.
    const float along = (a == 0 ? local.x - r.x : local.y - r.y) - offset_[a];
    const float f = std::clamp(along / size, 0.f, 1.f);
    setNormalizedValue(reversed() ? 1.f - f : f);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable() || data.button != PointerEventData::InputButton::Left) return;
    offset_ = {0, 0};
    RectTransform* handle = handleRect.get();
    // Pressing the handle leaves the value alone and stores the distance from its pivot, so that
    // the first drag does not make it jump. A press elsewhere moves the value at once.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, data.position, data.pressEventCamera.get())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, data.position, data.pressEventCamera.get(), local))
            offset_ = local;
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable() || data.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(data);
}

// The handle should follow from the first pixel, without waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Limits the value again, since minValue and maxValue are plain fields that may have been set
    // after it, and places the fill and handle.
    Set(value_, false);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property<float>("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::setValue);
}

}  // namespace engine
