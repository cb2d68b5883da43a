/*
 * Lets the player try a pattern on the displayed aircraft. A pressed item finds the list in the
 * scene and hands itself over; the list then takes the pattern from the item and gives it to the
 * paint component of the customizer's current vehicle.
 */
#include "menu/hangar/camouflage_list.h"

#include "battle_ui/audio/audio_sys.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "profile/customizer/customizer.h"
#include "vehicles/model/ship.h"
#include "vehicles/model/ship_camo.h"
#include "vehicles/veh_ship.h"

namespace vantorra {

REGISTER_COMPONENT(MainMenuUiCamouflageItem);

void MainMenuUiCamouflageItem::Describe(Type<MainMenuUiCamouflageItem>& type) {
    type.Base<MainMenuUiScrollViewItem>();
    DESCRIBE_FIELDS(_spriteImage, _camouflage);
}

void MainMenuUiCamouflageItem::SetCamouflage(Camouflage camouflage) {
    _camouflage = std::move(camouflage);
    // The texture is read from the field because the argument has already been moved from.
    _spriteImage->sprite = _camouflage.Texture;
}

void MainMenuUiCamouflageItem::OnClick() {
    if (const auto list = Find<MainMenuUIAircraftCamoCustomization>()) list->SelectItem(this);
}

REGISTER_COMPONENT(MainMenuUIAircraftCamoCustomization);

void MainMenuUIAircraftCamoCustomization::Describe(Type<MainMenuUIAircraftCamoCustomization>& type) {
    type.Base<MainMenuUiScrollViewBehaviour>();
    DESCRIBE_FIELDS(_paintSound);
}

void MainMenuUIAircraftCamoCustomization::SelectItem(Ref<MainMenuUiCamouflageItem> entry) {
    if (!entry || !KS_Customizer::instance) return;
    const Ref<VehShip> vehicle = KS_Customizer::instance->Vehicle;
    const Ref<Ship> model = vehicle->_ship;
    // A model without a ShipCamo keeps its look and the lack is logged; the paint sound plays in
    // either case.
    if (const Ref<ShipCamo> paint = model->Get<ShipCamo>()) {
        paint->SetCamouflage(entry->GetCamouflage());
    } else {
        log::Error("Ship does no have a camo controller");
    }
    PlayAtCamera(_paintSound);
}

}  // namespace vantorra
