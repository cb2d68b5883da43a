/*
 * Describes a price entry and searches a price list from the front.
 */
#include "core/currency.h"

#include "platform/scene/type.h"

namespace vantorra {

void CurrencyCost::Describe(vantorra::Type<CurrencyCost>& type) {
    DESCRIBE_FIELDS(Type, Cost);
}

std::optional<int> FindCost(const List<CurrencyCost>& costs, CurrencyType currency) {
    for (const CurrencyCost& cost : costs) {
        if (cost.Type == currency) return cost.Cost;
    }
    // No entry is told apart from an entry that costs 0.
    return std::nullopt;
}

}  // namespace vantorra
