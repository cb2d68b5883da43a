#pragma once

#include <optional>

#include "platform/base/enum_names.h"
#include "platform/base/list.h"

namespace vantorra {
template <class T>
class Type;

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

}  // namespace vantorra
