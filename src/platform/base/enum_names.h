/*
 * Gives enumerations their names at run time. DESCRIBE_ENUM defines a MembersOf overload that
 * returns a constant table, and ToString and TryParseEnum pass that table to the two plain search
 * functions. The overload is found through the enumeration's own namespace, which is why the macro
 * has to stand there.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/for_each.h"

namespace vantorra {

// The macro fills the name from a string literal, so the view stays valid for the whole run.
struct EnumMember {
    std::string_view name;
    int value;
};
using EnumMembers = std::span<const EnumMember>;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E value) {
    MembersOf(value);
};

// A value that is no member is written as its number.
std::string EnumName(EnumMembers members, int value);
std::optional<int> EnumValue(EnumMembers members, std::string_view name, bool ignoreCase);

template <DescribedEnum E>
std::string ToString(E value) {
    return EnumName(MembersOf(value), static_cast<int>(value));
}

template <DescribedEnum E>
std::optional<E> TryParseEnum(std::string_view name, bool ignoreCase = false) {
    // E{} only selects the MembersOf overload; its value isn't used.
    const std::optional<int> value = EnumValue(MembersOf(E{}), name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

}  // namespace vantorra

// Web becomes {"Web", static_cast<int>(Described::Web)} with a comma after it. Described is the
// alias that DESCRIBE_ENUM sets up around the table.
#define VANTORRA_ENUM_MEMBER(member) {#member, static_cast<int>(Described::member)},

// Names the members of an enumeration for content, saves and the inspector. It stands in the enumeration's namespace.
#define DESCRIBE_ENUM(Enum, ...)                                                                                  \
    [[maybe_unused]] inline ::vantorra::EnumMembers MembersOf(Enum) {                                             \
        using Described = Enum;                                                                                   \
        static constexpr ::vantorra::EnumMember kMembers[]{VANTORRA_FOR_EACH(VANTORRA_ENUM_MEMBER, __VA_ARGS__)}; \
        return kMembers;                                                                                          \
    }                                                                                                             \
    static_assert(sizeof(Enum) == sizeof(int))
