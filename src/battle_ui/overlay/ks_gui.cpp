#include "battle_ui/overlay/ks_gui.h"

#include "platform/scene/type.h"
#include "platform/ui/gui.h"

namespace vantorra {
namespace {

// In floats, since a point far off the screen may lie at the end of the integers.
Rect PlaceAbout(const ui::Sprite& picture, int x, int y) {
    const glm::ivec2 size = picture.Size();
    const Vec2 corner = Vec2(x, y) - Vec2(size / 2);
    return {corner.x, corner.y, picture.Size().x, picture.Size().y};
}

}  // namespace

REGISTER_COMPONENT(KS_GUI);

Color KS_GUI::SetCustomColor(float r, float g, float b, float a) {
    gui::SetColor({r, g, b, a});
    return gui::GetColor();
}

void KS_GUI::DrawElement(const ui::Sprite& el, int x, int y, float aspect) {
    gui::DrawSprite(PlaceAbout(el, x, y), el, gui::Scaling::Fit, aspect);
}

void KS_GUI::DrawElementCenter(const ui::Sprite& el, int x, int y, float aspect) {
    gui::DrawSprite(PlaceAbout(el, x, y), el, gui::Scaling::Crop, aspect);
}

}  // namespace vantorra
