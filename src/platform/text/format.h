#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "protocol/value.h"

namespace vantorra::text {

// A pattern is malformed or names an argument that was not given.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills the numbered holes of a pattern: "{0}", "{1:D2}", "{0,5:F1}"; "{{" and "}}" are braces.
std::string FormatValues(std::string_view pattern, std::span<const Value> arguments);

// Writes one value in a style: D2 (at least two digits), F1 (one decimal), N0 (with thousands), P0 (percent),
// X2 (hexadecimal), or a picture such as "00", "0.0" and "#,##0.##". Halves round away from zero.
std::string FormatValue(const Value& value, std::string_view style);

template <class T>
Value ToFormatArgument(const T& argument) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return Value(static_cast<std::int64_t>(argument));
    } else {
        return Value(argument);
    }
}

template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    const ValueList values{ToFormatArgument(arguments)...};
    return FormatValues(pattern, values);
}

}  // namespace vantorra::text
