#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace vantorra {

// The bytes of this process that are in memory now, as the system counts them.
inline std::int64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

}  // namespace vantorra
