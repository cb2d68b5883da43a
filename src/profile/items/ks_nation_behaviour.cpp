/*
 * Turns the configured list of nations into a dictionary when the component is created, and
 * answers lookups from that.
 */
#include "profile/items/ks_nation_behaviour.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(KS_NationBehaviour);

void Nation::Describe(Type<Nation>& type) {
    DESCRIBE_FIELDS(NationType, NationIco);
}

void KS_NationBehaviour::Describe(Type<KS_NationBehaviour>& type) {
    DESCRIBE_FIELDS(NationList);
}

void KS_NationBehaviour::OnCreate() {
    for (const Nation& nation : NationList) {
        // The dictionary holds copies, so later edits to NationList do not reach it. A second
        // entry for the same nation is not inserted, and that stops creation with an error.
        const bool isNew = _nationDictionary.emplace(nation.NationType, nation).second;
        if (!isNew) throw Error(fmt::format("the nation {} is listed twice", ToString(nation.NationType)));
    }
}

// Gives null for a nation that is not listed, and for any nation before OnCreate has run.
const Nation* KS_NationBehaviour::GetNation(NationType nation) const {
    const auto found = _nationDictionary.find(nation);
    return found != _nationDictionary.end() ? &found->second : nullptr;
}

}  // namespace vantorra
