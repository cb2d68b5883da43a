/*
 * Tells the system clock's Unix time plus an offset fixed at construction.
 */
#include "server/clock.h"

#include <chrono>

namespace vantorra::server {

Clock::Clock(std::optional<std::int64_t> startUnixSeconds) {
    // The offset is still 0 during this call, so a start of 1000 makes the first reading about
    // 1000.
    if (startUnixSeconds) _offset = static_cast<double>(*startUnixSeconds) - UnixSeconds();
}

double Clock::UnixSeconds() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() + _offset;
}

}  // namespace vantorra::server
