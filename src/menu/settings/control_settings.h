#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {

// The choice between sticks, tilt and a gamepad, in the menu and in a battle.
class ControlSettings : public Component {
public:
    Color selectColor;
    // Both in the order of the control types.
    List<Ref<ui::Image>> panels;
    List<Ref<ui::Image>> glows;
    Ref<ui::Group> gamepadGroup;
    Ref<ui::Text> gamepadInfo;
    // Dimmed where the device cannot sense tilt.
    Ref<ui::Group> tiltGroup;
    Asset<Sound> sound;
    Ref<ui::Toggle> invertY;
    Ref<ui::Text> gyroscopeText;

    void SelectControl(int type);
    void SelectCurrentPanel(int type);
    static bool InvertY();
    void SetInvertY(bool inverted);

    static void Describe(Type<ControlSettings>& type);

private:
    void OnEnable() override;
};

}  // namespace vantorra
