#pragma once

#include <string>
#include <string_view>

#include "platform/relay/shared.h"
#include "platform/relay/shared_table.h"

namespace vantorra::relay {

class Client;

// One player of the room as this client knows it: the local player, another human, or an injected one (a bot).
class NetPlayer {
public:
    static constexpr const char* kNoun = "network player";

    NetPlayer(Client& client, int id, std::string name) : _client(client), _id(id), _name(std::move(name)) {}

    // The actor id. The local player's is 0 outside a room.
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    bool IsLocal() const;
    bool IsMaster() const;
    bool IsInjected() const;

    const ValueTable& Properties() const { return _table.Values(); }
    // Null when the key is absent.
    const Value& Property(std::string_view key) const { return Properties().Get(key); }
    // Merges by key, shows here at once and reaches everyone in the room. A null value removes its key.
    // An injected player's table is the master's to write: on other clients these calls do nothing.
    void SetProperties(const ValueTable& changes);
    void SetProperty(std::string_view key, Value value);
    void ClearProperties();
    // Gives an injected player its starting values, on this client only. Keys that the master has written stay.
    void SeedProperties(const ValueTable& values);

private:
    friend class Client;

    Client& _client;
    int _id;
    std::string _name;
    SharedTable _table;
};

}  // namespace vantorra::relay
