#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantorra::protocol {

constexpr int kDefaultPort = 7460;

// The one address of a server: the web back end on a TCP port, rooms on the same UDP port and time on the next.
struct Address {
    std::string host = "127.0.0.1";
    int port = kDefaultPort;
    // The web back end speaks HTTPS.
    bool secure = false;

    // Reads "HOST", "HOST:PORT" or either after "http://" or "https://". Port 0 asks a server to choose.
    static std::optional<Address> Parse(std::string_view text);

    int TimePort() const { return port + 1; }
    // "HOST:PORT"
    std::string ToText() const;
    // The full address of a path such as "/cross.xml".
    std::string Url(std::string_view path) const;
};

}  // namespace vantorra::protocol
