/*
 * Copies one colour onto the listed images and texts once, at creation; kill feed rows read the
 * same colour later.
 */
#include "battle_ui/hud/hud_color.h"

#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {

REGISTER_COMPONENT(BattleUIChangeColor);

void BattleUIChangeColor::Describe(Type<BattleUIChangeColor>& type) {
    DESCRIBE_FIELDS(uiColor, images, rawImages, texts);
}

void BattleUIChangeColor::OnCreate() {
    // Normal() reads through this reference, so it must not be called before this component is
    // created.
    Instance = this;
    for (const Ref<ui::Image>& image : images) {
        if (image) image->color = uiColor;
    }
    for (const Ref<ui::Image>& image : rawImages) {
        image->color = uiColor;
    }
    for (const Ref<ui::Text>& text : texts) {
        text->color = uiColor;
    }
}

}  // namespace vantorra
