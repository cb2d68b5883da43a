#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace vantorra {

// LEVEL and FAKE occur only in prices: the level that the player needs, and a weight for ranking items.
enum class CurrencyType { SOFT, HARD, EXPIRIENCE, LEVEL, FAKE };
DESCRIBE_ENUM(CurrencyType, SOFT, HARD, EXPIRIENCE, LEVEL, FAKE);

enum class AccessTypeEnum { NORMAL, FACEBOOK_REPOST, IAP };
DESCRIBE_ENUM(AccessTypeEnum, NORMAL, FACEBOOK_REPOST, IAP);

struct CurrencyCost {
    CurrencyType Type = CurrencyType::SOFT;
    int Cost = 0;

    bool operator==(const CurrencyCost&) const = default;
    static void Describe(vantorra::Type<CurrencyCost>& type);
};

// The amount of the first cost of that type.
std::optional<int> FindCost(const List<CurrencyCost>& costs, CurrencyType currency);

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
