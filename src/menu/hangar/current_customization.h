#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {

// A cover over the picture of an aircraft that the player may not see yet.
class MainMenuUiAircraftHidder : public Component {
public:
    Ref<ui::Image> _imageHidder;

    void SetStatus(bool status) { EnableHidder(status); }
    void EnableHidder(bool enable);

    static void Describe(Type<MainMenuUiAircraftHidder>& type);

private:
    void OnStatusChanged(bool enable);

    bool _status = false;
};

// The names and pictures of the aircraft on display and of its two weapons.
class MainMenuUiAircraftCurrentCustomization : public Component {
public:
    Ref<MainMenuUiAircraftHidder> _aircraftHidder;
    Ref<KS_Customizer> _customizer;
    Ref<ui::Text> _shipNameText;
    Ref<ui::Text> _shipCurrentPrimaryWeaponNameText;
    Ref<ui::Text> _shipCurrentPrimarySecondaryNameText;
    Ref<ui::Image> _shipIcon;
    Ref<ui::Image> _shipCurrentPrimaryWeaponIcon;
    Ref<ui::Image> _shipCurrentSecondaryWeaponIcon;
    Ref<VehShip> Vehicle;
    Ref<Ship> SelectedShip;

    void UpdateInfo();
    void OnCustomizationOpen() { log::Error("Upgrades"); }

    static void Describe(Type<MainMenuUiAircraftCurrentCustomization>& type);

private:
    void OnFrame() override { UpdateInfo(); }
};

}  // namespace vantorra
