#pragma once

#include <map>
#include <set>

#include "core/item_class.h"
#include "platform/scene/component.h"

namespace vantorra {
class KS_Item;
class KS_LodoutData;

struct InventoryItem {
    std::string _id;
    // For an upgrade's entry, its level.
    int _count = 0;

    int GetItemCount() const { return _count; }
};

// What the player owns, as counts by id (see item_ids.h), and which ships stand in the hangar. It lasts for the whole
// run and is stored key by key.
class PlayerInventory : public Component {
public:
    using ShipCallback = std::function<void(Ref<KS_Item>)>;

    static constexpr const char* INVENTORY_ITEM = "Inventory.ItemId.";
    static constexpr const char* HANGAR_SHIP = "Hangar.Ship.";
    static constexpr const char* HANGAR_SLOTS_COUNT_KEY = "hangar_slots";
    static constexpr int MAX_HANGER_SLOT_COUNT = 5;

    static inline Ref<PlayerInventory> Instance;

    // Owned without being bought, for every ship, and never saved.
    List<std::string> _alwaysHaveItems;
    Ref<KS_Item> defaultHelicopter;
    // The start-up load has finished.
    bool IsReady = false;

    virtual void LoadInventoryReference();
    virtual void LocalPlayerItemsSaves();
    virtual void LoadPlayerInventoryItems();
    bool HasReferences() const { return !_inventoryItemsReferenceDictionary.empty(); }

    // Items.
    void AddItem(const std::string& id, int count);
    // With `save` it also stores all entries and asks for a cloud snapshot.
    void AddPlayerItem(const std::string& id, int count, bool save);
    int GetCountItem(std::string_view id) const;
    // The upgrade's level on that ship, from 1. Creates the entry when it is missing.
    int GetCountUpgrades(std::string_view shipId, std::string_view upgradeName);
    int GetCountItemType(ItemClass itemClass) const;
    bool IsAlwaysHave(const std::string& id) const { return _alwaysHaveItems.Contains(id); }
    // Both take only the ids of the loadout's items.
    bool HaveItem(const std::string& id) const;
    bool CanNotBuy(const std::string& id) const;
    const List<InventoryItem>& GetAllPlayerItems() const { return _playerInventoryItems; }

    // For the cloud snapshot. A text that cannot be read is logged and changes nothing.
    ValueTable GetItemsInDictonary() const;
    void LoadItemsFromJson(std::string_view text);

    static bool HasSavedItemById(const InventoryItem& entry);
    static void SaveItem(const InventoryItem& entry);
    static void DeleteItem(const InventoryItem& entry);
    void SaveAllPlayerItems() const;
    void DeleteAllSaves();

    // Hangar slots, from 0.
    int GetUnlockedHangarSlotsCount() const;
    void AddHangarSlot();
    void AssignShipToHangarSlot(int slot, Ref<KS_Item> ship);
    void ClearHangarSlot(int slot);
    // None for an empty slot.
    Ref<KS_Item> ShipInHangarSlot(int slot) const;
    // Those of the unlocked slots, in slot order.
    List<Ref<KS_Item>> ShipsInHangar() const;
    bool ForShipFromHangarSlot(int slot, const ShipCallback& callback) const;
    void ForEachShipFromHangar(const ShipCallback& callback) const;
    void ForFirstShipFromHangar(const ShipCallback& callback) const;
    void ForShipFromHangarByDBX(std::string_view shipId, const ShipCallback& callback) const;
    // Also looks at the locked slots. `slot` is -1 when the answer is no.
    bool IfShipAssignedForHangarSlot(Ref<KS_Item> ship, int& slot) const;
    int GetHowManyShipsInHangar() const { return ShipsInHangar().Count(); }
    // The mean power of the unlocked slots, empty ones included.
    int GetPlayerSummaryHeliLevel() const;

    static void Describe(Type<PlayerInventory>& type);

protected:
    // Every id that the game knows.
    std::set<std::string> _inventoryItemsReferenceDictionary;

private:
    void OnCreate() override;
    void OnStart() override;

    const InventoryItem* FindEntry(std::string_view id) const;
    void UnlockFirstHangarSlots();

    List<std::string> _savedInventoryItems;
    List<InventoryItem> _playerInventoryItems;
    // Where each id stands in that list.
    std::map<std::string, int, std::less<>> _searchDictionary;
};

// The game's inventory, which learns the known ids from the loadout's catalogue.
class KestranePlayerInventory : public PlayerInventory {
public:
    void LoadInventoryReference() override;
    void LoadPlayerInventoryItems() override;
    void DeleteAll() { DeleteAllSaves(); }

    static void Describe(Type<KestranePlayerInventory>& type);

private:
    void AddPaintReferences(const KS_Item& ship, const List<Ref<KS_Item>>& items);
    void ConvertOldUpgradeLevels() const;

    Ref<KS_LodoutData> _lodoutData;
};

}  // namespace vantorra
