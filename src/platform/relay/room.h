#pragma once

#include <string>
#include <string_view>

#include "platform/relay/shared.h"
#include "platform/relay/shared_table.h"
#include "protocol/rooms.h"

namespace vantorra::relay {

using protocol::OnlineCounts;
using protocol::Refusal;
using protocol::RoomListing;
using protocol::RoomSettings;
using protocol::Tenure;

class Client;

// The room that this client is in. Its players are the client's Players().
class Room {
public:
    static constexpr const char* kNoun = "room";

    Room(Client& client, const RoomSettings& settings);

    const std::string& Name() const { return _name; }
    // Injected players count.
    int PlayerCount() const;
    int MaxPlayers() const { return _maxPlayers; }
    // The password that this client gave to get in. It is kept in memory only, for a rejoin.
    const std::string& Password() const { return _password; }

    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible);
    bool IsOpen() const { return _open; }
    void SetOpen(bool open);

    const ValueTable& Properties() const { return _table.Values(); }
    // Null when the key is absent.
    const Value& Property(std::string_view key) const { return Properties().Get(key); }
    // Merges by key, shows here at once and reaches everyone in the room. A null value removes its key.
    void SetProperties(const ValueTable& changes);
    void SetProperty(std::string_view key, Value value);

private:
    friend class Client;

    Client& _client;
    std::string _name;
    std::string _password;
    int _maxPlayers;
    bool _visible;
    bool _open;
    SharedTable _table;
};

}  // namespace vantorra::relay
