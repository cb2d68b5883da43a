#pragma once

#include <sys/types.h>

namespace vantorra::bench {

// A display for the game's window: the one in DISPLAY, or else a virtual X server of 1280x720 at 24 bits that lives as
// long as this object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

private:
    pid_t _server = 0;
};

}  // namespace vantorra::bench
