/*
 * Keeps the last equipment in the player's preferences and answers what an aircraft last carried.
 * Each LastEquipItem is stored under a key made from its type, while paint, decal and weapons have
 * keys that end in the aircraft's id, so each aircraft has its own set. SaveAll reads the current
 * loadout, and the Get...ForShip methods look up the set of whichever aircraft the loadout holds
 * at the time of the call.
 */
#include "profile/customizer/last_equipment.h"

#include "core/player_prefs_extended.h"
#include "platform/scene/type.h"
#include "profile/items/item_ids.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"

namespace vantorra {
namespace {

// These prefixes are part of the stored data: with another text, the equipment players have
// already saved would no longer be found.
constexpr const char* kCamouflageKey = "savecamo_";
constexpr const char* kDecalKey = "savedecal_";
constexpr const char* kPrimaryKey = "saveprimary_";
constexpr const char* kSecondaryKey = "savesecondary_";
constexpr const char* kDefaultPrimary = "item_h_gau16";
constexpr const char* kDefaultSecondary = "AGM-114A-Hellfire";

const std::string& IdOf(Ref<SceneObject> item) {
    return item->Get<KS_Item>()->GetDBidx();
}

}  // namespace

void LastEquipItem::Describe(vantorra::Type<LastEquipItem>& type) {
    DESCRIBE_FIELDS(_value, Type);
}

void LastEquipItem::Load() {
    const std::string key = LAST_QUIP_ITEM_TYPE + ToString(Type);
    // Without a stored value the entry keeps the one it already has.
    if (PlayerPrefsExtended::HasKey(key)) _value = PlayerPrefsExtended::GetString(key);
}

void LastEquipItem::Save() const {
    PlayerPrefsExtended::SetString(LAST_QUIP_ITEM_TYPE + ToString(Type), _value);
}

REGISTER_COMPONENT(KS_LastEquipBehaviour);

void KS_LastEquipBehaviour::Describe(Type<KS_LastEquipBehaviour>& type) {
    DESCRIBE_FIELDS(_lastEquip);
}

void KS_LastEquipBehaviour::OnCreate() {
    // Despite the field's name this is the loadout data, from which SaveAll reads.
    _customizer = Find<KS_LodoutData>();
    for (LastEquipItem& entry : _lastEquip) {
        entry.Load();
    }
}

bool KS_LastEquipBehaviour::CheckAllEmpty() const {
    // Also true for a list without entries.
    return std::all_of(_lastEquip.begin(), _lastEquip.end(), [](const auto& entry) { return entry._value.empty(); });
}

void KS_LastEquipBehaviour::SaveAll() {
    for (LastEquipItem& entry : _lastEquip) {
        // The paint and weapons are written only along with a SHIP entry, under the id of that
        // aircraft. Entries other than SHIP and ABILITY are saved with the value they already
        // hold.
        if (entry.Type == ItemType::SHIP) {
            const std::string& shipId = IdOf(_customizer->GetShip());
            entry.SetValue(shipId);
            PlayerPrefsExtended::SetString(kCamouflageKey + shipId, IdOf(_customizer->ShipMaterial));
            PlayerPrefsExtended::SetString(kDecalKey + shipId, IdOf(_customizer->ShipDecal));
            PlayerPrefsExtended::SetString(kPrimaryKey + shipId, IdOf(_customizer->PrimaryWeapon));
            PlayerPrefsExtended::SetString(kSecondaryKey + shipId, IdOf(_customizer->SecondaryWeapon));
        } else if (entry.Type == ItemType::ABILITY) {
            entry.SetValue(IdOf(_customizer->Ability));
        }
        entry.Save();
    }
}

// For an aircraft with the id "x1", the primary weapon is read from "saveprimary_x1"; an empty
// answer gives the fallback. The aircraft must already be in the loadout.
std::string KS_LastEquipBehaviour::Remembered(const char* prefix, const char* fallback) const {
    const std::string id = PlayerPrefsExtended::GetString(prefix + _customizer->ShipItem->GetDBidx());
    return id.empty() ? fallback : id;
}

std::string KS_LastEquipBehaviour::GetCamoForShip() const {
    return Remembered(kCamouflageKey, item_ids::kDefaultCamouflage);
}

std::string KS_LastEquipBehaviour::GetDecalForShip() const {
    return Remembered(kDecalKey, item_ids::kDefaultDecal);
}

std::string KS_LastEquipBehaviour::GetPrimaryForShip() const {
    return Remembered(kPrimaryKey, kDefaultPrimary);
}

std::string KS_LastEquipBehaviour::GetSecondaryForShip() const {
    return Remembered(kSecondaryKey, kDefaultSecondary);
}

}  // namespace vantorra
