#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace vantorra {

// How long a test waits for what must come, on this machine as it is now: the time that it takes on an idle machine,
// times how much slower this build runs, times the runnable threads of the last minute for each core, and at most 8
// times as long in all, so that a wait still ends within the test's time-out. Asked again while waiting, it grows as
// the load does. A wait for what must not come needs none of this.
inline double Patience(double seconds) {
#if defined(__SANITIZE_THREAD__)
    constexpr double kBuild = 4;
#elif defined(__SANITIZE_ADDRESS__)
    constexpr double kBuild = 2;
#else
    constexpr double kBuild = 1;
#endif
    constexpr double kMostTimes = 8;
    // The load changes slowly: it is read once a second at most.
    thread_local double load = 0;
    thread_local std::chrono::steady_clock::time_point readAt{};
    const auto now = std::chrono::steady_clock::now();
    if (now - readAt > std::chrono::seconds(1)) {
        readAt = now;
        double lastMinute = 0;
        const double cores = std::max(1u, std::thread::hardware_concurrency());
        load = getloadavg(&lastMinute, 1) == 1 ? lastMinute / cores : 0;
    }
    return seconds * std::min(kBuild * std::max(1.0, load), kMostTimes);
}

}  // namespace vantorra
