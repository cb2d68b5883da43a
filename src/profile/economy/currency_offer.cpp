/*
 * Describes the fields of a price and adds up the costs by which an item is ranked.
 */
#include "profile/economy/currency_offer.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(CurrencyOffer);

void CurrencyOffer::Describe(Type<CurrencyOffer>& type) {
    DESCRIBE_FIELDS(_costsList, AccessType);
}

int CurrencyOffer::GetCostMagnitude() const {
    int magnitude = 0;
    for (const CurrencyCost& cost : _costsList) {
        // Costs of 500 SOFT, 20 HARD and 3 LEVEL give 23.
        if (cost.Type != CurrencyType::SOFT && cost.Type != CurrencyType::EXPIRIENCE) magnitude += cost.Cost;
    }
    return magnitude;
}

}  // namespace vantorra
