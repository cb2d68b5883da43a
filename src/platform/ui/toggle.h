#pragma once

#include "platform/ui/control.h"

namespace vantorra::ui {
class ToggleGroup;

// A check box, a switch or a tab.
class Toggle : public Control {
public:
    // Objects that are active only while it is on, and only while it is off.
    List<Ref<SceneObject>> whenOn;
    List<Ref<SceneObject>> whenOff;
    Action<bool> onChanged;

    bool IsOn() const { return _on; }
    void SetOn(bool on);
    // Without raising onChanged.
    void ShowOn(bool on);
    // The group of its parent, if that has one.
    Ref<ToggleGroup> GetGroup() const;

    void OnPointerClick(const PointerEvent& event) override;
    static void Describe(Type<Toggle>& type);

private:
    void OnEnable() override { ShowOn(_on); }

    bool _on = false;
};

// Keeps at most one of the toggles among its children on.
class ToggleGroup : public Component {
public:
    // Whether a click may switch the last one off.
    bool allowNone = false;

    List<Ref<Toggle>> Toggles() const;
    Ref<Toggle> FirstOn() const;
    void SetAllOff();

    static void Describe(Type<ToggleGroup>& type);
};

}  // namespace vantorra::ui
