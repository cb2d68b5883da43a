/*
 * Looks up a weapon's figures by id in a list that is filled through the described fields.
 */
#include "profile/items/charactiristics_holder.h"

#include "platform/scene/type.h"

namespace vantorra {

REGISTER_COMPONENT(CharactiristicsHolder);

void CharactiristicField::Describe(Type<CharactiristicField>& type) {
    DESCRIBE_FIELDS(Id, Value);
}

void CharactiristicsHolder::Describe(Type<CharactiristicsHolder>& type) {
    DESCRIBE_FIELDS(_fieldList);
}

// Ids must match exactly, and the first match wins. The result refers to the entry inside the
// list, so it must not be kept once the list changes.
const CharactiristicField& CharactiristicsHolder::GetFieldById(std::string_view id) const {
    for (const CharactiristicField& field : _fieldList) {
        if (field.Id == id) return field;
    }
    throw NullReferenceError(fmt::format("No characteristic field by id: {}", id));
}

}  // namespace vantorra
