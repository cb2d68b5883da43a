/*
 * Keeps the room's flags and table as this client sees them and passes changes on: flags as a
 * message to the room, properties through Session::Write.
 */
#include "platform/relay/room.h"

#include "platform/relay/session.h"

namespace vantorra::relay {

using protocol::WriteFlag;

Room::Room(Client& client, const RoomSettings& settings)
    : _client(client),
      _name(settings.name),
      _maxPlayers(settings.maxPlayers),
      _visible(settings.visible),
      _open(settings.open) {
    // The starting properties come with the settings, so they are stored here without being sent.
    _table.WriteLocally(settings.properties);
}

int Room::PlayerCount() const {
    return static_cast<int>(_client._session->players.size());
}

void Room::SetVisible(bool visible) {
    // An unchanged value sends nothing. A changed one shows here at once, before the message goes
    // out.
    if (_visible == visible) return;
    _visible = visible;
    _client.SendToRoom({WriteFlag{.flag = WriteFlag::Flag::Visible, .value = visible}});
}

void Room::SetOpen(bool open) {
    if (_open == open) return;
    _open = open;
    _client.SendToRoom({WriteFlag{.flag = WriteFlag::Flag::Open, .value = open}});
}

void Room::SetProperties(const ValueTable& changes) {
    // The argument may be this room's own table, which the write changes.
    _client._session->Write(*this, ValueTable(changes));
}

void Room::SetProperty(std::string_view key, Value value) {
    _client._session->Write(*this, {{std::string(key), std::move(value)}});
}

}  // namespace vantorra::relay
