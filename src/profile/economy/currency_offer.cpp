#include "profile/economy/currency_offer.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(CurrencyOffer);

void CurrencyCost::Describe(vantorra::Type<CurrencyCost>& type) {
    DESCRIBE_FIELDS(Type, Cost);
}

void CurrencyOffer::Describe(Type<CurrencyOffer>& type) {
    DESCRIBE_FIELDS(_costsList, AccessType);
}

std::optional<int> FindCost(const List<CurrencyCost>& costs, CurrencyType currency) {
    for (const CurrencyCost& cost : costs) {
        if (cost.Type == currency) return cost.Cost;
    }
    return std::nullopt;
}

int CurrencyOffer::GetCostMagnitude() const {
    int magnitude = 0;
    for (const CurrencyCost& cost : _costsList) {
        if (cost.Type != CurrencyType::SOFT && cost.Type != CurrencyType::EXPIRIENCE) magnitude += cost.Cost;
    }
    return magnitude;
}

}  // namespace vantorra
