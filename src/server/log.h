#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantorra::server {

// Takes one line of the server's log. It is called from several threads.
using LogSink = std::function<void(std::string_view line)>;

// A log that takes at most `linesAMinute` lines a minute: beyond them it counts the lines that it drops, and says how
// many with its next line. Any thread may call it, and it never throws. `now` is the time in seconds, for the tests.
LogSink CapLines(LogSink log, int linesAMinute, std::function<double()> now = nullptr);

// A name from a client as the log shows it: its bytes cannot break the line or fake another.
std::string Printable(std::string_view name);

// The kind of the exception being handled, in a catch: its type and what it says. It never throws.
std::string CurrentFailureKind() noexcept;

}  // namespace vantorra::server
