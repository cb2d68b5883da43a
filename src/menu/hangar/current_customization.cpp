/*
 * Copies the name and picture of the displayed aircraft, and of its first primary and secondary
 * weapon, into the panel's texts and images. UpdateInfo runs once a frame and pulls the aircraft
 * from the customizer anew, so a change of aircraft needs no notification. It ends by handing the
 * cover state to the hidder, which touches its image object only when that state changes.
 */
#include "menu/hangar/current_customization.h"

#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/customizer/customizer.h"
#include "profile/items/ks_item.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

void ShowWeapon(const List<Ref<VehWeapon>>& weapons, ui::Text& name, ui::Image& icon) {
    // The emptiness test must come first, since front() of an empty list is undefined.
    if (weapons.empty() || !weapons.front()) return;
    name.SetText(weapons.front()->DispnayName);
    icon.sprite = weapons.front()->Icon;
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiAircraftHidder);

void MainMenuUiAircraftHidder::Describe(Type<MainMenuUiAircraftHidder>& type) {
    DESCRIBE_FIELDS(_imageHidder);
    DESCRIBE_OPERATIONS(EnableHidder);
}

void MainMenuUiAircraftHidder::EnableHidder(bool enable) {
    // std::exchange stores the new state and returns the old one, so repeating the same value each
    // frame costs no SetActive call.
    if (std::exchange(_status, enable) != enable) OnStatusChanged(enable);
}

void MainMenuUiAircraftHidder::OnStatusChanged(bool enable) {
    _imageHidder->Object().SetActive(enable);
}

REGISTER_COMPONENT(MainMenuUiAircraftCurrentCustomization);

void MainMenuUiAircraftCurrentCustomization::Describe(Type<MainMenuUiAircraftCurrentCustomization>& type) {
    DESCRIBE_FIELDS(_aircraftHidder, _customizer, _shipNameText, _shipCurrentPrimaryWeaponNameText,
                    _shipCurrentPrimarySecondaryNameText, _shipIcon, _shipCurrentPrimaryWeaponIcon,
                    _shipCurrentSecondaryWeaponIcon);
    DESCRIBE_OPERATIONS(OnCustomizationOpen);
}

void MainMenuUiAircraftCurrentCustomization::UpdateInfo() {
    // Without a customizer, Vehicle and SelectedShip keep what was last assigned to them.
    if (_customizer) {
        Vehicle = _customizer->Vehicle;
        SelectedShip = Vehicle ? Vehicle->_ship : nullptr;
    }
    if (!Vehicle || !SelectedShip) return;

    _shipIcon->sprite = SelectedShip->_shipIcon;
    _shipNameText->SetText(SelectedShip->_shipDisplayName);
    ShowWeapon(Vehicle->GetPrimaryWeapons(), *_shipCurrentPrimaryWeaponNameText, *_shipCurrentPrimaryWeaponIcon);
    ShowWeapon(Vehicle->GetSecondaryWeapons(), *_shipCurrentPrimarySecondaryNameText, *_shipCurrentSecondaryWeaponIcon);
    // An aircraft without an item leaves the cover as it was.
    if (const Ref<KS_Item> item = SelectedShip->GetKsItem()) _aircraftHidder->EnableHidder(item->GetHidenEffect());
}

}  // namespace vantorra
