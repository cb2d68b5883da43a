/*
 * Extends the base inventory with the ids that the game's catalogue can produce, and lowers stored
 * upgrade levels that exceed the present limit. LoadInventoryReference finds the KS_LodoutData and
 * fills the reference dictionary from its definitions, with further ids for each ship's paint.
 * LoadPlayerInventoryItems walks the same definitions, so the reference has to be loaded first.
 */
#include "core/player_prefs_extended.h"
#include "platform/scene/type.h"
#include "profile/items/item_ids.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"
#include "profile/upgrades/upgrade_manager.h"

namespace vantorra {
namespace {

// Upgrades once had more levels. What was stored is kept beside the converted level.
void ConvertUpgradeLevel(const std::string& key) {
    constexpr int kTopLevel = UpgradeManager::MaxUpgradeCount;
    const int level = PlayerPrefsExtended::GetInt(key);
    // Levels within the limit are left alone, which makes the conversion repeatable. With a limit
    // of 5, say, a stored 8 becomes 5 and the 8 goes under ".prenerf"; the next load finds 5 and
    // returns before it can overwrite that 8.
    if (level <= kTopLevel) return;
    log::Info(fmt::format("<color=green>Decreasing upgrade level {} to {} for {} because of save conversion</color>",
                          level, kTopLevel, key));
    PlayerPrefsExtended::SetInt(key, kTopLevel);
    PlayerPrefsExtended::SetInt(key + ".prenerf", level);
}

}  // namespace

REGISTER_COMPONENT(KestranePlayerInventory);

void KestranePlayerInventory::Describe(Type<KestranePlayerInventory>& type) {
    type.Base<PlayerInventory>();
    DESCRIBE_OPERATIONS(DeleteAll);
}

void KestranePlayerInventory::LoadInventoryReference() {
    PlayerInventory::LoadInventoryReference();
    _lodoutData = Find<KS_LodoutData>();
    if (!_lodoutData) throw NullReferenceError("Lodout data is null for loading items reference");

    const List<Ref<KS_Item>>& items = _lodoutData->Definitions();
    for (const Ref<KS_Item>& item : items) {
        _inventoryItemsReferenceDictionary.insert(item->_dBidx);
        if (item->_itemClass == ItemClass::SHIP) AddPaintReferences(*item, items);
    }
}

// Paint is recorded per ship, so two ships and three decals make six decal ids. A camouflage
// counts only for ships that list it, a decal for every ship. Paint that the player always has
// gets no entry.
void KestranePlayerInventory::AddPaintReferences(const KS_Item& ship, const List<Ref<KS_Item>>& items) {
    for (const Ref<KS_Item>& camouflage : ship.camos) {
        if (IsAlwaysHave(camouflage->_dBidx)) continue;
        _inventoryItemsReferenceDictionary.insert(item_ids::Camouflage(ship._dBidx, camouflage->_dBidx));
    }
    for (const Ref<KS_Item>& item : items) {
        if (item->_itemClass != ItemClass::DECALS || IsAlwaysHave(item->_dBidx)) continue;
        _inventoryItemsReferenceDictionary.insert(item_ids::Decal(ship._dBidx, item->_dBidx));
    }
}

void KestranePlayerInventory::LoadPlayerInventoryItems() {
    PlayerInventory::LoadPlayerInventoryItems();
    ConvertOldUpgradeLevels();
}

void KestranePlayerInventory::ConvertOldUpgradeLevels() const {
    for (const Ref<KS_Item>& item : _lodoutData->Definitions()) {
        if (item->_itemClass != ItemClass::SHIP) continue;
        for (const Ref<UpgradeModification>& upgrade : UpgradeManager::Instance->modifications) {
            ConvertUpgradeLevel(INVENTORY_ITEM + item_ids::Upgrade(item->_dBidx, upgrade->Object().Name()));
        }
    }
}

}  // namespace vantorra
