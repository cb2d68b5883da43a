/*
 * Holds the counts in a list, with a map from id to list position beside it, and mirrors them to
 * the settings store under one key per id. At start the known ids come first, then the search for
 * their stored keys, then the counts. AddItem creates and changes the entries, and AddPlayerItem
 * can store the result as well. For the cloud the counts leave as a table and return as JSON,
 * which replaces the whole list.
 */
#include "profile/player_inventory.h"

#include "core/helpers/json_extender.h"
#include "core/player_prefs_extended.h"
#include "core/singleton.h"
#include "profile/economy/currency_offer.h"
#include "profile/items/item_ids.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "services/cloud/cloud_save_manager.h"

namespace vantorra {
namespace {

std::string KeyOf(const std::string& id) {
    return PlayerInventory::INVENTORY_ITEM + id;
}

// An ordinary cannon is not bought: it comes with the ship's upgrades.
bool IsEarnedByUpgrading(const KS_Item& item) {
    return item._itemClass == ItemClass::PRIMARYWEAPON && item.Offer()->AccessType == AccessTypeEnum::NORMAL;
}

List<InventoryItem> ParseEntries(std::string_view text) {
    const Value document = json::Parse(text);
    List<InventoryItem> entries;
    for (const auto& [id, count] : document.AsTable()) {
        entries.Add({id, JSONExtender::ToInt32(count)});
    }
    return entries;
}

}  // namespace

REGISTER_COMPONENT(PlayerInventory);

void PlayerInventory::Describe(Type<PlayerInventory>& type) {
    type.Order(-90);
    DESCRIBE_FIELDS(_alwaysHaveItems, defaultHelicopter);
    DESCRIBE_PROPERTIES(IsReady, GetHowManyShipsInHangar);
}

void PlayerInventory::OnCreate() {
    PublishForTheRun(Instance, *this);
}

void PlayerInventory::OnStart() {
    LoadInventoryReference();
    LocalPlayerItemsSaves();
    LoadPlayerInventoryItems();
    IsReady = true;
}

void PlayerInventory::LoadInventoryReference() {
    _inventoryItemsReferenceDictionary.clear();
}

void PlayerInventory::LocalPlayerItemsSaves() {
    if (!HasReferences()) return;
    // The store is asked key by key, so a saved id that is missing from the references is not
    // picked up here.
    for (const std::string& id : _inventoryItemsReferenceDictionary) {
        if (!id.empty() && PlayerPrefsExtended::HasKey(KeyOf(id))) _savedInventoryItems.Add(id);
    }
    SaveAllPlayerItems();
}

void PlayerInventory::LoadPlayerInventoryItems() {
    for (const std::string& id : _alwaysHaveItems) {
        AddItem(id, 1);
    }
    for (const std::string& id : _savedInventoryItems) {
        // A stored key already means ownership, so a stored 0 loads as 1, while 3 stays 3.
        AddItem(id, std::max(PlayerPrefsExtended::GetInt(KeyOf(id)), 1));
    }
    if (GetUnlockedHangarSlotsCount() < 1) UnlockFirstHangarSlots();
}

// The pointer leads into the list, so use it before the list is changed or cleared.
const InventoryItem* PlayerInventory::FindEntry(std::string_view id) const {
    const auto found = _searchDictionary.find(id);
    return found != _searchDictionary.end() ? &_playerInventoryItems[found->second] : nullptr;
}

void PlayerInventory::AddItem(const std::string& id, int count) {
    // A new id gets the count before the entry is added: with 3 entries it maps to 3, and Add then
    // puts the entry there. A known id keeps its position and only its count changes.
    const auto [place, isNew] = _searchDictionary.try_emplace(id, _playerInventoryItems.Count());
    if (isNew) _playerInventoryItems.Add({id, 0});
    int& held = _playerInventoryItems[place->second]._count;
    // Summing as double keeps two large ints from overflowing before the conversion.
    held = math::TruncateToInt(static_cast<double>(held) + count);
}

void PlayerInventory::AddPlayerItem(const std::string& id, int count, bool save) {
    AddItem(id, count);
    if (!save) return;
    SaveAllPlayerItems();
    CloudSaveManager::CreateNewSnapshot();
}

int PlayerInventory::GetCountItem(std::string_view id) const {
    const InventoryItem* entry = FindEntry(id);
    return entry != nullptr ? entry->_count : 0;
}

int PlayerInventory::GetCountUpgrades(std::string_view shipId, std::string_view upgradeName) {
    const std::string id = item_ids::Upgrade(shipId, upgradeName);
    // The first request reads the stored level, or 1 if there is none; later ones find the entry
    // in memory.
    if (FindEntry(id) == nullptr) AddItem(id, PlayerPrefsExtended::GetInt(KeyOf(id), 1));
    return GetCountItem(id);
}

int PlayerInventory::GetCountItemType(ItemClass itemClass) const {
    int count = 0;
    for (const Ref<KS_Item>& item : KS_LodoutData::instance->Definitions()) {
        // Counts different items, not pieces: one held 3 times adds 1.
        if (item->_itemClass == itemClass && FindEntry(item->_dBidx) != nullptr) ++count;
    }
    return count;
}

bool PlayerInventory::HaveItem(const std::string& id) const {
    const KS_Item& item = *KS_LodoutData::instance->FindDefinition(id);
    // For such a cannon the ship's upgrade level alone decides, even if the list has an entry for
    // it.
    if (IsEarnedByUpgrading(item)) return item.IsAvailableByShipUpgradeLevel();
    return FindEntry(id) != nullptr || IsAlwaysHave(id);
}

bool PlayerInventory::CanNotBuy(const std::string& id) const {
    if (IsAlwaysHave(id)) return true;
    const KS_LodoutData& loadout = *KS_LodoutData::instance;
    const KS_Item& item = *loadout.FindDefinition(id);
    switch (item._itemClass) {
        // Paint is looked up by ship and item together, so a colour owned on one ship can still be
        // bought for another.
        case ItemClass::COLOR: return GetCountItem(item_ids::Camouflage(loadout.ShipItem->_dBidx, id)) > 0;
        case ItemClass::DECALS: return GetCountItem(item_ids::Decal(loadout.ShipItem->_dBidx, id)) > 0;
        // With a `_maxCount` of 5, level 4 can still be raised and level 5 cannot.
        case ItemClass::UPGRADES: return GetCountItem(id) >= item._maxCount;
        default: return IsEarnedByUpgrading(item) || GetCountItem(id) > 0;
    }
}

ValueTable PlayerInventory::GetItemsInDictonary() const {
    ValueTable counts;
    for (const InventoryItem& entry : _playerInventoryItems) {
        if (!IsAlwaysHave(entry._id)) counts[entry._id] = entry._count;
    }
    return counts;
}

void PlayerInventory::LoadItemsFromJson(std::string_view text) {
    List<InventoryItem> entries;
    try {
        // The text is parsed in full before anything is deleted, so an error here leaves list and
        // store as they were.
        entries = ParseEntries(text);
    } catch (const std::runtime_error& error) {
        log::Error(fmt::format("Load items from Json {}", error.what()));
        return;
    }

    DeleteAllSaves();
    for (const InventoryItem& entry : entries) {
        AddItem(entry._id, entry._count);
    }
    SaveAllPlayerItems();
}

bool PlayerInventory::HasSavedItemById(const InventoryItem& entry) {
    return PlayerPrefsExtended::HasKey(KeyOf(entry._id));
}

void PlayerInventory::SaveItem(const InventoryItem& entry) {
    PlayerPrefsExtended::SetInt(KeyOf(entry._id), entry._count);
}

void PlayerInventory::DeleteItem(const InventoryItem& entry) {
    PlayerPrefsExtended::DeleteKey(KeyOf(entry._id));
}

void PlayerInventory::SaveAllPlayerItems() const {
    for (const InventoryItem& entry : _playerInventoryItems) {
        // LoadPlayerInventoryItems gives these ids a count of 1 at each start; a stored 1 on top
        // of that could load as 2.
        if (!IsAlwaysHave(entry._id)) SaveItem(entry);
    }
}

// The store keys are built from the entries, so they must go before the list is cleared. The map
// holds positions in that list and has to be emptied with it.
void PlayerInventory::DeleteAllSaves() {
    for (const InventoryItem& entry : _playerInventoryItems) {
        DeleteItem(entry);
    }
    _playerInventoryItems.clear();
    _searchDictionary.clear();
}

}  // namespace vantorra
