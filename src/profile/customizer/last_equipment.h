#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class KS_LodoutData;

enum class ItemType { SHIP = 1, PRIMARYGUN, SECONDARYGUN, ABILITY, COLOR };
DESCRIBE_ENUM(ItemType, SHIP, PRIMARYGUN, SECONDARYGUN, ABILITY, COLOR);

// The id of the item that was last equipped in one place.
struct LastEquipItem {
    static constexpr const char* LAST_QUIP_ITEM_TYPE = "LASTEQUIP_TYPE";

    std::string _value;
    ItemType Type = ItemType::SHIP;

    void Load();
    void Save() const;
    void SetValue(std::string idx) { _value = std::move(idx); }

    static void Describe(vantorra::Type<LastEquipItem>& type);
};

// Remembers the equipment over a restart: the aircraft and the ability, and for each aircraft its paint and weapons.
class KS_LastEquipBehaviour : public Component {
public:
    List<LastEquipItem> _lastEquip;

    bool CheckAllEmpty() const;
    void SaveAll();
    const List<LastEquipItem>& GetLastEquip() const { return _lastEquip; }

    // For the current aircraft; the standard item when nothing is remembered.
    std::string GetCamoForShip() const;
    std::string GetDecalForShip() const;
    std::string GetPrimaryForShip() const;
    std::string GetSecondaryForShip() const;

    static void Describe(Type<KS_LastEquipBehaviour>& type);

private:
    void OnCreate() override;
    std::string Remembered(const char* prefix, const char* fallback) const;

    Ref<KS_LodoutData> _customizer;
};

}  // namespace vantorra
