#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "protocol/value.h"

// The vocabulary of rooms that client and server share. docs/protocol.md tells the whole conversation.
namespace vantorra::protocol {

// The server hands out actor ids up to this one. Higher ids are free for players that clients make up themselves.
constexpr int kLastActorId = 1500;
// A view id is its creator's actor id times this, plus a serial number. Ids below it belong to scene-placed views.
constexpr int kViewIdsPerActor = 10000;
constexpr int kMaxRoomPlayers = 64;
// The longest name of a room, a player, a template or a call, and the longest password, in bytes.
constexpr std::size_t kMaxNameBytes = 128;

// Why the server did not create or join a room.
// TooManyTries: the peer or its address has created or joined too often, or a password was not checked because the
// room or the address has had too many wrong ones; it may try again in a minute.
enum class Refusal { NotSent, NameTaken, NoSuchRoom, Closed, Full, WrongPassword, NoMatch, Invalid, TooManyTries };

const char* Describe(Refusal refusal);

// What becomes of a networked object when its creator leaves.
enum class Tenure {
    Creator,  // it goes with its creator
    Room,     // it belongs to whoever is master
};

struct RoomSettings {
    std::string name;
    bool visible = true;
    bool open = true;
    int maxPlayers = kMaxRoomPlayers;
    ValueTable properties;
    // The properties that the lobby shows.
    std::vector<std::string> listedKeys;
    // Kept by the server as a hash and checked on every join. Empty for none.
    std::string password;

    auto Fields() { return std::tie(name, visible, open, maxPlayers, properties, listedKeys, password); }
};

// A room as the lobby shows it.
struct RoomListing {
    std::string name;
    bool open = true;
    int playerCount = 0;
    int maxPlayers = 0;
    ValueTable properties;
    // The room has gone or is hidden now.
    bool removed = false;

    auto Fields() { return std::tie(name, open, playerCount, maxPlayers, properties, removed); }
    bool operator==(const RoomListing&) const = default;
};

struct OnlineCounts {
    int players = 0;
    int playersInRooms = 0;
    int rooms = 0;

    auto Fields() { return std::tie(players, playersInRooms, rooms); }
    bool operator==(const OnlineCounts&) const = default;
};

// Writes `changes` over `table`. A null value removes its key.
void ApplyChanges(ValueTable& table, const ValueTable& changes);

}  // namespace vantorra::protocol
