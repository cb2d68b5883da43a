#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/value.h"

// What the game and the web back end agree on. docs/protocol.md lists the routes.
namespace vantorra::protocol {

constexpr std::string_view kTimeScriptPath = "/kestrane/phpcontroller.php";
constexpr std::string_view kTableServicePath = "/kestrane/tables.php";
constexpr std::string_view kProbePath = "/probe";
constexpr std::string_view kProbeReply = "vantorra";
constexpr std::string_view kSubscriptionPath = "/newsletter/status";
constexpr std::string_view kSubscribedReply = "subscribed";

constexpr std::size_t kNtpPacketBytes = 48;
constexpr std::size_t kNtpTransmitOffset = 40;
// From 1900, where NTP counts from, to 1970.
constexpr std::int64_t kNtpSecondsBeforeUnix = 2'208'988'800;

// The two bytes that tag player GUIDs and veil the rows sent to the table service. They keep out casual edits, no more.
struct TableKeys {
    std::uint8_t tag = 23;
    std::uint8_t argument = 90;
};

// A random GUID, ":" and a tag of eight characters that is derived from it.
std::string NewPlayerGuid(std::uint8_t tagKey);
bool IsPlayerGuid(std::string_view text, std::uint8_t tagKey);

// A row as the "_arguments" of a SET request, before it is escaped for the address. All values come back as texts.
std::string EncodeRow(const ValueTable& row, std::uint8_t argumentKey);
std::optional<ValueTable> DecodeRow(std::string_view text, std::uint8_t argumentKey);

}  // namespace vantorra::protocol
