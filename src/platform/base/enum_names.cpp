/*
 * Searches a member table from front to back, by value or by name, so the first match wins among
 * duplicates.
 */
#include "platform/base/enum_names.h"

#include "platform/base/strings.h"

namespace vantorra {

std::string EnumName(EnumMembers members, int value) {
    for (const EnumMember& member : members) {
        if (member.value == value) return std::string(member.name);
    }
    return std::to_string(value);
}

std::optional<int> EnumValue(EnumMembers members, std::string_view name, bool ignoreCase) {
    for (const EnumMember& member : members) {
        if (member.name == name) return member.value;
        // With ignoreCase an earlier member that differs only in case wins over a later exact
        // match.
        if (ignoreCase && strings::LowerAscii(member.name) == strings::LowerAscii(name)) return member.value;
    }
    return std::nullopt;
}

}  // namespace vantorra
