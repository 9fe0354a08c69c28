#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider: the fill
// rectangle stretches to the value, the handle moves to it. Listeners of onValueChanged hear every
// change made by the player or by setValue (not by SetValueWithoutNotify, nor by loading).

#include "engine/reflect/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    /// Stretched from the start to the value (its anchors are set).
    Ref<RectTransform> fillRect;
    /// Placed at the value (its anchors are set); pressing on it keeps the grab point.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as a fraction of the range.
    float normalizedValue() const;
    void setNormalizedValue(float f);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<Slider>& t);

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    RectTransform* ClickRect() const;
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int axis() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0; }

    float value_ = 0;
    Vector2 offset_{0, 0};
};

}  // namespace engine
