/*
 * Fills the hangar's panel with the figures of the selected aircraft. Selecting another aircraft
 * leads to OnShipChanged, which first decides whether the panel is visible and whether upgrades
 * are shown, and then fills the counters and names. Figures that upgrades can raise go through
 * ShowFigure, which can add a preview of the next step. That preview depends on the modification
 * and the upgrade count stored by SetModification, which does not redraw the panel itself.
 */
#include "menu/hangar/characteristics_panel.h"

#include "battle_ui/overlay/radar_system.h"
#include "menu/menu_support.h"
#include "menu/meta/dropbox.h"
#include "menu/slider/aircraft_slider.h"
#include "menu/widgets/text_counter_script.h"
#include "menu/widgets/upgrade_counter.h"
#include "platform/scene/type.h"
#include "platform/ui/text.h"
#include "profile/items/charactiristics_holder.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_manager.h"
#include "profile/upgrades/upgrade_modification.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

// The figures are scaled to numbers that read well.
constexpr float kManeuverabilityScale = 10;
constexpr float kReloadScale = 1000;
constexpr float kCooldownScale = 2000;

void ShowFirstWeapon(ui::Text& label, const List<Ref<VehWeapon>>& weapons) {
    // An empty list or an empty first slot leaves the label as it was.
    if (!weapons.empty() && weapons.front()) label.SetText(weapons.front()->DispnayName);
}

}  // namespace

REGISTER_COMPONENT(MainMenuUiAircraftCharacteristics);

void MainMenuUiAircraftCharacteristics::Describe(Type<MainMenuUiAircraftCharacteristics>& type) {
    // After the slider, which equips the first aircraft.
    type.Order(31);
    DESCRIBE_FIELDS(Window, ShipName, technologyLevel, ArmorCounter, FirepowerCounter, SpeedCounter, Maneuverability,
                    Weight, PrimaryMissile, SecondaryMissile, Cannon, Camo);
    DESCRIBE_FIELDS(additionalHideObjects, additionalShowObjects, radarRange, heatTraps, reload, cooldown);
    DESCRIBE_OPERATIONS(OnCallUpgrade);
}

void MainMenuUiAircraftCharacteristics::OnCreate() {
    Instance = this;
    _lodoutData = Find<KS_LodoutData>();
}

void MainMenuUiAircraftCharacteristics::OnStart() {
    SetSelectedShip(Find<VehShip>());
}

void MainMenuUiAircraftCharacteristics::SetSelectedShip(Ref<VehShip> vehicle) {
    // Selecting the same aircraft again does not redraw. After a change to its equipment or
    // upgrades, OnShipChanged has to be called directly.
    if (vehicle == _selectedShip) return;
    _selectedShip = vehicle;
    OnShipChanged();
}

void MainMenuUiAircraftCharacteristics::SetModification(Ref<UpgradeModification> modification) {
    currentModification = modification;
    // The count belongs to one aircraft and one modification, and the name of the modification's
    // scene object is part of the key. It is a snapshot: until this runs again, CheckUpgrade
    // judges the limit by the old number.
    upgradeCount = PlayerInventory::Instance->GetCountUpgrades(menu::CurrentShipId(), modification->Object().Name());
}

bool MainMenuUiAircraftCharacteristics::CheckUpgrade(ModitificationTypeEnum type) const {
    // At the upgrade limit there is no next step, so the figure is shown without a preview.
    return currentModification && currentModification->Types().Contains(type) &&
           upgradeCount < UpgradeManager::MaxUpgradeCount;
}

void MainMenuUiAircraftCharacteristics::UpgraedesWindow(bool state) {
    _showsUpgrades = state;
    for (const Ref<SceneObject>& object : additionalShowObjects) {
        object->SetActive(state);
    }
    for (const Ref<SceneObject>& object : additionalHideObjects) {
        object->SetActive(!state);
    }
}

void MainMenuUiAircraftCharacteristics::OnShipChanged() {
    const bool isCovered = MainMenuDropbox::Instance && MainMenuDropbox::Instance->IsVisible();
    Window->SetActive(!isCovered && !_lodoutData->ShipItem->GetHidenEffect());
    // A hidden panel keeps its old figures until a later call finds it uncovered.
    if (!Window->IsActiveSelf()) return;

    // This sets `_showsUpgrades`, which the methods below read, so it has to come before them.
    UpgraedesWindow(MainMenuUiAircraftSliderMenu::Instance->SortCategory() == ItemClass::UPGRADES);
    if (!_selectedShip->_ship) return;
    if (_showsUpgrades) ShowUpgradeFigures();
    ShowTechnologyLevel();
    ShowModel(*_selectedShip->_ship);
    ShowEquipment(*_selectedShip->_ship);
}

