#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "drive/driver.h"
#include "protocol/value.h"

namespace vantorra::drive {

// Reads one value of the running game, named by one word.
using Probe = std::function<Value(const std::string& subject)>;

// Adds `expect`, `wait`, `show` and `remember` commands for a kind of value:
//   expect KIND SUBJECT [==|!=|<|<=|>|>=|contains] VALUE     wait KIND SUBJECT [OPERATOR] VALUE [SECONDS]
//   show KIND SUBJECT     remember KIND SUBJECT NAME, after which a VALUE may be $NAME or $NAME+NUMBER
// A value that is not there reads as "none".
bool AddProbe(const std::string& kind, const std::string& subjectUsage, Probe probe, bool needsScene = true);

// Writes a line to the game's log that `log` probes do not count and the driver does not keep, such as the monkey's
// deeds, of which an hour would otherwise hold a megabyte.
void LogUncounted(std::string_view line);

}  // namespace vantorra::drive
