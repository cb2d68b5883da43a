#pragma once

#include <string_view>

#include "platform/base/enum_names.h"

namespace vantorra {

// The keys of the shared tables of players (P) and rooms (R). The member's name is the key; all values but `level`
// are integers. docs/protocol.md says who writes each.
enum class CustomProperties {
    POINTS_SCORE,              // P: reward points earned by kills
    FRAG_SCORE,                // P
    DEATH_SCORE,               // P
    PLAYER_RANK,               // P
    DOUBLE_DAMAGE,             // P: 1 while the power-up lasts
    DEFENCE,                   // P: 1 while the power-up lasts
    TEAM,                      // P: 0 is Alpha, 1 is Bravo
    TEAM_ALPHA,                // R: team score
    TEAM_BRAVO,                // R: team score
    TIER,                      // R
    level,                     // R: the battle scene, the same entry as room_keys::kLevel
    METALEVEL,                 // P and R
    ALL_HELICOPTERS_DEAD,      // P: 1 once no aircraft is left
    TOTAL_HELICOPTERS,         // P
    RESPAWNED_HELICOPTERS,     // P
    INITIAL_TIMELIMIT_TIME,    // R: seconds
    REMAINING_TIMELIMIT_TIME,  // R: seconds
    INITIAL_WARMUP_TIME,       // R: seconds
    REMAINING_WARMUP_TIME,     // R: seconds
    ROOM_LIFETIME,             // R: seconds under a master
    TOTAL_SHIPS_POWER,         // P: what bots are matched against
    ROOM_ELO,                  // R
    BOT_CURRENT_ACTOR_ID,      // R: the last actor id given to a bot
};
DESCRIBE_ENUM(CustomProperties, POINTS_SCORE, FRAG_SCORE, DEATH_SCORE, PLAYER_RANK, DOUBLE_DAMAGE, DEFENCE, TEAM,
              TEAM_ALPHA, TEAM_BRAVO, TIER, level, METALEVEL, ALL_HELICOPTERS_DEAD, TOTAL_HELICOPTERS,
              RESPAWNED_HELICOPTERS, INITIAL_TIMELIMIT_TIME, REMAINING_TIMELIMIT_TIME, INITIAL_WARMUP_TIME,
              REMAINING_WARMUP_TIME, ROOM_LIFETIME, TOTAL_SHIPS_POWER, ROOM_ELO, BOT_CURRENT_ACTOR_ID);

namespace room_keys {
inline constexpr const char* kServerIdx = "serverIdx";    // text: the server group
inline constexpr const char* kLevel = "level";            // text: the battle scene
inline constexpr const char* kNovice = "diff";            // int: 1 when a novice made the room
inline constexpr const char* kRoundType = "prop";         // int: a RoundType
inline constexpr const char* kPassword = "password";      // text: empty or kPasswordMarker, never the password
inline constexpr const char* kTournament = "tournament";  // bool
inline constexpr const char* kAircraft = "aircraft";      // text: the item that a tournament prescribes
inline constexpr const char* kGuns = "guns";              // text: likewise
inline constexpr const char* kMissiles = "missiles";      // text: likewise
inline constexpr const char* kTeamA = "teamA";            // int: a tournament score entered by an observer
inline constexpr const char* kTeamB = "teamB";            // int: likewise
inline constexpr const char* kBlock = "block";            // bool: all weapons are blocked

inline constexpr const char* kPasswordMarker = "*";
}  // namespace room_keys

namespace player_keys {
inline constexpr const char* kPing = "png";           // int: milliseconds
inline constexpr const char* kModerator = "mod";      // bool
inline constexpr const char* kVip = "vip";            // bool
inline constexpr const char* kObserver = "observer";  // bool
}  // namespace player_keys

// Only clients that connect with the same text meet.
inline constexpr std::string_view kGameVersion = "vta.7";

}  // namespace vantorra
