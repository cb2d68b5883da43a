#include "core/helpers/gui_helper.h"

#include "platform/render/texture.h"

namespace vantorra {

const Asset<Texture>& GUIHelper::whiteTexture() {
    static const Asset<Texture> kWhite = Texture::Create(Image(4, 4, kOpaqueWhite), "gui white");
    return kWhite;
}

void GUIHelper::DrawRect(const Rect& rect, Color color) {
    const Color before = gui::GetColor();
    gui::SetColor(color.WithAlpha(1));
    gui::DrawSprite(rect, whiteTexture());
    gui::SetColor(before);
}

}  // namespace vantorra
