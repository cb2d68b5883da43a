#pragma once

#include <optional>
#include <vector>

#include "platform/ui/box.h"
#include "platform/ui/detail/affine.h"

namespace vantorra::ui {
class Canvas;
class Control;
class Graphic;
class Group;
class Layout;
class Mask;

// The toolkit's components on one object. Disabled ones are left out.
struct Parts {
    Canvas* canvas = nullptr;
    Box* box = nullptr;
    Layout* layout = nullptr;
    Graphic* graphic = nullptr;
    Group* group = nullptr;
    Mask* mask = nullptr;
    Control* control = nullptr;

    explicit Parts(const SceneObject& object);
};

// An object once it is laid out.
struct Frame {
    // About its pivot.
    Rect rect;
    // Of its pivot, from the parent's.
    Vec2 position;
    Affine toScreen;

    Rect ScreenRect() const { return toScreen.BoundsOf(rect); }
};

Frame CanvasFrame();
Frame FrameOf(const SceneObject& object);
// The frames of `children`, which are some of those of `parent`.
std::vector<Frame> FramesOf(const std::vector<const SceneObject*>& children, const SceneObject& parent,
                            const Frame& parentFrame);

// The size that an object's text, picture or layout asks for.
Vec2 MeasureContent(const SceneObject& object, std::optional<float> width);
// Where the object's box puts it within `area`. `width` is given when a row has decided it.
Rect PlaceIn(const SceneObject& object, const Rect& area, std::optional<float> width = {});

}  // namespace vantorra::ui
