#pragma once

#include <optional>

#include "platform/base/date_time.h"

// The clock that rewards go by, which the player cannot set.
namespace vantorra::trusted_time {

// Nothing until the server has told the time.
std::optional<DateTime> Now();
// The time is known and the server can be reached.
bool IsVerified();

}  // namespace vantorra::trusted_time
