/*
 * Works out where an object of the scene lies and which transform takes it to the screen. Places
 * go down the tree: the parent's rectangle, through its layout or through the child's own box,
 * gives the child's place, and FrameAt chains the child's transform to the parent's. Sizes go the
 * other way: an automatic box is measured by its content, which for a layout means the children.
 * Nothing is kept between calls, so FrameOf climbs towards the canvas anew each time.
 */
#include "platform/ui/detail/frames.h"

#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace vantorra::ui {
namespace {

bool TakesPartInLayout(const SceneObject& object) {
    if (!object.IsActiveSelf()) return false;
    const Parts parts(object);
    // A free box steps out of its parent's layout, and a blank graphic leaves no gap there.
    // FramesOf places both by their own boxes instead.
    return !(parts.box != nullptr && parts.box->free) && !(parts.graphic != nullptr && parts.graphic->IsBlank());
}

std::vector<const SceneObject*> LaidOutChildren(const SceneObject& parent) {
    std::vector<const SceneObject*> children;
    for (const SceneObject* child : parent.ChildPointers()) {
        if (TakesPartInLayout(*child)) children.push_back(child);
    }
    return children;
}

Affine OwnPose(const SceneObject& object) {
    const Affine scaling = Affine::Scaling(object.LocalScale());
    const Quat rotation = object.LocalRotation();
    // Only the turn about z counts. With z and w both 0.707, atan2 gives 45 degrees, and doubling
    // that gives a quarter turn.
    return rotation.z == 0 ? scaling : Affine::Turn(2 * std::atan2(rotation.z, rotation.w)) * scaling;
}

Frame FrameAt(const SceneObject& object, const Rect& place, const Frame& parent) {
    const Parts parts(object);
    // An unshifted place at (10, 20), 100 by 40 with its pivot at (0.5, 0.5), gives the position
    // (60, 40) and a rectangle from (-50, -20), so scale and turn work about the pivot.
    const Vec2 toPivot = place.Size() * (parts.box != nullptr ? parts.box->at.pivot : Placement().pivot);
    const Vec2 position = place.Min() + toPivot + (parts.box != nullptr ? parts.box->shift : Vec2());
    return {RectAt(-toPivot, place.Size()), position, parent.toScreen * Affine::Shift(position) * OwnPose(object)};
}

}  // namespace

Parts::Parts(const SceneObject& object) {
    for (Component* component : object.ComponentPointers()) {
        auto* element = dynamic_cast<Element*>(component);
        // Of two enabled elements with the same role, the later one wins.
        if (element == nullptr || !element->IsEnabled()) continue;
        switch (element->GetRole()) {
            case Element::Role::Canvas: canvas = static_cast<Canvas*>(element); break;
            case Element::Role::Box: box = static_cast<Box*>(element); break;
            case Element::Role::Layout: layout = static_cast<Layout*>(element); break;
            case Element::Role::Graphic: graphic = static_cast<Graphic*>(element); break;
            case Element::Role::Group: group = static_cast<Group*>(element); break;
            case Element::Role::Mask: mask = static_cast<Mask*>(element); break;
            case Element::Role::Control: control = static_cast<Control*>(element); break;
        }
    }
}

Frame CanvasFrame() {
    const Vec2 half = Canvas::Size() / 2.0F;
    return {RectAt(-half, Canvas::Size()), {}, Affine::Scaling(Vec2(Canvas::Scale())) * Affine::Shift(half)};
}

Frame FrameOf(const SceneObject& object) {
    if (Parts(object).canvas != nullptr) return CanvasFrame();
    const Ref<SceneObject> parent = object.Parent();
    if (!parent) return FrameAt(object, PlaceIn(object, CanvasFrame().rect), CanvasFrame());
    // Goes through FramesOf because a layout can place one child only by arranging it with its
    // siblings.
    return FramesOf({&object}, *parent, FrameOf(*parent)).front();
}

std::vector<Frame> FramesOf(const std::vector<const SceneObject*>& children, const SceneObject& parent,
                            const Frame& parentFrame) {
    std::vector<const SceneObject*> laidOut;
    std::vector<Rect> places;
    if (const Layout* layout = Parts(parent).layout) {
        laidOut = LaidOutChildren(parent);
        places = layout->Arrange(laidOut, parentFrame.rect);
    }
    std::vector<Frame> frames;
    frames.reserve(children.size());
    for (const SceneObject* child : children) {
        const auto found = std::find(laidOut.begin(), laidOut.end(), child);
        const Rect place = found != laidOut.end() ? places[found - laidOut.begin()] : PlaceIn(*child, parentFrame.rect);
        frames.push_back(FrameAt(*child, place, parentFrame));
    }
    return frames;
}

Vec2 MeasureContent(const SceneObject& object, std::optional<float> width) {
    const Parts parts(object);
    if (parts.layout != nullptr) return parts.layout->Measure(LaidOutChildren(object), width);
    return parts.graphic != nullptr ? parts.graphic->Measure(width) : Vec2();
}

Rect PlaceIn(const SceneObject& object, const Rect& area, std::optional<float> width) {
    const Box* box = Parts(object).box;
    if (box == nullptr) return area;

    const Placement& at = box->at;
    // In an area 400 wide, anchors at 0.25 and 0.75 with a size of -20 give 200 - 20 = 180.
    Vec2 size = area.Size() * (at.anchorMax - at.anchorMin) + at.size;
    if (width) {
        size.x = *width;
    } else if (at.automatic.x) {
        size.x = MeasureContent(object, {}).x;
    }
    // Comes after the width, as the height of wrapped content depends on it.
    if (at.automatic.y) size.y = MeasureContent(object, size.x).y;
    size = glm::max(size, 0.0F);
    const Vec2 pivot = area.Min() + area.Size() * glm::mix(at.anchorMin, at.anchorMax, at.pivot) + at.offset;
    return RectAt(pivot - size * at.pivot, size);
}

}  // namespace vantorra::ui
