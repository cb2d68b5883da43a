/*
 * Keeps the room, its players and their shared properties in step with the server, or alone when
 * offline. A request moves the stage to Joining, and the answer either fills the room and player
 * list or is reported as a refusal. Property writes show locally at once and are then sent; the
 * server's echo of them only confirms, while others' writes pass through the table's filter before
 * listeners hear of them. Leaving, by whichever way, ends in ForgetRoom, which keeps the local
 * player but drops everything tied to the room.
 */
#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/relay/object_sink.h"
#include "platform/relay/session.h"

namespace vantorra::relay {

using namespace protocol;

void Client::Session::CreateRoom(const RoomSettings& settings) {
    if (stage == Stage::Offline) {
        // EnterRoom replaces the room but leaves the player list, guest tables and unconfirmed
        // keys alone, so those of an earlier offline room are cleared here.
        ForgetRoom();
        EnterRoom(settings, 1, 1);
        Later([this] {
            Tell([](Listener& listener) { listener.OnRoomCreated(); });
            Tell([](Listener& listener) { listener.OnRoomEntered(); });
        });
    } else if (BeginRequest(Request::Create, settings.password)) {
        // The qualified name is needed: inside the class, plain CreateRoom means the member
        // function.
        Send({protocol::CreateRoom{settings, LocalRecord()}});
    }
}

void Client::Session::JoinRoom(std::string_view name, std::string_view password) {
    if (!BeginRequest(Request::Join, password)) return;
    Send({protocol::JoinRoom{std::string(name), std::string(password), LocalRecord()}});
}

void Client::Session::JoinRandomRoom() {
    if (BeginRequest(Request::JoinRandom, "")) Send({protocol::JoinRandomRoom{LocalRecord()}});
}

void Client::Session::LeaveRoom() {
    if (stage == Stage::Offline && room) {
        // The room is remembered so that the step does nothing if it has been left or replaced by
        // then. Two calls in a row therefore report one exit.
        Later([this, leaving = room] {
            if (room != leaving) return;
            ForgetRoom();
            Tell([](Listener& listener) { listener.OnRoomExited(); });
        });
    } else if (stage == Stage::InRoom) {
        Send({protocol::LeaveRoom{}});
        // Leaving keeps a second call from sending again. The room itself stays until RoomExited
        // arrives.
        stage = Stage::Leaving;
    }
}

bool Client::Session::BeginRequest(Request request, std::string_view password) {
    // An offline session fails here too, since its stage is Offline though its link is Connected.
    // So does a second request while the first is unanswered.
    if (link != Link::Connected || (stage != Stage::InLobby && stage != Stage::ToLobby)) {
        Later([this, request] { ReportRefusal(request, Refusal::NotSent); });
        return false;
    }
    stage = Stage::Joining;
    _request = request;
    // Held until RoomEntered, which moves it into the new room.
    _requestPassword = password;
    return true;
}

void Client::Session::ReportRefusal(Request request, Refusal reason) const {
    Tell([=](Listener& listener) {
        switch (request) {
            case Request::Create: listener.OnCreateRefused(reason); break;
            case Request::Join: listener.OnJoinRefused(reason); break;
            case Request::JoinRandom: listener.OnRandomJoinRefused(reason); break;
        }
    });
}

PlayerRecord Client::Session::LocalRecord() const {
    // The id is 0 because the server assigns the actor id and returns it in RoomEntered.
    return {0, local->Name(), local->Properties()};
}

void Client::Session::EnterRoom(const RoomSettings& settings, int actorId, int firstMasterId) {
    room = RoomRef(std::make_shared<Room>(_client, settings));
    local->_id = actorId;
    masterId = firstMasterId;
    roomList.clear();
}

void Client::Session::ForgetRoom() {
    room = nullptr;
    local->_id = 0;
    // No confirmation for the old room will be handled any more. Keys still counted would make the
    // table ignore others' writes to them in the next room.
    local->_table.ForgetUnconfirmed();
    players = {local};
    masterId = 0;
    _guestTables.clear();
}

PlayerRef Client::Session::MakePlayer(int actorId, std::string_view name, const ValueTable& properties) const {
    PlayerRef player(std::make_shared<NetPlayer>(_client, actorId, std::string(name)));
    player->_table.WriteLocally(properties);
    return player;
}

PlayerRef Client::Session::Find(int actorId) const {
    const auto found =
        std::find_if(players.begin(), players.end(), [=](const PlayerRef& player) { return player->Id() == actorId; });
    // Outside a room even the local player is not found, although it stays in the list.
    return found == players.end() || !room ? nullptr : *found;
}

void Client::Session::List(int actorId, std::string_view name, const ValueTable& properties) {
    if (!room) return;
    PlayerRef player = Find(actorId);
    if (!player) {
        player = players.emplace_back(MakePlayer(actorId, name, properties));
        // Writes that came before the player was listed go on top of its given properties: a
        // record with score 1 and a waiting table with score 2 give score 2. Extracting also
        // removes the waiting table.
        if (const auto written = _guestTables.extract(actorId)) player->_table.WriteLocally(written.mapped());
        Tell([&](Listener& listener) { listener.OnPlayerListed(player); });
    }
    // Reached for a player already listed as well, so a repeated arrival is told again without
    // adding a second entry.
    Tell([&](Listener& listener) { listener.OnPlayerArrived(player); });
}

void Client::Session::Unlist(int actorId, int nextMasterId) {
    const PlayerRef player = Find(actorId);
    if (!player || player == local) return log::Error(fmt::format("No other player has the actor id {}", actorId));

    // Told while the player can still be found by id. The reference held here keeps it readable
    // for the later callbacks, after it has left the list.
    Tell([&](Listener& listener) { listener.OnPlayerUnlisting(player); });
    std::erase(players, player);
    // If actor 2 was master and 3 follows, this is true and listeners hear of master 3 before they
    // hear that 2 departed. With the master unchanged, only the departure is told.
    const bool masterChanged = std::exchange(masterId, nextMasterId) != nextMasterId;
    if (player->IsInjected() && _client.IsMaster() && stage == Stage::InRoom) {
        // The server keeps its table for late joiners until every key is gone.
        WritePlayer erasure{.actorId = actorId};
        for (const auto& entry : player->Properties()) {
            erasure.changes[entry.first] = Value();
        }
        Send({std::move(erasure)});
    }
    if (_objects) _objects->RemoveObjectsOf(actorId);

    const PlayerRef master = Find(masterId);
    if (masterChanged && master) Tell([&](Listener& listener) { listener.OnMasterChanged(master); });
    Tell([&](Listener& listener) { listener.OnPlayerDeparted(player); });
}

void Client::Session::Write(Room& target, const ValueTable& changes) {
    target._table.WriteLocally(changes);
    // A reference to a room left earlier may still be written to. Its own copy changes, but
    // nothing is sent or told.
    if (!room || &*room != &target) return;
    // Offline there is no server to confirm anything, so counting the keys as awaited would block
    // them for good.
    if (stage == Stage::InRoom) {
        target._table.Await(changes);
        Send({WriteRoom{.changes = changes}});
    }
    Tell([&](Listener& listener) { listener.OnRoomPropertiesChanged(changes); });
}

void Client::Session::Write(NetPlayer& target, const ValueTable& changes) {
    if (target.IsInjected() && !_client.IsMaster()) return;
    target._table.WriteLocally(changes);
    // The local player is taken directly because Find gives none outside a room, where its
    // properties may be written too.
    const PlayerRef player = target.IsLocal() ? local : Find(target.Id());
    if (!player || &*player != &target) return;
    if (ReachesRoom()) {
        target._table.Await(changes);
        Send({WritePlayer{.actorId = target.Id(), .changes = changes}});
    }
    Tell([&](Listener& listener) { listener.OnPlayerPropertiesChanged(player, changes); });
}

void Client::Session::Handle(const RoomEntered& entered) {
    if (stage != Stage::Joining) return;
    stage = Stage::InRoom;
    EnterRoom(entered.room, entered.actorId, entered.masterId);
    room->_password = std::exchange(_requestPassword, {});
    // The list is rebuilt from the server's records, with the same local player object put last.
    // Those already present are not told one by one; OnRoomEntered covers them.
    players.clear();
    for (const PlayerRecord& other : entered.others) {
        players.push_back(MakePlayer(other.actorId, other.name, other.properties));
    }
    players.push_back(local);
    for (const PlayerRecord& guest : entered.guests) {
        _guestTables[guest.actorId] = guest.properties;
    }

    if (_request == Request::Create) Tell([](Listener& listener) { listener.OnRoomCreated(); });
    Tell([](Listener& listener) { listener.OnRoomEntered(); });
}

void Client::Session::Handle(const Refused& refused) {
    if (stage != Stage::Joining) return;
    stage = Stage::InLobby;
    local->_table.ForgetUnconfirmed();
    ReportRefusal(_request, refused.reason);
}

void Client::Session::Handle(const RoomExited&) {
    // The stage is not tested, so an exit that this client did not ask for is handled the same
    // way.
    if (!room) return;
    stage = Stage::ToLobby;
    ForgetRoom();
    Tell([](Listener& listener) { listener.OnRoomExited(); });
}

void Client::Session::Handle(const PlayerArrived& arrived) {
    List(arrived.player.actorId, arrived.player.name, arrived.player.properties);
}

void Client::Session::Handle(const PlayerDeparted& departed) {
    Unlist(departed.actorId, departed.masterId);
}

void Client::Session::Handle(const WriteRoom& write) {
    if (!room) return;
    // The values were applied and told when they were written, so the echo only lowers the counts.
    if (write.sender == local->Id()) return room->_table.Confirm(write.changes);
    const ValueTable changes = room->_table.Receive(write.changes);
    if (!changes.Empty()) Tell([&](Listener& listener) { listener.OnRoomPropertiesChanged(changes); });
}

void Client::Session::Handle(const WritePlayer& write) {
    const PlayerRef player = Find(write.actorId);
    const bool isOwn = write.sender == local->Id();
    if (!player) {
        // An own echo for an unlisted player, such as the erasure sent by Unlist, must not start a
        // new table. Ids up to kLastActorId are not kept either.
        if (isOwn || write.actorId <= kLastActorId) return;
        ValueTable& table = _guestTables[write.actorId];
        ApplyChanges(table, write.changes);
        if (table.Empty()) _guestTables.erase(write.actorId);
    } else if (isOwn) {
        player->_table.Confirm(write.changes);
    } else if (const ValueTable changes = player->_table.Receive(write.changes); !changes.Empty()) {
        Tell([&](Listener& listener) { listener.OnPlayerPropertiesChanged(player, changes); });
    }
}

void Client::Session::Handle(const WriteFlag& write) {
    if (room) (write.flag == WriteFlag::Flag::Visible ? room->_visible : room->_open) = write.value;
}

void Client::Session::Handle(const Rename& rename) {
    if (const PlayerRef player = Find(rename.sender)) player->_name = rename.name;
}

}  // namespace vantorra::relay
