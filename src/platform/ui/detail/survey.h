#pragma once

#include "platform/ui/detail/frames.h"
#include "platform/ui/detail/painter.h"

namespace vantorra::ui {

// One active object of a canvas as it appears in this moment. It holds until the scene is next changed.
struct Item {
    SceneObject* object;
    Parts parts;
    Frame frame;
    // In screen pixels: what the masks above it leave.
    Rect clip;
    Look look;
    bool takesPointer = true;

    bool IsVisible() const;
    // Its bounds on the screen, as far as the masks let it show.
    Rect VisibleRect() const { return Intersection(frame.ScreenRect(), clip); }
    bool StopsPointerAt(Vec2 point) const;
};

using Items = std::vector<Item>;

// Lays out all canvases. The items come in drawing order.
Items Survey();
// The topmost item that stops the pointer there, or null.
const Item* HitTest(const Items& items, Vec2 point);
// Whether a press in the middle of the item would reach it.
bool IsUncovered(const Items& items, const Item& item);
// An interactable control that can be seen and is not covered.
bool IsUsable(const Items& items, const Item& item);

}  // namespace vantorra::ui
