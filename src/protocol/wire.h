#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/value.h"

// Values as MessagePack. Every kind comes back as it was sent.
namespace vantorra::protocol {

constexpr std::size_t kMaxNesting = 12;
constexpr std::size_t kMaxListLength = 1024;
constexpr std::size_t kMaxTableKeys = 128;
constexpr std::size_t kMaxTextBytes = 4096;

std::string Pack(const Value& value);
// Empty for anything but exactly one value within the limits above.
std::optional<Value> Unpack(std::string_view bytes);
// Whether Unpack would accept the bytes, found without building the value.
bool IsWellFormed(std::string_view bytes);

}  // namespace vantorra::protocol
