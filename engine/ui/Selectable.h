#pragma once
// The base of what the player can press: it can be made not interactable (by itself or by a canvas
// group above), and tints its target graphic by its state (normal, highlighted under a hovering
// mouse, pressed, selected, disabled).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
class TypeBuilder;
class Graphic;

/// The tints of each state (multiplied into the target graphic's colour, times `colorMultiplier`).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.f;
    static void Reflect(TypeBuilder<ColorBlock>& t);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition : int { None = 0, ColorTint = 1 };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// What the tint goes to; none: the graphic on the same object.
    Ref<Graphic> targetGraphic;

    /// Interactable itself and under no canvas group that says otherwise.
    bool IsInteractable() const;
    State currentState() const;
    /// Tints the target graphic for the current state (the UI system calls it every frame).
    void UpdateTransition();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(PointerEventData* data) override;
    void OnDeselect(PointerEventData* data) override;

    void OnEnable() override;
    void OnDisable() override;
    bool wantsFrameHooks() const override { return false; }

    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine
