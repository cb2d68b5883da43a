/*
 * Turns an item id into equipment: UseItemByDBX finds the definition, and its class word picks the
 * Change...Logic method that shows the item on the aircraft, if there is one, and stores it in
 * KS_LodoutData. That loadout is the shared state, and KS_LastEquipBehaviour copies it into the
 * player's preferences when SaveLastEquip is called. Changing the aircraft also brings in its
 * paint and weapons, so an aircraft has to be equipped before the items that go on it. Lending and
 * previewing use the same path and differ in what they save and how they go back.
 */
#include "profile/customizer/customizer.h"

#include "battle_ui/audio/audio_sys.h"
#include "core/helpers/utilities.h"
#include "menu/hangar/lodout_camera.h"
#include "menu/menu_support.h"
#include "platform/audio/sound.h"
#include "platform/scene/type.h"
#include "profile/customizer/last_equipment.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"
#include "services/ads/ads_in_main_menu_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kChangeVolume = 0.5F;
constexpr float kPaintVolume = 0.6F;

// Dereferences the instance without a test, so the loadout data has to exist by then. OnStart
// tests for it before its first use.
KS_LodoutData& Loadout() {
    return *KS_LodoutData::instance;
}

std::string IdOf(Ref<SceneObject> item) {
    return item->Get<KS_Item>()->GetDBidx();
}

// Matches by class word and object name, and passes over a definition whose object is active.
// Gives an empty reference when nothing fits.
Ref<KS_Item> FindItem(std::string_view classWord, const std::string& name) {
    for (const Ref<KS_Item>& item : Loadout().Definitions()) {
        if (item->_class == classWord && !item->Object().IsActive() && item->Object().Name() == name) return item;
    }
    return {};
}

// Takes the first definition that fits either id, so an earlier one that matches the older id wins
// over a later one that matches the newer. An empty older id is not compared, or it would match
// the first definition that has none.
Ref<KS_Item> FindItemByIds(const std::string& id, const std::string& olderId) {
    for (const Ref<KS_Item>& item : Loadout().Definitions()) {
        if (item->_dBidx == id || (!olderId.empty() && item->_dBsmx == olderId)) return item;
    }
    return {};
}

// Does nothing without a camera, so equipping also works where there is no hangar view.
void Look(int mode) {
    if (KS_LodoutCamera::instance) KS_LodoutCamera::instance->SetCameraLookMode(mode);
}

}  // namespace

REGISTER_COMPONENT(KS_Customizer);

void KS_Customizer::Describe(Type<KS_Customizer>& type) {
    DESCRIBE_FIELDS(Vehicle, isHangar, DefaultShipMaterial, DefaultShipDecal, DefaultPrimaryWeapon,
                    DefaultSecondaryWeapon, CustomItems, _ChangePrimarySound, _ChangeSecondarySound,
                    _ChangeUpgradeSound, _ColorPrimarySound);
    DESCRIBE_PROPERTIES(lastItemBuyIdx);
    DESCRIBE_OPERATIONS(ChangeShip, ChangePrimary, ChangeSecondary, ChangeAbility, ChangeColor, SetPlaneCusimozeMode,
                        SetPrimaryWeaponCusimozeMode, SetSecondaryWeaponsCusimozeMode, SetAbilityCusimozeMode,
                        SetColorCusimozeMode, OnPreviewStart, OnPreviewStop, SaveLastEquip);
    DESCRIBE_OPERATIONS(ItemBuy, SetLastItemDbx, OnItemParsed, OnFleetCreated, OnBuyItem, OnNameChanged, OnGetLeaders,
                        GetAllLeaders, OnPremiumGeted, LodoutItems_Reload, MarketItems_Reload);
}

void KS_Customizer::OnCreate() {
    instance = this;
    if (Vehicle) {
        _defaultAircraftPosition = Vehicle->Object().Position();
        _defaultAircraftRotation = Vehicle->Object().Euler();
    }
    _lastEquipBehaviour = Get<KS_LastEquipBehaviour>();
    _inventory = Find<KestranePlayerInventory>();
}

