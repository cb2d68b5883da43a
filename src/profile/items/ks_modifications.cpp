/*
 * Registers the component and names the fields of its figures and prices, including the element
 * list inside each price class.
 */
#include "profile/items/ks_modifications.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(KS_Modifications);

void PriceClass::Describe(Type<PriceClass>& type) {
    DESCRIBE_FIELDS(elements);
}

void KS_Modifications::Describe(Type<KS_Modifications>& type) {
    DESCRIBE_FIELDS(params_names, params_hp_dmg, params_regen_dmg, params_spd_ammo, params_orient_ops, params_prices);
}

}  // namespace vantorra
