#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/value.h"

namespace vantorra::json {

// Whole numbers arrive as 64-bit integers, all others as doubles, and members keep their order.
// Nothing for a malformed or absurdly deep text.
std::optional<Value> TryParse(std::string_view text);
// Raises ParseError.
Value Parse(std::string_view text);
// Without white space.
std::string Write(const Value& value);

}  // namespace vantorra::json