void KS_Customizer::OnStart() {
    if (KS_LodoutData::instance) {
        // LoadFirsGameQuip needs these copies: equipping the aircraft replaces the paint and
        // weapons in the loadout, and the starting ones could not be read from there afterwards.
        Ship = Loadout().GetShip();
        PrimaryWeapon = Loadout().PrimaryWeapon;
        SecondaryWeapon = Loadout().SecondaryWeapon;
        ShipMaterial = Loadout().ShipMaterial;
        Ability = Loadout().Ability;
        ShipDecal = Loadout().ShipDecal;
    } else {
        log::Info("KS_LodoutData not Loaded");
    }
    if (!isHangar) return;
    SetPlaneCusimozeMode();
    KS_PlayerInfo::instance->_needToresetProfile = false;
}

// An id that no definition has changes nothing. useCamera stands for the sound or effect as well
// as the view, and the view moves only after the change has succeeded: a paint that
// ChangeColorLogic refuses leaves the camera where it is.
void KS_Customizer::UseItemByDBX(std::string idx, std::string smx, bool useCamera, bool /*skipBuyed*/, bool save) {
    const Ref<KS_Item> item = FindItemByIds(idx, smx);
    if (!item) return;
    const std::string& name = item->Object().Name();
    const std::string& word = item->_class;

    if (word == "Ship") {
        if (ChangeShipLogic(name, useCamera, false, save) && useCamera) SetPlaneCusimozeMode();
    } else if (word == "PrimaryWeapon") {
        if (ChangePrimaryLogic(name, useCamera, false, save) && useCamera) SetPrimaryWeaponCusimozeMode();
    } else if (word == "SecondaryWeapon") {
        if (ChangeSecondaryLogic(name, useCamera, false, save) && useCamera) SetSecondaryWeaponsCusimozeMode();
    } else if (word == "Ability") {
        if (ChangeAbilityLogic(name, useCamera, false, save) && useCamera) SetAbilityCusimozeMode();
    } else if (word == "Color") {
        // Decals come this way too; ChangeColorLogic tells them from paints by the item class.
        if (ChangeColorLogic(name, useCamera, false, save) && useCamera) SetColorCusimozeMode();
    } else if (word == "Upgrades" && useCamera) {
        // An upgrade is only heard. It takes no place in the loadout and nothing is saved.
        PlayAtCamera(_ChangeUpgradeSound, kChangeVolume);
    }
}

// Compares the name alone, whatever the class of the item, and returns the first match. Unlike
// FindItem it also accepts active objects.
Ref<SceneObject> KS_Customizer::GetItemFromClass(const std::string& name) const {
    for (const Ref<KS_Item>& item : Loadout().Definitions()) {
        if (item->Object().Name() == name) return item->Object();
    }
    return {};
}

// The aircraft goes into the loadout before anything else is chosen, because the remembered paint
// and weapons are looked up by the id of the loadout's current aircraft.
bool KS_Customizer::ChangeShipLogic(const std::string& name, bool useFx, bool /*skipBuyed*/, bool save) {
    const Ref<SceneObject> aircraft = GetItemFromClass(name);
    if (!aircraft) return false;
    if (Vehicle) Vehicle->Vehicle_ChangeShip(aircraft, name);
    Loadout().SaveShip(aircraft);
    if (useFx) PlayAtCamera(_ChangePrimarySound, kChangeVolume);
    Utilities::Collec();

    if (save && _inventory->HaveItem(IdOf(aircraft))) {
        // This must come before the save. Until then the loadout still holds the paint and weapons
        // of the previous aircraft, and SaveLastEquip would store them under the new one's id.
        EquipRememberedItems();
        SaveLastEquip();
    } else {
        // Reached for an aircraft that is not owned, and also for an owned one when save is false.
        // In the second case LoadLastEquip puts the remembered items over these defaults
        // afterwards.
        Loadout().SaveMaterial(DefaultShipMaterial);
        Loadout().SaveDecal(DefaultShipDecal);
        Loadout().SavePrimaryWeapon(DefaultPrimaryWeapon);
        Loadout().SaveSecondaryWeapon(DefaultSecondaryWeapon);
    }
    return true;
}

