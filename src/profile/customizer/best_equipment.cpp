/*
 * Equips the highest-ranked items the player can use on each aircraft in the hangar.
 * ChangeToBestEquipment selects the aircraft one after another, fills the categories of each, and
 * then selects the one that was current at the start. Paints and unique items are judged against
 * the current aircraft, so selecting it has to come first. Candidates are gathered by
 * GenerateListOfPlayerItems or WearablePaints, ranked by BestOf and put on by
 * UseBestItemFromListByCategory.
 */
#include "profile/customizer/customizer.h"

#include "menu/menu_support.h"
#include "menu/slider/aircraft_slider.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "profile/player_inventory.h"
#include "vehicles/model/ship.h"

namespace vantorra {
namespace {

using Items = List<Ref<KS_Item>>;

bool IsWeapon(ItemClass category) {
    return category == ItemClass::PRIMARYWEAPON || category == ItemClass::SECONDARYWEAPON;
}

bool IsReachedByLevel(const KS_Item& item) {
    return KS_PlayerInfo::instance->GetLevel() >= menu::RequiredLevel(item);
}

Items AlwaysHeldItems() {
    Items items;
    for (const std::string& id : PlayerInventory::Instance->_alwaysHaveItems) {
        // An id without a definition is left out.
        if (const Ref<KS_Item> item = KS_LodoutData::instance->FindDefinition(id)) items.Add(item);
    }
    return items;
}

// Those of `paints` that the current aircraft may wear, followed by what everybody has.
Items WearablePaints(const Items& paints) {
    Items wearable;
    for (const Ref<KS_Item>& paint : paints) {
        if (!paint->IsPaint() || !IsReachedByLevel(*paint)) continue;
        // Paints are counted per aircraft, under an id made from the current aircraft and the
        // paint.
        if (PlayerInventory::Instance->GetCountItem(menu::PaintId(menu::CurrentShipId(), *paint)) >= 1)
            wearable.Add(paint);
    }
    // These are added whatever their category; BestOf drops those that do not match.
    for (const Ref<KS_Item>& item : AlwaysHeldItems()) {
        wearable.Add(item);
    }
    return wearable;
}

// Missiles go by the upgrade level of their tier first. Of equal items the later one wins.
Ref<KS_Item> BestOf(const Items& candidates, ItemClass category) {
    const bool isMissile = category == ItemClass::SECONDARYWEAPON;
    Ref<KS_Item> best;
    std::pair<int, int> bestRank;
    for (const Ref<KS_Item>& item : candidates) {
        // Missiles are recognised by having a tier, all other items by their category.
        if (isMissile ? !item->tier : item->_itemClass != category) continue;
        // Pairs compare their first numbers first, so a missile of (3, 100) beats one of (2, 900).
        // Other items have 0 there, and the cost alone decides.
        const std::pair rank(isMissile ? item->GetReqUpgradeLevel() : 0, item->Offer()->GetCostMagnitude());
        if (best && rank < bestRank) continue;
        best = item;
        bestRank = rank;
    }
    return best;
}

}  // namespace

void KS_Customizer::ChangeToBestEquipment() {
    menu::Silently([this] { ChangeToBestEquipmentImplementation(); });
}

void KS_Customizer::ChangeToBestEquipmentImplementation() {
    const Items candidates = GenerateListOfPlayerItems();
    // Tested before anything is equipped, so a throw here leaves all aircraft as they were.
    if (candidates.empty()) throw NullReferenceError("Mo items matches ships");

    // Kept in a member, because UseBestItemFromListByCategory compares the current aircraft with
    // it.
    backupShipDBX = menu::CurrentShipId();
    for (const Ref<KS_Item>& aircraft : _inventory->ShipsInHangar()) {
        UseItemByDBX(aircraft->GetDBidx(), "", true, false, true);
        UseBestItemFromListByCategory(candidates, ItemClass::SHIP);
        // The weapon steps do not use the candidates from above. They gather a new list, since
        // which unique items fit depends on the aircraft just selected.
        AutoequipBestPrimaryWeaponBasedOnUpgradeLevel();
        AutoequipBestSecondaryWeaponBasedOnUpgradeLevel();
        UseBestItemFromListByCategory(candidates, ItemClass::ABILITY);
        UseBestItemFromListByCategory(WearablePaints(KS_LodoutData::instance->ShipItem->camos), ItemClass::COLOR);
        UseBestItemFromListByCategory(WearablePaints(KS_LodoutData::instance->Definitions()), ItemClass::DECALS);
    }
    UseItemByDBX(backupShipDBX, "", true, false, true);
}

bool KS_Customizer::FitsAircraft(Ref<KS_Item> item) const {
    // An item that is not unique fits every aircraft; a unique one must be listed by the current
    // aircraft's model.
    if (!item->uniqueItem) return true;
    const Ref<vantorra::Ship> model = KS_LodoutData::instance->GetShip()->Get<vantorra::Ship>();
    return model->SecondaryUniqueUpgrades.Contains(item);
}

// Gathers the inventory first, then held weapons from the catalogue, then what everybody has. An
// item may be listed twice, such as a held primary weapon whose access is not NORMAL, which
// changes neither the choice of BestOf nor a Contains test.
Items KS_Customizer::GenerateListOfPlayerItems() const {
    Items items;
    for (const InventoryItem& entry : _inventory->GetAllPlayerItems()) {
        const Ref<KS_Item> item = KS_LodoutData::instance->FindDefinition(entry._id);
        if (!item || !IsReachedByLevel(*item)) continue;
        const bool isPlainWeapon = IsWeapon(item->_itemClass) && item->Offer()->AccessType == AccessTypeEnum::NORMAL;
        // A unique item only has to fit. Of the others, weapons with NORMAL access are left to the
        // catalogue passes below.
        if (item->uniqueItem ? FitsAircraft(item) : !isPlainWeapon) items.Add(item);
    }

    const Items catalogue = KS_LodoutData::instance->Definitions();
    for (const Ref<KS_Item>& item : catalogue) {
        if (item->_itemClass == ItemClass::PRIMARYWEAPON && _inventory->HaveItem(item->GetDBidx())) items.Add(item);
    }
    for (const Ref<KS_Item>& item : catalogue) {
        if (item->_itemClass != ItemClass::SECONDARYWEAPON || !FitsAircraft(item)) continue;
        if (item->IsAvailableByShipUpgradeLevel() && _inventory->HaveItem(item->GetDBidx())) items.Add(item);
    }
    for (const Ref<KS_Item>& item : AlwaysHeldItems()) {
        items.Add(item);
    }
    return items;
}

// Replaces the current item of a category when it is no longer valid. A weapon is ranked anew even
// when it is valid. Throws when nothing is equipped in the category.
void KS_Customizer::UseBestItemFromListByCategory(const Items& candidates, ItemClass category) {
    const Ref<KS_Item> current = menu::EquippedItem(category);
    if (!current) throw NullReferenceError("No selected item");
    // Paints skip the inventory test, since they are counted under an id per aircraft and not
    // under their own; being among the candidates is enough for them.
    const bool isValid =
        (current->IsPaint() || _inventory->HaveItem(current->GetDBidx())) && candidates.Contains(current);
    if (isValid && !IsWeapon(category)) return;

    const Ref<KS_Item> best = BestOf(candidates, category);
    // Without a match the current item stays equipped.
    if (!best) return;
    const auto slider = MainMenuUiAircraftSliderMenu::Instance;
    // The slider follows only if it shows this category and the current aircraft is the remembered
    // one, so the round through the other aircraft does not move it.
    if (slider && slider->SortCategory() == category && menu::CurrentShipId() == backupShipDBX) {
        if (const auto entry = slider->GetScrollViewWithItem(best)) slider->SelectScrollViewitem(entry, best);
    }
    UseItemByDBX(best->GetDBidx(), "", true, false, true);
}

// A weapon that took a share or real money to get is never replaced.
void KS_Customizer::AutoequipBestWeapon(ItemClass category) {
    const Ref<KS_Item> weapon = menu::EquippedItem(category);
    // An empty slot stays empty, whereas UseBestItemFromListByCategory would throw.
    if (!weapon) return;
    // Such a weapon is kept only while the inventory holds it; otherwise it is replaced like any
    // other.
    if (weapon->Offer()->AccessType != AccessTypeEnum::NORMAL && _inventory->HaveItem(weapon->GetDBidx())) return;
    UseBestItemFromListByCategory(GenerateListOfPlayerItems(), category);
}

void KS_Customizer::AutoequipBestPrimaryWeaponBasedOnUpgradeLevel() {
    AutoequipBestWeapon(ItemClass::PRIMARYWEAPON);
}

void KS_Customizer::AutoequipBestSecondaryWeaponBasedOnUpgradeLevel() {
    AutoequipBestWeapon(ItemClass::SECONDARYWEAPON);
}

}  // namespace vantorra
