/*
 * Forks a child that runs the server and sends its port back through a pipe; the parent returns
 * only after that number has arrived, so the port is known to whoever gets the result.
 */
#include "server_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace vantorra::bench {

ServerProcess StartServerProcess(server::ServerOptions options) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    const pid_t process = fork();
    if (process < 0) throw std::runtime_error("no process for the server");
    if (process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const server::Server running(std::move(options));
        const int port = running.GetAddress().port;
        [[maybe_unused]] const auto written = write(ready[1], &port, sizeof(port));
        // A handled signal makes pause return, so the loop keeps the server, a local of this
        // block, running until the process is killed.
        for (;;)
            pause();
    }
    pollfd waiting{ready[0], POLLIN, 0};
    int port = 0;
    const bool told = poll(&waiting, 1, 60'000) == 1 && read(ready[0], &port, sizeof(port)) == sizeof(port);
    close(ready[0]);
    close(ready[1]);
    if (!told) throw std::runtime_error("the server did not start");
    return {process, port};
}

}  // namespace vantorra::bench
