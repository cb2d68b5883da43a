/*
 * Takes a server address apart and puts it together again. Parse strips the scheme, then one
 * closing slash, so that only a host and an optional port are left to check; ToText and Url
 * rebuild text from the fields.
 */
#include "protocol/address.h"

#include <algorithm>
#include <cctype>

#include "protocol/encoding.h"

namespace vantorra::protocol {
namespace {

// The time service takes the port after the address's own.
constexpr int kHighestPort = 65534;

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool IsHostName(std::string_view text) {
    const auto allowed = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; };
    return !text.empty() && std::all_of(text.begin(), text.end(), allowed);
}

}  // namespace

std::optional<Address> Address::Parse(std::string_view text) {
    Address address;
    address.secure = TakePrefix(text, "https://");
    if (!address.secure) TakePrefix(text, "http://");
    if (text.ends_with('/')) text.remove_suffix(1);

    // Without a colon, substr(0, npos) takes the whole text and the port stays kDefaultPort. With
    // two, as in "a:1:2", the port text is "1:2", which ParseInteger refuses.
    const std::size_t colon = text.find(':');
    address.host = text.substr(0, colon);
    if (!IsHostName(address.host)) return std::nullopt;
    if (colon == std::string_view::npos) return address;

    const std::optional<int> port = ParseInteger(text.substr(colon + 1));
    // ParseInteger lets a minus sign through, so the lower bound matters too.
    if (!port || *port < 0 || *port > kHighestPort) return std::nullopt;
    address.port = *port;
    return address;
}

std::string Address::ToText() const {
    return host + ":" + std::to_string(port);
}

std::string Address::Url(std::string_view path) const {
    return (secure ? "https://" : "http://") + ToText() + std::string(path);
}

}  // namespace vantorra::protocol
