/*
 * Works out in `OnFrame` where the name belongs and draws it in `OnGui`; `_showName` is cleared
 * first, so each early return leaves the name hidden.
 */
#include "battle_ui/older/projections.h"

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"

namespace vantorra {
namespace {

constexpr Vec2 kLabelSize{120, 20};

}  // namespace

REGISTER_COMPONENT(Projections);

void Projections::Describe(Type<Projections>& type) {
    DESCRIBE_FIELDS(objectName, useRayCast, objectSize);
    DESCRIBE_PROPERTIES(_showName);
}

void Projections::OnCreate() {
    if (objectName.empty()) objectName = Object().Name();
}

void Projections::OnFrame() {
    _showName = false;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const Vec3 point = camera->WorldToScreen(Object().Position());
    if (point.z <= 0 || (useRayCast && !IsInPlainSight(camera->Object().Position()))) return;
    // Flips y, then centres the label. On a screen 1080 high, the point (500, 800) becomes (500,
    // 280) and the label's corner (440, 270).
    _position = Vec2(point.x, static_cast<float>(Screen::Height()) - point.y) - kLabelSize / 2.0F;
    _showName = true;
}

bool Projections::IsInPlainSight(Vec3 eye) const {
    const Vec3 way = Object().Position() - eye;
    const std::optional<physics::Hit> hit = physics::CastRay(eye, way);
    // For an object 50 away with `objectSize` 2, a hit at 49 shows the name and one at 30 hides
    // it. A ray that hits nothing also hides it.
    return hit && hit->distance >= math::Length(way) - objectSize;
}

void Projections::OnGui() {
    if (!_showName) return;
    gui::SetColor(colors::kWhite);
    gui::Label({_position.x, _position.y, kLabelSize.x, kLabelSize.y}, objectName, {.align = ui::Align::Center});
}

}  // namespace vantorra
