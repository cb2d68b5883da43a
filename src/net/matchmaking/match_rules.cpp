#include "net/matchmaking/match_rules.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "core/helpers/utilities.h"
#include "platform/scene/scene.h"

namespace vantorra::match_rules {
namespace {

constexpr std::int64_t kMeetingStride = 31;
constexpr std::int64_t kMeetingModeStride = 7;

}  // namespace

bool IsBattleSceneName(std::string_view name) {
    return scenes::Exists(name) && name != Utilities::FirstLevelName && name != Utilities::MainMenuPreloaderLevelName &&
           name != Utilities::MainMenuLevelName;
}

std::string MeetingRoomName(double networkTime, double periodSeconds, int roundType, int serverIdx) {
    if (!(periodSeconds > 0)) return "";
    const double period = std::floor(networkTime / periodSeconds);
    if (!std::isfinite(period)) return "";
    const auto periodNumber = static_cast<std::int64_t>(std::fmod(period, kRoomNumbers));
    const std::int64_t number =
        periodNumber * kMeetingStride + static_cast<std::int64_t>(roundType) * kMeetingModeStride + serverIdx;
    return fmt::format("Room{}", (number % kRoomNumbers + kRoomNumbers) % kRoomNumbers);
}

}  // namespace vantorra::match_rules
