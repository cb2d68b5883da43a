#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_fwd.h"

namespace vantorra {

// The older settings screen. It shows the options and sends every change to the options component.
class UIGameSettings : public Component {
public:
    static inline Ref<UIGameSettings> instance;

    Ref<ui::Dropdown> RenderSettings;
    Ref<ui::Dropdown> PosetProcessSettings;
    Ref<ui::Toggle> FxCheckBox;
    Ref<ui::Toggle> SoundCheckBox;
    Ref<ui::Toggle> MusicCheckBox;
    Ref<ui::Toggle> VoicesCheckBox;
    Ref<ui::Toggle> GunControlCheckBox;
    Ref<ui::Toggle> ShakeCheckBox;
    Ref<ui::Toggle> IntroCheckBox;
    Ref<ui::Button> Save;

    void ActivateSaveButton(bool state);

    static void Describe(Type<UIGameSettings>& type);

private:
    void OnCreate() override { instance = this; }
    void OnStart() override;
};

}  // namespace vantorra
