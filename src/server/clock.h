#pragma once

#include <cstdint>
#include <optional>

namespace vantorra::server {

// The time that the server tells its clients: the machine's, or one that runs on from a given start.
class Clock {
public:
    explicit Clock(std::optional<std::int64_t> startUnixSeconds = std::nullopt);

    double UnixSeconds() const;

private:
    double _offset = 0;
};

}  // namespace vantorra::server
