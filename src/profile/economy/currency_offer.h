#pragma once

#include "core/currency.h"
#include "platform/scene/component.h"

namespace vantorra {

// An item's price, and the way in which it is obtained.
class CurrencyOffer : public Component {
public:
    List<CurrencyCost> _costsList;
    AccessTypeEnum AccessType = AccessTypeEnum::NORMAL;

    const List<CurrencyCost>& GetCosts() const { return _costsList; }
    // 0 for an offer without a LEVEL cost.
    int RequiredLevel() const { return FindCost(_costsList, CurrencyType::LEVEL).value_or(0); }
    // Ranks an item among its peers: the sum of its HARD, LEVEL and FAKE costs.
    int GetCostMagnitude() const;

    static void Describe(Type<CurrencyOffer>& type);
};

}  // namespace vantorra
