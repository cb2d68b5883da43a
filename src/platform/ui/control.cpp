/*
 * Tracks hovering and presses for each control and the single focus that all controls share.
 * Pointer events change the counters and raise the actions, while focus moves through Focus and
 * ClearFocus, which tell the control that loses it.
 */
#include "platform/ui/control.h"

#include "platform/content/node.h"
#include "platform/input/feed.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"

namespace vantorra::ui {
namespace {

Ref<Control> focused;

}  // namespace

REGISTER_COMPONENT(Button);

KeyList KeyList::FromContent(const content::Node& node) {
    KeyList list;
    for (const content::Node& name : node.IsScalar() ? std::vector{node} : node.Items()) {
        const std::optional<input::Key> key = input::KeyFromName(name.Text());
        if (!key) name.Fail("unknown key '" + name.Text() + "'");
        list.keys.push_back(*key);
    }
    return list;
}

void Control::Describe(Type<Control>& type) {
    DESCRIBE_FIELDS(interactable, key, plain, keyOnly, onHold);
    DESCRIBE_OPERATIONS(SetInteractable, Focus);
}

bool Control::IsInteractable() const {
    // The walk starts at the control's own object, so a group beside it counts too. A disabled
    // group blocks nothing.
    for (Ref<SceneObject> object = Object(); object; object = object->Parent()) {
        const Ref<Group> group = object->Get<Group>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return interactable;
}

Ref<Control> Control::Focused() {
    return focused;
}

void Control::ClearFocus() {
    // The focus is emptied before the callback runs, so OnFocusLost already sees no focused
    // control.
    const Ref<Control> last = std::exchange(focused, {});
    input::SetTextCapture(false);
    if (last) RunCallback(*last, [&] { last->OnFocusLost(); });
}

void Control::Focus() {
    // Without this, focusing a control again would first tell it that it had lost the focus.
    if (IsFocused()) return;
    ClearFocus();
    focused = this;
}

bool Control::IsFocused() const {
    return focused.Get() == this;
}

void Control::OnPointerEnter(const PointerEvent& /*event*/) {
    _hovered = true;
}

void Control::OnPointerExit(const PointerEvent& /*event*/) {
    _hovered = false;
}

void Control::OnPointerDown(const PointerEvent& /*event*/) {
    // Overlapping presses count as one hold: two downs and two ups take the count through 1, 2, 1,
    // 0 and raise true at the first and false at the last.
    if (++_presses == 1) onHold.Raise(true);
}

void Control::OnPointerUp(const PointerEvent& /*event*/) {
    if (_presses > 0 && --_presses == 0) onHold.Raise(false);
}

void Button::Describe(Type<Button>& type) {
    type.Base<Control>();
    DESCRIBE_FIELDS(onClick);
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    onClick.Raise();
}

}  // namespace vantorra::ui
