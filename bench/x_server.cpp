/*
 * Keeps the display that DISPLAY names, or else starts Xvfb, reads the number it chose from a pipe
 * and sets DISPLAY to it. The constructor has to run before anything opens a window. The
 * destructor stops only a server started here, as _server otherwise stays 0.
 */
#include "x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vantorra::bench {

XServer::XServer() {
    if (const char* display = std::getenv("DISPLAY"); display && *display) return;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for the X server");
    _server = ::fork();
    if (_server == 0) {
        const std::string fd = std::to_string(pipe[1]);
        ::fcntl(pipe[1], F_SETFD, 0);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe[1]);
    // Xvfb writes its number and a newline: "99" becomes ":99". If it cannot be run, the child
    // exits, the pipe ends and the number stays empty.
    std::string number;
    char letter = 0;
    while (::read(pipe[0], &letter, 1) == 1 && letter != '\n')
        number += letter;
    ::close(pipe[0]);
    if (_server < 0 || number.empty()) {
        if (_server > 0) ::waitpid(_server, nullptr, 0);
        throw std::runtime_error("there is no display, and Xvfb did not start (it is in the package xvfb)");
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
}

XServer::~XServer() {
    if (_server <= 0) return;
    ::kill(_server, SIGTERM);
    ::waitpid(_server, nullptr, 0);
}

}  // namespace vantorra::bench
