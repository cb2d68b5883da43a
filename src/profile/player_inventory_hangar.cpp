/*
 * Keeps the hangar wholly in the settings store: one key for the number of unlocked slots, and one
 * per slot for the id of its ship. Nothing is cached, so a query sees the latest assignment.
 * ShipsInHangar turns the unlocked slots into a list of ships, on which the callbacks for several
 * ships and the mean power are built.
 */
#include "core/player_prefs_extended.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "profile/player_inventory.h"

namespace vantorra {
namespace {

std::string KeyOfSlot(int slot) {
    return PlayerInventory::HANGAR_SHIP + std::to_string(slot);
}

}  // namespace

// Leaves the default ship in slot 0 and slot 1 empty. LoadPlayerInventoryItems calls this when no
// slot is unlocked, so `defaultHelicopter` must be set by then.
void PlayerInventory::UnlockFirstHangarSlots() {
    log::Info("<color=green>UNLOCKING NEW DEFAULT HANGAR SLOTS</color>");
    AddHangarSlot();
    AddHangarSlot();
    AssignShipToHangarSlot(0, defaultHelicopter);
}

int PlayerInventory::GetUnlockedHangarSlotsCount() const {
    // A stored 7 reads as 5 and a negative number as 0, which keeps loops over the slots in range.
    return std::clamp(PlayerPrefsExtended::GetInt(HANGAR_SLOTS_COUNT_KEY), 0, MAX_HANGER_SLOT_COUNT);
}

void PlayerInventory::AddHangarSlot() {
    PlayerPrefsExtended::SetInt(HANGAR_SLOTS_COUNT_KEY, GetUnlockedHangarSlotsCount() + 1);
}

void PlayerInventory::AssignShipToHangarSlot(int slot, Ref<KS_Item> ship) {
    PlayerPrefsExtended::SetString(KeyOfSlot(slot), ship->_dBidx);
}

void PlayerInventory::ClearHangarSlot(int slot) {
    PlayerPrefsExtended::DeleteKey(KeyOfSlot(slot));
}

Ref<KS_Item> PlayerInventory::ShipInHangarSlot(int slot) const {
    const std::string key = KeyOfSlot(slot);
    if (!PlayerPrefsExtended::HasKey(key)) return nullptr;
    return KS_LodoutData::instance->FindDefinition(PlayerPrefsExtended::GetString(key));
}

List<Ref<KS_Item>> PlayerInventory::ShipsInHangar() const {
    List<Ref<KS_Item>> ships;
    const int slotCount = GetUnlockedHangarSlotsCount();
    for (int slot = 0; slot < slotCount; ++slot) {
        // Empty slots are left out, so a place in the list is not a slot number: with ships in
        // slots 0 and 2, the second stands at 1.
        if (const Ref<KS_Item> ship = ShipInHangarSlot(slot)) ships.Add(ship);
    }
    return ships;
}

bool PlayerInventory::ForShipFromHangarSlot(int slot, const ShipCallback& callback) const {
    const Ref<KS_Item> ship = ShipInHangarSlot(slot);
    if (!ship) return false;
    callback(ship);
    return true;
}

void PlayerInventory::ForEachShipFromHangar(const ShipCallback& callback) const {
    // The list is complete before the first call, so a callback may reassign slots without
    // disturbing the loop.
    for (const Ref<KS_Item>& ship : ShipsInHangar()) {
        callback(ship);
    }
}

void PlayerInventory::ForFirstShipFromHangar(const ShipCallback& callback) const {
    const List<Ref<KS_Item>> ships = ShipsInHangar();
    if (!ships.empty()) callback(ships.front());
}

void PlayerInventory::ForShipFromHangarByDBX(std::string_view shipId, const ShipCallback& callback) const {
    for (const Ref<KS_Item>& ship : ShipsInHangar()) {
        if (ship->_dBidx != shipId) continue;
        callback(ship);
        return;
    }
}

bool PlayerInventory::IfShipAssignedForHangarSlot(Ref<KS_Item> ship, int& slot) const {
    // The caller's `slot` is the loop counter itself, so on a match it already holds the answer.
    for (slot = 0; slot < MAX_HANGER_SLOT_COUNT; ++slot) {
        if (PlayerPrefsExtended::GetString(KeyOfSlot(slot)) == ship->_dBidx) return true;
    }
    slot = -1;
    return false;
}

int PlayerInventory::GetPlayerSummaryHeliLevel() const {
    int totalPower = 0;
    for (const Ref<KS_Item>& ship : ShipsInHangar()) {
        totalPower += ship->PowerLevel;
    }
    log::Info(fmt::format("TotalLevel = {}", totalPower));
    const int slotCount = GetUnlockedHangarSlotsCount();
    // Whole-number division: powers 10 and 15 in three unlocked slots give 25 / 3 = 8. With no
    // slots the result is 0.
    return slotCount > 0 ? totalPower / slotCount : 0;
}

}  // namespace vantorra
