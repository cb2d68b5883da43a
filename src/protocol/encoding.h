#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text encodings and digests that client and server must agree on. Bytes travel in std::string.
namespace vantorra::protocol {

std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);
// Leaves letters, digits and "-._~" as they are.
std::string PercentEncode(std::string_view text);
// A "+" stays a plus sign.
std::optional<std::string> PercentDecode(std::string_view text);
std::string XorBytes(std::string_view bytes, std::uint8_t key);

std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
// Fit for secrets.
std::string RandomBytes(std::size_t count);
// Takes the same time wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

// Nothing but an optional minus sign and digits.
std::optional<int> ParseInteger(std::string_view text);
// Keeps empty pieces; the empty text has none.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

}  // namespace vantorra::protocol
