#pragma once

#include <functional>
#include <optional>
#include <string>

// Texts under keys, as an iOS device keeps them.
namespace vantorra::device {

// Under the player's account on the back end.
namespace cloud_values {
// `done` gets the error's message, or the empty text.
void SignIn(std::function<void(const std::string& error)> done);
// `done` gets nothing when the request failed, and the empty text for a key without a value.
void Request(const std::string& key, std::function<void(const std::optional<std::string>&)> done);
void Set(const std::string& key, const std::string& value);
}  // namespace cloud_values

// In a user-only file. Both raise Error when it cannot be used.
namespace keychain {
std::string Get(const std::string& key);
void Set(const std::string& key, const std::string& value);
}  // namespace keychain

}  // namespace vantorra::device
