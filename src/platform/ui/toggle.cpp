/*
 * Switches a two-state control, shows its state through other scene objects and keeps siblings
 * under one parent exclusive. A click goes to SetOn, which shows the new state first, then
 * switches the siblings off through the parent's group, and raises onChanged last. The group
 * stores no list of its own: it looks its toggles up among the children on each call.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/type.h"

namespace vantorra::ui {

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Control>();
    type.Field("on", &Toggle::_on);
    DESCRIBE_FIELDS(whenOn, whenOff, onChanged);
    DESCRIBE_OPERATIONS(SetOn);
}

void Toggle::SetOn(bool on) {
    if (on == _on) return;
    ShowOn(on);
    // The siblings are passed false, which skips this branch in their own calls, so the recursion
    // is one level deep. Their onChanged comes before this one's.
    if (const Ref<ToggleGroup> group = GetGroup(); group && on) {
        for (const Ref<Toggle>& other : group->Toggles()) {
            if (other.Get() != this) other->SetOn(false);
        }
    }
    onChanged.Raise(on);
}

void Toggle::ShowOn(bool on) {
    _on = on;
    for (const Ref<SceneObject>& object : whenOn) {
        object->SetActive(on);
    }
    for (const Ref<SceneObject>& object : whenOff) {
        object->SetActive(!on);
    }
}

Ref<ToggleGroup> Toggle::GetGroup() const {
    return Object().Parent() ? Object().Parent()->Get<ToggleGroup>() : nullptr;
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    const Ref<ToggleGroup> group = GetGroup();
    // Without allowNone, a click on a grouped toggle that is on does nothing.
    if (!_on || !group || group->allowNone) SetOn(!_on);
}

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    DESCRIBE_FIELDS(allowNone);
}

List<Ref<Toggle>> ToggleGroup::Toggles() const {
    List<Ref<Toggle>> toggles;
    for (const SceneObject* child : Object().ChildPointers()) {
        if (const Ref<Toggle> toggle = child->Get<Toggle>()) toggles.Add(toggle);
    }
    return toggles;
}

Ref<Toggle> ToggleGroup::FirstOn() const {
    for (const Ref<Toggle>& toggle : Toggles()) {
        // A toggle whose own object is inactive is passed over even while it is on.
        if (toggle->IsOn() && toggle->Object().IsActiveSelf()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllOff() {
    for (const Ref<Toggle>& toggle : Toggles()) {
        toggle->SetOn(false);
    }
}

}  // namespace vantorra::ui
