/*
 * Holds an item's figures and prices as plain lists, one list for each kind of figure, with the
 * level as the position in it.
 */
#pragma once

#include "platform/scene/component.h"

namespace vantorra {

struct PriceClass {
    List<int> elements;

    // The index goes to the list as it is, so it must be one that elements holds.
    int Item(int index) const { return elements[index]; }

    static void Describe(Type<PriceClass>& type);
};

// An item's figures and prices by level, for the older upgrade screen.
class KS_Modifications : public Component {
public:
    static constexpr int kLevelCount = 5;

    List<std::string> params_names;
    List<float> params_hp_dmg = List<float>(kLevelCount);
    List<float> params_regen_dmg = List<float>(kLevelCount);
    List<float> params_spd_ammo = List<float>(kLevelCount);
    List<float> params_orient_ops = List<float>(kLevelCount);
    // Unlike the four lists of figures, this one starts empty.
    List<PriceClass> params_prices;

    static void Describe(Type<KS_Modifications>& type);
};

}  // namespace vantorra
