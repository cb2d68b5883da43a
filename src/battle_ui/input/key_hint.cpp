/*
 * Chooses the hint afresh each frame, so it follows a gamepad being plugged in or out; an empty
 * choice hides the cap, and a known term is translated.
 */
#include "battle_ui/input/key_hint.h"

#include "platform/base/application.h"
#include "platform/input/input.h"
#include "platform/scene/type.h"
#include "platform/ui/ui.h"

namespace vantorra {

REGISTER_COMPONENT(KeyHint);

void KeyHint::Describe(Type<KeyHint>& type) {
    DESCRIBE_FIELDS(cap, label, keyboard, gamepad);
}

void KeyHint::OnFrame() {
    const std::string hint = input::GamepadCount() > 0 ? gamepad : application::IsMobile() ? "" : keyboard;
    cap->SetActive(!hint.empty());
    label->SetText(text::HasTerm(hint) ? text::Translate(hint) : hint);
}

}  // namespace vantorra
