/*
 * Flattens the live canvases into one list of items in drawing order and answers pointer questions
 * from it. Surveyor goes down each canvas from its root, and an item hands its frame, clip, look
 * and pointer setting on to its children. Children marked as on top are set aside and walked after
 * the rest of their canvas. HitTest reads the finished list backwards, and IsUncovered and
 * IsUsable build on it.
 */
#include "platform/ui/detail/survey.h"

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/graphic.h"

namespace vantorra::ui {
namespace {

constexpr float kLeastVisibleAlpha = 0.02F;
constexpr float kHoverHighlight = 0.12F;
constexpr float kPressedBrightness = 0.78F;
constexpr float kPressedScale = 0.97F;
constexpr float kDisabledAlpha = 0.55F;
constexpr float kDisabledSaturation = 0.1F;

void ShowState(const Control& control, Item& item) {
    if (control.plain) return;
    if (!control.interactable) {
        item.look.alpha *= kDisabledAlpha;
        item.look.saturation = kDisabledSaturation;
    } else if (control.IsPressed() && control.SinksWhenPressed()) {
        // Scales about the middle of the rectangle, in the item's own coordinates: a point 100
        // from the centre moves to 97, and the centre stays.
        const Vec2 center = item.frame.rect.Center();
        item.frame.toScreen =
            item.frame.toScreen * Affine::Shift(center) * Affine::Scaling(Vec2(kPressedScale)) * Affine::Shift(-center);
        item.look.brightness = kPressedBrightness;
    } else if (control.IsHovered()) {
        item.look.highlight = kHoverHighlight;
    }
}

class Surveyor {
public:
    void AddCanvas(SceneObject& root) {
        const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        Add({&root, Parts(root), CanvasFrame(), screen, {}, true});
        // Counts by index because Add may append to this very list when a lifted item holds
        // another one, which would invalidate iterators.
        for (size_t index = 0; index < _lifted.size(); ++index) {
            // Lifted items leave the masks above them but keep the inherited look.
            _lifted[index].clip = screen;
            Add(_lifted[index]);
        }
        _lifted.clear();
    }

    Items TakeItems() { return std::move(_items); }

private:
    void Add(Item item) {
        if (const Group* group = item.parts.group) {
            item.look.alpha *= math::Clamp01(group->alpha);
            item.takesPointer = item.takesPointer && group->blocksPointer;
        }
        // Drops the whole branch: below here alpha is only multiplied and takesPointer only
        // narrowed, so no child could bring either back. A transparent item that takes the pointer
        // stays.
        if (item.look.alpha <= 0 && !item.takesPointer) return;
        if (item.parts.control != nullptr) ShowState(*item.parts.control, item);
        _items.push_back(item);

        // Set after the item is stored, so the highlight stays off its children, while the other
        // state changes pass down. The mask's clip below likewise spares the mask itself.
        item.look.highlight = 0;
        if (item.parts.mask != nullptr) item.clip = item.VisibleRect();
        if (item.object->ChildCount() > 0) AddChildren(item);
    }

    void AddChildren(const Item& parent) {
        std::vector<const SceneObject*> active;
        for (const SceneObject* child : parent.object->ChildPointers()) {
            if (child->IsActive()) active.push_back(child);
        }
        const std::vector<Frame> frames = FramesOf(active, *parent.object, parent.frame);
        size_t next = 0;
        for (SceneObject* child : parent.object->ChildPointers()) {
            if (!child->IsActive()) continue;
            // `next` must advance for each active child, even a canvas that is then skipped, or
            // the later siblings would get the wrong frames.
            const Item item{child, Parts(*child), frames[next++], parent.clip, parent.look, parent.takesPointer};
            // A canvas is surveyed in its own turn, wherever it hangs.
            if (item.parts.canvas != nullptr) continue;
            if (item.parts.box != nullptr && item.parts.box->onTop) {
                _lifted.push_back(item);
            } else {
                Add(item);
            }
        }
    }

    Items _items;
    Items _lifted;
};

}  // namespace

bool Item::IsVisible() const {
    return look.alpha > kLeastVisibleAlpha && HasArea(VisibleRect());
}

bool Item::StopsPointerAt(Vec2 point) const {
    if (!takesPointer || frame.toScreen.IsFlattened() || !clip.Contains(point)) return false;
    // Taking the point back into the item's own coordinates tests a turned item by its true shape,
    // not its screen bounds. The check above rules out flattened transforms, which cannot be
    // undone.
    if (!frame.rect.Contains(frame.toScreen.Undo(point))) return false;
    return parts.control != nullptr || (parts.graphic != nullptr && parts.graphic->StopsPointer()) ||
           object->Get<PointerListener>();
}

Items Survey() {
    Surveyor surveyor;
    for (Canvas* canvas : Canvas::Live()) {
        surveyor.AddCanvas(canvas->Object());
    }
    return surveyor.TakeItems();
}

const Item* HitTest(const Items& items, Vec2 point) {
    const auto hit =
        std::find_if(items.rbegin(), items.rend(), [&](const Item& item) { return item.StopsPointerAt(point); });
    return hit == items.rend() ? nullptr : &*hit;
}

bool IsUncovered(const Items& items, const Item& item) {
    const Item* hit = HitTest(items, item.VisibleRect().Center());
    // A hit on something below the item counts too, so a label on a button does not cover the
    // button.
    return hit != nullptr && hit->object->IsBelow(*item.object);
}

bool IsUsable(const Items& items, const Item& item) {
    return item.parts.control != nullptr && item.IsVisible() && item.parts.control->IsInteractable() &&
           IsUncovered(items, item);
}

}  // namespace vantorra::ui
