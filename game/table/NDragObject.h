#pragma once
// Makes a UI object follow the pointer while dragged, keeping the point where it was grabbed under
// the finger, and reports each move and the end of the drag. While dragged it lets the pointer
// through (its canvas group stops blocking rays), so the target under it receives the drop.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
template <class T>
class TypeBuilder;
class CanvasGroup;
}  // namespace engine

namespace game {

class NDragObject : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    /// Master switch: while false every drag call returns at once and changes nothing.
    bool isEnable = true;
    /// After every drag move (not the first one, made when the drag begins).
    engine::Event<> OnDragAction;
    /// When a drag ends.
    engine::Event<> OnEndDragAction;
    /// From the beginning of a drag to its end.
    bool isDrag = false;
    /// The image accepts pointer hits only on fully opaque pixels.
    bool isAlphaHitTestMinimumThreshold = false;

    /// Switches off an animator on the object, and limits hits to opaque pixels when asked.
    void Start() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    /// The grab offset: the object's scene position minus the pointer's scene point at the begin.
    engine::Vector3 grabOffset() const { return offset; }

    bool wantsFrameHooks() const override { return false; }

    static void Reflect(engine::TypeBuilder<NDragObject>& t);

private:
    /// The pointer's point on the plane of this object's rectangle, if there is one.
    bool PointerPoint(const engine::PointerEventData& data, engine::Vector3& point) const;
    /// Puts the object at the pointer plus the offset (stays where it is when that fails).
    void MoveTo(const engine::PointerEventData& data);

    engine::Vector3 offset{0, 0, 0};
};

}  // namespace game
