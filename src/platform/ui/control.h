#pragma once

#include "platform/input/key.h"
#include "platform/scene/event.h"
#include "platform/ui/element.h"
#include "platform/ui/pointer.h"

namespace vantorra::ui {

// Written as one key name or a list of them: `key: [Escape, PadB]`.
struct KeyList {
    std::vector<input::Key> keys;

    static KeyList FromContent(const content::Node& node);
};

// The base of all that the player operates. Its whole rectangle takes the pointer. It needs no art for its states:
// the toolkit lightens it under the mouse, sinks it while pressed and greys it out while it is not interactable.
class Control : public Element, public PointerListener {
public:
    bool interactable = true;
    // Presses the control while it is visible and uncovered and no field has the focus.
    KeyList key;
    // No change of look, for backdrops and other large areas. A gamepad's focus skips these.
    bool plain = false;
    // The focus skips it, as it does the flight controls, which have gamepad buttons of their own.
    bool keyOnly = false;
    // True when a press begins and false when it ends.
    Action<bool> onHold;

    // Also asks the groups above it.
    bool IsInteractable() const;
    bool IsHovered() const { return _hovered; }
    bool IsPressed() const { return _presses > 0; }

    // The control that typing and the gamepad's buttons go to.
    static Ref<Control> Focused();
    static void ClearFocus();
    void Focus();
    bool IsFocused() const;

    void SetInteractable(bool value) { interactable = value; }
    virtual bool SinksWhenPressed() const { return true; }
    // The gamepad's left and right, for a control that has a use for them.
    virtual bool Nudge(int /*direction*/) { return false; }

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Role GetRole() const override { return Role::Control; }
    static void Describe(Type<Control>& type);

private:
    virtual void OnFocusLost() {}

    int _presses = 0;
    bool _hovered = false;
};

class Button : public Control {
public:
    Action<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
    static void Describe(Type<Button>& type);
};

}  // namespace vantorra::ui
