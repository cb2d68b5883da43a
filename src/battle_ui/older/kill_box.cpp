/*
 * Writes each kill as one string with colour tags, and sets the scroll bar to 1 every frame, which
 * undoes any scrolling back.
 */
#include "battle_ui/older/kill_box.h"

#include "core/helpers/extension_methods.h"
#include "platform/scene/type.h"
#include "platform/ui/layout.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace vantorra {

REGISTER_COMPONENT(UIKillMessage);
REGISTER_COMPONENT(UIKillBox);

void UIKillMessage::Describe(Type<UIKillMessage>& type) {
    DESCRIBE_FIELDS(killMessage);
    DESCRIBE_OPERATIONS(SetKillMessage);
}

void UIKillMessage::SetKillMessage(std::string killer, std::string killed, std::string weapon) {
    // Ann, Gun and Bob give "[ffffff]Ann[ff0000] [Gun] [ffffff]Bob". With no weapon, the blue tag
    // is the last one before the victim's name.
    const std::string link = weapon.empty() ? "[0098ff] " : "[ff0000] [" + weapon + "] [ffffff]";
    killMessage->SetText("[ffffff]" + killer + link + killed);
}

void UIKillBox::Describe(Type<UIKillBox>& type) {
    DESCRIBE_FIELDS(entryTemplate, grid, scrollBar, KillerList);
    DESCRIBE_OPERATIONS(ClearBoard);
}

void UIKillBox::OnFrame() {
    scrollBar->SetValue(1);
}

void UIKillBox::ClearBoard() {
    ClearObjects(KillerList);
}

}  // namespace vantorra
