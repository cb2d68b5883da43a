#pragma once

#include "platform/base/strings.h"

namespace vantorra::strings {

// For names in content, which are ASCII.
inline bool EqualsInAnyCase(std::string_view a, std::string_view b) {
    return LowerAscii(a) == LowerAscii(b);
}

}  // namespace vantorra::strings
