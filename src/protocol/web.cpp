/*
 * Makes and checks player GUIDs that carry a derived tag, and turns table rows into veiled text
 * and back. A tag is checked by computing it anew, so making and checking share one helper. Rows
 * pass through pairs, XOR and Base64, and decoding undoes these in reverse with the same key.
 */
#include "protocol/web.h"

#include <fmt/core.h>

#include "protocol/encoding.h"

namespace vantorra::protocol {
namespace {

constexpr std::size_t kGuidBytes = 16;
constexpr std::size_t kGuidLength = 36;
constexpr std::size_t kTaggedDigits = 4;

// Four digits of the hash make four bytes, which Base64 pads to eight characters.
std::string WithTag(std::string_view guid, std::uint8_t tagKey) {
    return fmt::format("{}:{}", guid, ToBase64(XorBytes(Md5Hex(guid).substr(0, kTaggedDigits), tagKey)));
}

}  // namespace

std::string NewPlayerGuid(std::uint8_t tagKey) {
    std::string bytes = RandomBytes(kGuidBytes);
    // The version and variant bits of a random GUID.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string guid = ToHex(bytes);
    // Each position counts the hyphens already put in, so the order must stay ascending; 32 digits
    // become 36 characters.
    for (const std::size_t hyphen : {8, 13, 18, 23}) {
        guid.insert(hyphen, 1, '-');
    }
    return WithTag(guid, tagKey);
}

bool IsPlayerGuid(std::string_view text, std::uint8_t tagKey) {
    return text.size() > kGuidLength && text == WithTag(text.substr(0, kGuidLength), tagKey);
}

std::string EncodeRow(const ValueTable& row, std::uint8_t argumentKey) {
    std::string pairs;
    for (const auto& [key, value] : row) {
        if (!pairs.empty()) pairs += '&';
        // Only the value is escaped, so a key must hold neither '=' nor '&'.
        pairs += key + "=" + PercentEncode(value.ToText());
    }
    return ToBase64(XorBytes(pairs, argumentKey));
}

std::optional<ValueTable> DecodeRow(std::string_view text, std::uint8_t argumentKey) {
    const std::optional<std::string> veiled = FromBase64(text);
    if (!veiled) return std::nullopt;
    const std::string pairs = XorBytes(*veiled, argumentKey);

    ValueTable row;
    for (const std::string_view pair : SplitAt(pairs, '&')) {
        // The first '=' ends the key. One malformed pair rejects the whole row.
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::optional<std::string> value = PercentDecode(pair.substr(equals + 1));
        if (!value) return std::nullopt;
        row[pair.substr(0, equals)] = *value;
    }
    return row;
}

}  // namespace vantorra::protocol
