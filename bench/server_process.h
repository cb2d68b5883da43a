#pragma once

#include <sys/types.h>

#include "server/server.h"

namespace vantorra::bench {

// A server in a child process of its own, so that its memory and its processor time are its own to measure. It ends
// with this process, or when `kill` ends it; `port` is its web back end's, known once it serves.
struct ServerProcess {
    pid_t id = -1;
    int port = 0;
};

// Forks before this process has any threads, which the child could not take with it.
ServerProcess StartServerProcess(server::ServerOptions options);

}  // namespace vantorra::bench
