#pragma once

#include "platform/ui/element.h"

namespace vantorra::ui {

// Where a rectangle lies in its parent's, in canvas units with y upwards. docs/interface.md has the notation.
struct Placement {
    // Fractions of the parent. Where they differ, the rectangle stretches with it.
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    // The point that `offset` places, and about which the object turns and scales.
    Vec2 pivot{0.5F, 0.5F};
    // From the anchors to the pivot.
    Vec2 offset;
    // Added to the distance between the anchors.
    Vec2 size;
    // Axes on which the object's text, picture or layout decides the size instead.
    glm::bvec2 automatic{false, false};

    static Placement FromContent(const content::Node& node);
};

// The rectangle of an object below a canvas; an object without one fills its parent. The toolkit honours the object's
// local scale and its turn about Z, but NOT its position: move it through this class.
class Box : public Element {
public:
    Placement at;
    // Moves the object after all layout, which is what animations want.
    Vec2 shift;
    // Its share of the spare room when it stretches along a row or column.
    float grow = 1;
    // Left alone by the parent's row, column or grid.
    bool free = false;
    // Drawn over the rest of its canvas and outside any mask.
    bool onTop = false;

    // These lay out what they need on the spot, so they are never stale.
    Vec2 Size() const { return LocalRect().Size(); }
    // About the pivot.
    Rect LocalRect() const;
    // The pivot, measured from the parent's pivot in canvas units.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    // The pivot and the bounds in screen pixels from the bottom left.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 position);
    Rect ScreenRect() const;
    Vec2 ScreenToLocal(Vec2 point) const;

    Role GetRole() const override { return Role::Box; }
    static void Describe(Type<Box>& type);
};

}  // namespace vantorra::ui
