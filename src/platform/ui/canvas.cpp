/*
 * Keeps a list of the canvases that have been enabled and derives their common scale from the
 * screen. A canvas enters the list once and stays there while disabled; Live drops references that
 * have become empty and passes over canvases that are not live.
 */
#include "platform/ui/canvas.h"

#include "platform/render/screen.h"
#include "platform/scene/type.h"

namespace vantorra::ui {
namespace {

List<Ref<Canvas>> known;

}  // namespace

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(Group);
REGISTER_COMPONENT(Mask);

void Canvas::Describe(Type<Canvas>& type) {
    DESCRIBE_FIELDS(order);
}

float Canvas::Scale() {
    const Vec2 scale = Vec2(Screen::Width(), Screen::Height()) / kLeastSize;
    // The smaller ratio keeps both sides at or above the least size: 1920 x 960 pixels give 1.5
    // and 1.333, so the canvas measures 1440 x 720 units.
    return std::min(scale.x, scale.y);
}

Vec2 Canvas::Size() {
    return Vec2(Screen::Width(), Screen::Height()) / Scale();
}

std::vector<Canvas*> Canvas::Live() {
    known.RemoveIf([](const Ref<Canvas>& canvas) { return !canvas; });
    std::vector<Canvas*> live;
    for (const Ref<Canvas>& canvas : known) {
        if (canvas->IsLive()) live.push_back(canvas.Get());
    }
    std::sort(live.begin(), live.end(), [](const Canvas* a, const Canvas* b) {
        return std::pair(a->order, a->Id()) < std::pair(b->order, b->Id());
    });
    return live;
}

void Canvas::OnEnable() {
    if (!known.Contains(this)) known.Add(this);
}

void Group::Describe(Type<Group>& type) {
    DESCRIBE_FIELDS(alpha, interactable, blocksPointer);
}

void Mask::Describe(Type<Mask>& /*type*/) {}

}  // namespace vantorra::ui
