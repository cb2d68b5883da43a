/*
 * Follows the customizer's current aircraft frame by frame and mirrors its fuel on a slider.
 * OnFrame stores the aircraft first, because FuelBehaviour reads it from there for both the
 * display and the refuel button.
 */
#include "menu/hangar/fuel_panel.h"

#include "menu/widgets/ui_slider.h"
#include "platform/render/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/ui/control.h"
#include "platform/ui/slider.h"
#include "profile/customizer/customizer.h"
#include "services/ads/ads_behaviour.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiAircraftFuel);

void MainMenuUiAircraftFuel::Describe(Type<MainMenuUiAircraftFuel>& type) {
    DESCRIBE_FIELDS(RefuelGlow, FuelRectTransform, FuelSlider, RefuelButton);
    DESCRIBE_OPERATIONS(OnCallRefuelNow, Refuel);
}

void MainMenuUiAircraftFuel::OnCreate() {
    _adsBehaviour = Find<AdsBehaviour>();
    _customizer = Find<KS_Customizer>();
}

void MainMenuUiAircraftFuel::OnEnable() {
    RefuelGlow->Trigger("Effect");
    RefuelButton->interactable = true;
}

void MainMenuUiAircraftFuel::OnFrame() {
    // A missing customizer is an error, while a missing aircraft merely leaves the panel as it
    // stands.
    if (!_customizer) throw NullReferenceError("Fuel customization is null");
    Vehicle = _customizer->Vehicle;
    if (!Vehicle) return;
    SelectedShip = Vehicle->_ship;
    UpdateAicraftFuel(FuelBehaviour());
}

Ref<AircraftFuelBehaviour> MainMenuUiAircraftFuel::FuelBehaviour() const {
    return Vehicle && Vehicle->_ship ? Vehicle->_ship->Fuel : nullptr;
}

void MainMenuUiAircraftFuel::UpdateAicraftFuel(Ref<AircraftFuelBehaviour> fuel) {
    // The null test leads the condition, so an aircraft without fuel data hides the gauge before
    // the early return below.
    FuelRectTransform->SetActive(fuel && !fuel->IsFuelFullRegenerated() && fuel->IsInitialized());
    if (!fuel) return;
    // The range is set before the value, so that the value meets this aircraft's tank size and not
    // the previous one's.
    FuelSlider->_slider->max = static_cast<float>(fuel->GetFuelMaxResult(0));
    FuelSlider->SetValue(static_cast<float>(fuel->CurrentFuel()));
}

void MainMenuUiAircraftFuel::Refuel() {
    FuelBehaviour()->Refuel();
}

void MainMenuUiAircraftFuel::OnCallRefuelNow() {
    Refuel();
    if (_adsBehaviour) _adsBehaviour->ShowAds(true, false);
    // OnEnable makes the button pressable again.
    RefuelButton->interactable = false;
}

}  // namespace vantorra
