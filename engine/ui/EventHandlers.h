#pragma once
// Pointer and drag-and-drop events: a component receives an event by implementing its interface.
// Every enabled component of the target object that implements it is called, in component order.
// Handlers may create, destroy, move and hide objects; the event system checks what is still alive
// after each call.

#include "engine/ui/PointerEventData.h"

namespace engine {

/// The pointer went down on this object (or a child without its own handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
/// The pointer that went down on this object came up (wherever it is now).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
/// Down and up on this object, without a drag of another object in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
/// The pointer came over this object or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
/// The pointer left this object and its children (also after a touch ends).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
/// At the press, before any drag: may switch the drag threshold off.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
/// The pointer moved past the drag threshold while down on this object.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
/// Each frame the pointer moves during a drag of this object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
/// The drag of this object ended (after the drop, if any).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
/// A dragged object was let go over this one (before the dragged object's end of drag).
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
/// This object became the selected one.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(PointerEventData* data) = 0;
};
/// This object stopped being the selected one.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(PointerEventData* data) = 0;
};

}  // namespace engine