bool KS_Customizer::ChangePrimaryLogic(const std::string& name, bool useFx, bool /*skipBuyed*/, bool save) {
    const Ref<KS_Item> item = FindItem("PrimaryWeapon", name);
    if (!item) return false;
    // Without a vehicle the weapon still goes into the loadout, and the method still reports
    // success.
    if (Vehicle) Vehicle->Vehicle_ChangePrimaryWeapon(item->Object(), 1);
    Loadout().SavePrimaryWeapon(item->Object());
    if (useFx) PlayAtCamera(_ChangePrimarySound, kChangeVolume);
    if (save) SaveLastEquip();
    return true;
}

bool KS_Customizer::ChangeSecondaryLogic(const std::string& name, bool useFx, bool /*skipBuyed*/, bool save) {
    const Ref<KS_Item> item = FindItem("SecondaryWeapon", name);
    if (!item) return false;
    if (Vehicle) Vehicle->Vehicle_ChangeSecondaryWeapon(item->Object(), 1);
    Loadout().SaveSecondaryWeapon(item->Object());
    if (useFx) PlayAtCamera(_ChangeSecondarySound, kChangeVolume);
    if (save) SaveLastEquip();
    return true;
}

bool KS_Customizer::ChangeAbilityLogic(const std::string& name, bool useFx, bool /*skipBuyed*/, bool save) {
    const Ref<KS_Item> item = FindItem("Ability", name);
    if (!item) return false;
    if (Vehicle) Vehicle->Vehicle_ChangeAbility_MP(name);
    // An ability has no sound of its own here; it is shown by being used once, after it has been
    // put on the aircraft.
    if (Vehicle && useFx) Vehicle->Vehicle_UseAbility_MP(name);
    Loadout().SaveAbility(item->Object());
    if (save) SaveLastEquip();
    return true;
}

bool KS_Customizer::ChangeColorLogic(const std::string& name, bool useFx, bool /*skipBuyed*/, bool save) {
    const Ref<KS_Item> item = FindItem("Color", name);
    // Returning false for an item that is to be skipped also keeps UseItemByDBX from turning the
    // camera.
    if (!item || item->IsNeedToSkipLoading()) return false;
    if (Vehicle) Vehicle->Vehicle_ChangeMaterial_MP(item->GetDBidx());
    // Paint and decal are separate places in the loadout, so choosing one leaves the other. An
    // item of a third class would be shown but stored in neither.
    if (item->_itemClass == ItemClass::DECALS) Loadout().SaveDecal(item->Object());
    if (item->_itemClass == ItemClass::COLOR) Loadout().SaveMaterial(item->Object());
    if (useFx) PlayAtCamera(_ColorPrimarySound, kPaintVolume);
    if (save) SaveLastEquip();
    Utilities::Collec();
    return true;
}

void KS_Customizer::SetPlaneCusimozeMode() {
    if (isHangar) Look(KS_LodoutCamera::LOOK_STD);
}

void KS_Customizer::SetPrimaryWeaponCusimozeMode() {
    Look(KS_LodoutCamera::LOOK_GUNS);
}

void KS_Customizer::SetSecondaryWeaponsCusimozeMode() {
    Look(KS_LodoutCamera::LOOK_MISSILES);
}

// Shares its view with the paints.
void KS_Customizer::SetAbilityCusimozeMode() {
    Look(KS_LodoutCamera::LOOK_DECALS);
}

void KS_Customizer::SetColorCusimozeMode() {
    Look(KS_LodoutCamera::LOOK_DECALS);
}

void KS_Customizer::LoadLastEquipOnce() {
    // The hangar test comes first, so vehicleLoaded stays false elsewhere. The flag is set before
    // the load, and later physics steps find it set and do nothing.
    if (isHangar && !std::exchange(vehicleLoaded, true)) LoadLastEquip();
}

