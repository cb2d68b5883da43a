#pragma once

#include <signal.h>

#include <functional>
#include <string_view>

#include "server/server.h"

namespace vantorra::server {

// How a server process runs: from its start until a stop signal.
struct ServeSetup {
    // The signals that stop the server, which the caller has blocked before any thread started.
    sigset_t stopSignals;
    // Takes the reason when the server cannot start.
    std::function<void(std::string_view reason)> failed;
    // Ends the process with status 0, without returning, once the log has been written: for a stop that comes while
    // the server starts.
    std::function<void()> endAtOnce;
};

// A start that has not opened to players after this long says so in the log, unless a line has said why already.
inline constexpr double kQuietStartSeconds = 0.5;

// Runs the server until a stop signal comes, and returns the process's exit status: 0 once stopped, 1 when the server
// cannot start. A stop that comes before the workers open keeps them closed, and ends the process at once through
// `endAtOnce`: a start that waits on the database (a lock that another connection holds, a database that does not
// answer) could only be unwound once the database answers, and nothing has been served. What the start had written
// to the database is left as a server that was killed leaves it, which the others pass over.
int Serve(ServerOptions options, const ServeSetup& setup);

}  // namespace vantorra::server
