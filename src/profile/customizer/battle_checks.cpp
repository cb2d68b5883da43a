/*
 * Decides whether the player's items and fuel allow a battle to start. A check that returns false
 * has already told or asked the player, and the question carries a callback that puts the matter
 * right and presses play again.
 */
#include "profile/customizer/customizer.h"

#include "menu/hangar/fuel_panel.h"
#include "menu/menu_support.h"
#include "menu/play/player_header.h"
#include "menu/slider/aircraft_slider.h"
#include "platform/scene/scene.h"
#include "platform/text/localization.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

void PressPlayAgain() {
    // Does nothing when the scene has no player panel.
    if (const auto header = Find<MainMenuUiPlayerPanelBehaviour>()) header->PlayGame();
}

}  // namespace

bool KS_Customizer::CheckPlayerInventory() {
    // An empty hangar gets a message and no question, since changing equipment cannot help it.
    if (_inventory->GetHowManyShipsInHangar() <= 0) {
        menu::Tell(text::Translate("WARNING"), text::Translate("MIN_ONE_HELICOPTERS_REQUIRED"));
        MainMenuUiAircraftSliderMenu::Instance->SortCategoryToHangarByTime();
        return false;
    }
    if (KS_LodoutData::instance->CanStartBattle()) return true;
    menu::Ask(text::Translate("WARNING"), text::Translate("Error with player items"),
              [this] { OnAcceptRemoveAllUnhaveItems(); });
    return false;
}

void KS_Customizer::OnAcceptRemoveAllUnhaveItems() {
    ChangeToBestEquipment();
    PressPlayAgain();
}

bool KS_Customizer::CheckPlayerAircraft() {
    const Ref<VehShip> vehicle = Find<VehShip>();
    // Without an aircraft in the scene there is no fuel to judge, so the check passes.
    if (!vehicle) return true;
    const Ref<AircraftFuelBehaviour> fuel = vehicle->_ship->Fuel;
    if (fuel->IsReadyForLaunch()) return true;
    menu::Ask(text::Translate("FUEL WARNING"), text::Translate("No fuel"), [this] { OnAcceptFuelFast(); });
    return false;
}

void KS_Customizer::OnAcceptFuelFast() {
    // When the items fail, that check has put up its own message or question, and nothing is
    // refuelled.
    if (!CheckPlayerInventory()) return;
    if (const auto fuelPanel = Find<MainMenuUiAircraftFuel>()) fuelPanel->OnCallRefuelNow();
    PressPlayAgain();
}

}  // namespace vantorra
