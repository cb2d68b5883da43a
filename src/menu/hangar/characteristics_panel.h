#pragma once

#include "core/helpers/timed_update.h"
#include "menu/menu_fwd.h"
#include "platform/scene/component.h"

namespace vantorra {
class KS_Ability_Base;
class TextCounterScript;
class UpgradeCounter;
class UpgradeModification;

// The figures of the aircraft on display. Among the upgrades it shows more of them, and beside each one that the
// selected upgrade improves, what it will become.
class MainMenuUiAircraftCharacteristics : public Component {
public:
    static inline Ref<MainMenuUiAircraftCharacteristics> Instance;

    Ref<SceneObject> Window;
    Ref<ui::Text> ShipName;
    Ref<UpgradeCounter> technologyLevel;
    Ref<UpgradeCounter> ArmorCounter;
    Ref<TextCounterScript> FirepowerCounter;
    Ref<UpgradeCounter> SpeedCounter;
    Ref<UpgradeCounter> Maneuverability;
    Ref<ui::Text> Weight;
    Ref<ui::Text> PrimaryMissile;
    Ref<ui::Text> SecondaryMissile;
    Ref<ui::Text> Cannon;
    Ref<ui::Text> Camo;
    // Shown only outside the upgrade view, and only in it.
    List<Ref<SceneObject>> additionalHideObjects;
    List<Ref<SceneObject>> additionalShowObjects;
    Ref<UpgradeCounter> radarRange;
    Ref<UpgradeCounter> heatTraps;
    Ref<UpgradeCounter> reload;
    Ref<UpgradeCounter> cooldown;

    Ref<VehShip> SelectedShip() const { return _selectedShip; }
    void SetSelectedShip(Ref<VehShip> vehicle);
    void SetModification(Ref<UpgradeModification> modification);
    void OnShipChanged();
    int GetWeaponPower() const;
    void UpgraedesWindow(bool state);
    void OnCallUpgrade() { log::Error("Upgrades"); }

    static void Describe(Type<MainMenuUiAircraftCharacteristics>& type);

private:
    static constexpr float kRefreshSeconds = 0.3F;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override { updateImplementation.Update(); }

    bool CheckUpgrade(ModitificationTypeEnum type) const;
    // `valueAt` is given how many upgrade levels to look ahead.
    void ShowFigure(UpgradeCounter& counter, ModitificationTypeEnum type, const std::function<float(int)>& valueAt);
    void ShowUpgradeFigures();
    void ShowTechnologyLevel();
    void ShowModel(Ship& model);
    void ShowEquipment(Ship& model);

    Ref<KS_LodoutData> _lodoutData;
    Ref<VehShip> _selectedShip;
    Ref<UpgradeModification> currentModification;
    int upgradeCount = 0;
    bool _showsUpgrades = false;
    TimedUpdate updateImplementation{kRefreshSeconds, [this] { OnShipChanged(); }};
    Ref<KS_Ability_Base> ability;
};

}  // namespace vantorra
