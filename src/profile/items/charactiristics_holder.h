#pragma once

#include "platform/scene/component.h"

namespace vantorra {

struct CharactiristicField {
    std::string Id;
    int Value = 0;

    static void Describe(Type<CharactiristicField>& type);
};

// The figures that the menu shows for a weapon.
class CharactiristicsHolder : public Component {
public:
    static constexpr const char* CHARACTERISTIC_FIREPOWER = "Firepower";
    static constexpr const char* CHARACTERISTIC_ARMOR = "Armor";
    static constexpr const char* CHARACTERISTIC_SPEED = "Speed";

    List<CharactiristicField> _fieldList;

    // Raises a null-reference error for an id that is not listed.
    const CharactiristicField& GetFieldById(std::string_view id) const;

    static void Describe(Type<CharactiristicsHolder>& type);
};

}  // namespace vantorra
