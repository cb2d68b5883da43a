#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vantorra::web {

// One NTP exchange over UDP that never blocks a frame. The caller reads the reply itself.
class TimeQuery {
public:
    struct State;

    // `timeout` is in real seconds.
    TimeQuery(std::string_view host, int port, float timeout);

    bool IsDone() const;
    // Empty when a datagram came back.
    const std::string& Error() const;
    // The first 48 bytes of that datagram, or all of a shorter one.
    const std::string& Reply() const;

private:
    std::shared_ptr<State> _state;
};

}  // namespace vantorra::web
