/*
 * Gives a feed line a new random tint at each physics step while its opacity falls, and has the
 * object destroyed after `_textTimer`. The two run apart: at 0.5 a second an opacity of 1 is gone
 * after two seconds, however long the timer is.
 */
#include "battle_ui/older/text_feed.h"

#include "platform/math/random.h"
#include "platform/scene/type.h"
#include "platform/ui/gui.h"

namespace vantorra {
namespace {

constexpr float kFadeSpeed = 0.5F;

}  // namespace

REGISTER_COMPONENT(GUIText_Watcher);
REGISTER_COMPONENT(GUIText_Base);
REGISTER_COMPONENT(GUIText_Text);

void GUIText_Watcher::Describe(Type<GUIText_Watcher>& type) {
    DESCRIBE_FIELDS(_fontPrefab);
}

void GUIText_Base::Describe(Type<GUIText_Base>& type) {
    DESCRIBE_FIELDS(_textTimer, _textAlpha);
}

void GUIText_Text::Describe(Type<GUIText_Text>& type) {
    type.Base<GUIText_Base>();
}

void GUIText_Base::OnCreate() {
    _textCmp = Get<ui::Text>();
}

void GUIText_Base::OnStart() {
    Destroy(Object(), _textTimer);
}

void GUIText_Base::OnPhysicsStep() {
    _textAlpha -= kFadeSpeed * time::Delta();
    _textCmp->color = {Random().Range(0.0F, 1.0F), Random().Range(0.0F, 1.0F), 1, _textAlpha};
    gui::SetColor(_textCmp->color);
}

}  // namespace vantorra
