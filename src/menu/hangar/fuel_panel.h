#pragma once

#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class AdsBehaviour;
class AircraftFuelBehaviour;
class UiSlider;

// The fuel of the aircraft on display, shown only while the tank is filling, with a button that fills it for an ad.
class MainMenuUiAircraftFuel : public Component {
public:
    Ref<Animator> RefuelGlow;
    Ref<SceneObject> FuelRectTransform;
    Ref<UiSlider> FuelSlider;
    Ref<ui::Button> RefuelButton;
    Ref<VehShip> Vehicle;
    Ref<Ship> SelectedShip;

    Ref<AircraftFuelBehaviour> FuelBehaviour() const;
    void OnCallRefuelNow();
    void Refuel();
    void UpdateAicraftFuel(Ref<AircraftFuelBehaviour> fuel);

    static void Describe(Type<MainMenuUiAircraftFuel>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    Ref<AdsBehaviour> _adsBehaviour;
    Ref<KS_Customizer> _customizer;
};

}  // namespace vantorra