// `valueAt` takes the number of upgrades ahead: 0 gives the present value and 1 the value after
// the next step. A speed of 900 that would rise to 945 shows both numbers when the chosen
// modification affects speed, and just 900 otherwise. The function is called before this method
// returns, so callers may capture locals by reference.
void MainMenuUiAircraftCharacteristics::ShowFigure(UpgradeCounter& counter, ModitificationTypeEnum type,
                                                   const std::function<float(int)>& valueAt) {
    // The callers scale inside `valueAt`, before the fraction is cut off. An overheat culling of
    // 0.125 thus shows as 125 with the reload scale, where the bare value would show as 0.
    const int value = math::TruncateToInt(valueAt(0));
    if (_showsUpgrades && CheckUpgrade(type)) {
        counter.SetUpgradeValues(value, math::TruncateToInt(valueAt(1)));
    } else {
        counter.SetValue(value);
    }
}

void MainMenuUiAircraftCharacteristics::ShowUpgradeFigures() {
    using Stat = ModitificationTypeEnum;
    if (!ability && _selectedShip->_theAbility) ability = _selectedShip->_theAbility->Get<KS_Ability_Base>();
    const Ref<VehWeapon> cannon = _lodoutData->GetPrimaryWeaponVeh();

    ShowFigure(*radarRange, Stat::Radar, RadarSystem::GetCurrentDistance);
    if (ability) {
        ShowFigure(*heatTraps, Stat::HeatTraps,
                   [&](int ahead) { return static_cast<float>(ability->GetAbilityUseMax(ahead)); });
    }
    ShowFigure(*reload, Stat::ReloadMashingun,
               [&](int ahead) { return cannon->GetOverheatCulling(ahead) * kReloadScale; });
    ShowFigure(*cooldown, Stat::Overheat, [&](int ahead) { return cannon->GetOverheatDelta(ahead) * kCooldownScale; });
}

void MainMenuUiAircraftCharacteristics::ShowTechnologyLevel() {
    if (!PlayerInventory::Instance->HaveItem(menu::CurrentShipId())) {
        // An aircraft that the player does not own has no level, so its upgrade steps are not
        // counted.
        technologyLevel->SetValue(TextCounterScript::kNoValue);
        return;
    }
    const int level = UpgradeManager::Instance->CountUpgradeSteps(menu::CurrentShipId());
    if (_showsUpgrades) {
        // One upgrade is one step, so level 4 is shown with 5 as the next.
        technologyLevel->SetUpgradeValues(level, level + 1);
    } else {
        technologyLevel->SetValue(level);
    }
}

void MainMenuUiAircraftCharacteristics::ShowModel(Ship& model) {
    using Stat = ModitificationTypeEnum;
    ShipName->SetText(model._shipDisplayName);
    // The weight's text becomes part of the term, so a new weight needs a translation under a key
    // of this form.
    Weight->SetTerm("WEIGHT_" + ToString(model.weight));
    // The model's share is cut to a whole number before the weapons are added: 12.7 and a weapon
    // power of 30 give 42. Firepower has no upgrade preview.
    FirepowerCounter->SetValue(math::TruncateToInt(model.prop_firepower) + GetWeaponPower());
    ShowFigure(*ArmorCounter, Stat::Armor, [&](int ahead) { return model.GetMaxHp(ahead); });
    ShowFigure(*SpeedCounter, Stat::Speed, [&](int ahead) { return model.GetSpeedMax(ahead); });
    ShowFigure(*Maneuverability, Stat::Maneuverability,
               [&](int ahead) { return model.GetManeuverability(ahead) * kManeuverabilityScale; });
}

void MainMenuUiAircraftCharacteristics::ShowEquipment(Ship& model) {
    // The labels do not follow the names of the weapon groups. Primary weapons fill the cannon
    // label, secondary weapons the primary missile label, and the ability's weapon the secondary
    // missile label.
    ShowFirstWeapon(*Cannon, _selectedShip->GetPrimaryWeapons());
    ShowFirstWeapon(*PrimaryMissile, _selectedShip->GetSecondaryWeapons());
    SecondaryMissile->SetText(model._shipAbility ? model._shipAbility->_abWeapon->Get<VehWeapon>()->DispnayName : "-");
    // Without a ship material the camouflage label keeps its last text.
    if (_lodoutData->ShipMaterial) Camo->SetText(_lodoutData->ShipMaterial->Get<KS_Item>()->GetItemName());
}

int MainMenuUiAircraftCharacteristics::GetWeaponPower() const {
    if (!_selectedShip || !_selectedShip->_ship) return 0;
    const List<Ref<VehWeapon>>& cannons = _selectedShip->GetPrimaryWeapons();
    // Without a first cannon the whole result is 0, and the secondary weapons are not added
    // either.
    if (cannons.empty() || !cannons.front()) return 0;

    const auto figures = cannons.front()->Get<CharactiristicsHolder>();
    // A cannon without a figures component counts as 0, but the secondary power is still added:
    // 60.8 then gives 60.
    const int cannonPower = figures ? figures->GetFieldById(CharactiristicsHolder::CHARACTERISTIC_FIREPOWER).Value : 0;
    return cannonPower + math::TruncateToInt(_selectedShip->Vehicle_GetSecondaryFirePower(1, false));
}

}  // namespace vantorra
