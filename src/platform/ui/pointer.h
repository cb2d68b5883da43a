#pragma once

#include "platform/scene/component.h"

namespace vantorra::ui {

// One thing that the mouse, a finger or a control's key did. Positions are screen pixels from the bottom left.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
};

// Inherit this beside Component to hear of the pointer. An event goes to the nearest object at or above the one that
// was hit that has listeners, and there to all of them. A press that turns into a drag is no click.
class PointerListener {
public:
    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerExit(const PointerEvent& /*event*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // Follows every OnPointerDown, even if the object was hidden in between.
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

protected:
    ~PointerListener() = default;
};

// The same for drags and the mouse wheel.
class DragListener {
public:
    virtual void OnDragBegin(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnDragEnd(const PointerEvent& /*event*/) {}
    virtual void OnWheel(float /*notches*/) {}

protected:
    ~DragListener() = default;
};

// Whether the mouse or a finger is over, or is pressing, something that stops the pointer.
bool IsPointerOverInterface();
// Whether the mouse is over a window or its backdrop, where it must neither steer nor shoot.
bool IsMouseOverWindow();

}  // namespace vantorra::ui