// When no entry holds an id, this counts as a first run: the starting equipment is put on and
// saved. Otherwise items are equipped with save false, since what is being read back need not be
// written again.
void KS_Customizer::LoadLastEquip() {
    if (_lastEquipBehaviour->CheckAllEmpty()) {
        LoadFirsGameQuip();
        SaveLastEquip();
        return;
    }
    for (const LastEquipItem& entry : _lastEquipBehaviour->GetLastEquip()) {
        if (!entry._value.empty()) UseItemByDBX(entry._value, "", false, false, false);
    }
    // Comes after the loop because equipping the aircraft there has put the default paint and
    // weapons into the loadout.
    EquipRememberedItems();
}

void KS_Customizer::EquipRememberedItems() {
    if (!_lastEquipBehaviour) return;
    const KS_LastEquipBehaviour& last = *_lastEquipBehaviour;
    // All four ids are read before the first is equipped, so no change made in the loop can affect
    // which ones are used.
    for (const std::string& id :
         {last.GetCamoForShip(), last.GetDecalForShip(), last.GetPrimaryForShip(), last.GetSecondaryForShip()}) {
        // Saving here would store a half-changed set: after the paint alone, the weapons in the
        // loadout are still the old ones. ChangeShipLogic saves once, when all four are in place.
        UseItemByDBX(id, "", false, false, false);
    }
}

void KS_Customizer::LoadFirsGameQuip() {
    AdsInMainMenuBehaviour::firstSession = true;
    // The aircraft goes first, or its own paint and weapons would replace those equipped by the
    // loop below.
    if (Ship) UseItemByDBX(IdOf(Ship), "", false, false, true);
    for (const Ref<SceneObject>& item : {PrimaryWeapon, SecondaryWeapon, Ability, ShipMaterial}) {
        UseItemByDBX(IdOf(item), "", false, false, true);
    }
}

// While an item is lent the loadout holds something that is not the player's choice, so every save
// through here is dropped, including those of other changes made meanwhile.
void KS_Customizer::SaveLastEquip() {
    if (_lastEquipBehaviour && !_isLent) _lastEquipBehaviour->SaveAll();
}

void KS_Customizer::LendItemByDBX(const std::string& idx) {
    // The item itself is equipped with save false; the flag is for the changes that follow until
    // EndLend.
    _isLent = true;
    UseItemByDBX(idx, "", true, true, false);
}

void KS_Customizer::EndLend() {
    // Clears the flag before loading, so that the saves of a first run are no longer held back. A
    // call without a lend ends here.
    if (!std::exchange(_isLent, false)) return;
    if (_lastEquipBehaviour) LoadLastEquip();
}

// With gun A equipped, a preview of B remembers A. Going on to C first puts A back, so A is
// remembered again and not B. The camera has to exist.
void KS_Customizer::PreviewItem(const std::string& idx, const std::string& smx) {
    // Or the item of the running preview would be taken for the one to restore.
    if (KS_LodoutCamera::instance->rotateMode) OnPreviewStop();

    if (const Ref<KS_Item> previewed = Loadout().FindDefinition(idx)) {
        // Has to be read before UseItemByDBX below, which puts the previewed item in the same
        // place of the loadout. If nothing is equipped there, the remembered id stays as it is.
        if (const Ref<KS_Item> replaced = menu::EquippedItem(previewed->_itemClass)) {
            LastPewviewableItemIdx = replaced->GetDBidx();
        }
    }
    log::Info("Preview Process: Saved Last: " + LastPewviewableItemIdx);
    UseItemByDBX(idx, smx, true, true, true);
    KS_LodoutCamera::instance->SetCustomizeRotateMode(true);
}

void KS_Customizer::OnPreviewStop() {
    // The id is emptied before the item is equipped, so a second stop finds nothing to restore.
    if (!LastPewviewableItemIdx.empty()) UseItemByDBX(std::exchange(LastPewviewableItemIdx, ""), "", true, false, true);
}

}  // namespace vantorra
