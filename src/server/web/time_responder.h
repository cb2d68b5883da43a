#pragma once

#include <string>
#include <thread>

#include "server/clock.h"

namespace vantorra::server::web {

// Answers NTP requests with the server's clock, on a thread of its own.
class TimeResponder {
public:
    // Raises std::runtime_error when the port cannot be had.
    TimeResponder(const std::string& host, int port, const Clock& clock);
    ~TimeResponder();

private:
    void Run() const;
    void AnswerOne() const;

    const Clock& _clock;
    int _socket;
    int _stopSignal;
    std::thread _thread;
};

}  // namespace vantorra::server::web
