/*
 * Admits members to a room, applies what they send to its stored tables and objects, and forwards
 * it to the others. Admission takes two steps: WhyNotAdmit gives the verdict, and Admit then
 * relies on it. _members, _arrivals and _roster describe the same people, by id, by age and for
 * sending, so Admit and Dismiss change all three together. The Handle overloads raise Misbehaviour
 * when a sender breaks a limit, and send through SendTo and SendToAllBut, which encode the
 * message; Relay takes bytes that are encoded already.
 */
#include "server/rooms/room.h"

#include <algorithm>

#include "protocol/encoding.h"
#include "protocol/wire.h"
#include "server/rooms/limits.h"

namespace vantorra::server::rooms {
namespace {

using namespace protocol;

constexpr std::size_t kSaltBytes = 16;
// A snapshot wraps a table in a few more lists than the write did, and must still be readable.
constexpr std::size_t kMaxPropertyNesting = 4;

// Counts the levels of lists and tables, the outermost included: a number gives 0, an empty list
// 1, and a table that holds a list of numbers 2.
std::size_t NestingOf(const Value& value) {
    std::size_t deepest = 0;
    if (value.Is(Value::Kind::List)) {
        for (const Value& element : value.AsList()) {
            deepest = std::max(deepest, NestingOf(element));
        }
    } else if (value.Is(Value::Kind::Table)) {
        for (const auto& entry : value.AsTable()) {
            deepest = std::max(deepest, NestingOf(entry.second));
        }
    } else {
        return 0;
    }
    return deepest + 1;
}

// The table itself is one level, so with a limit of 4 it may hold containers three deep. Packing,
// the costliest test, comes last and is skipped when an earlier one fails.
bool Fits(const ValueTable& table) {
    const Value whole = table;
    return static_cast<std::size_t>(table.Count()) <= kMaxTableKeys && NestingOf(whole) <= kMaxPropertyNesting &&
           Pack(whole).size() <= kMaxTableBytes;
}

void RequireName(const std::string& name) {
    if (name.size() > kMaxNameBytes) throw Misbehaviour("an overlong name");
}

// A write that would overfill the table is left out, but not held against its sender: another may have filled it.
bool TryWrite(ValueTable& table, const ValueTable& changes) {
    if (!Fits(changes)) throw Misbehaviour("an oversized property write");
    // The changes go into a copy first, so a write that is refused leaves the table as it was.
    ValueTable written = table;
    ApplyChanges(written, changes);
    if (!Fits(written)) return false;
    table = std::move(written);
    return true;
}

}  // namespace

Room::Room(Switchboard& transport, RoomSettings settings) : _transport(transport), _settings(std::move(settings)) {
    if (_settings.password.empty()) return;
    // The salt must be set before HashOf, which reads it. The plain password is then cleared,
    // because Snapshot copies _settings to every joiner.
    _salt = RandomBytes(kSaltBytes);
    _passwordHash = HashOf(_settings.password);
    _settings.password.clear();
}

bool Room::Accepts(const RoomSettings& settings) {
    const auto isShort = [](const std::string& text) { return text.size() <= kMaxNameBytes; };
    return !settings.name.empty() && isShort(settings.name) && isShort(settings.password) && settings.maxPlayers >= 1 &&
           settings.maxPlayers <= kMaxRoomPlayers && settings.listedKeys.size() <= kMaxListedKeys &&
           std::all_of(settings.listedKeys.begin(), settings.listedKeys.end(), isShort) && Fits(settings.properties);
}

bool Room::Accepts(const PlayerRecord& player) {
    return player.name.size() <= kMaxNameBytes && Fits(player.properties);
}

RoomListing Room::Listing() const {
    RoomListing listing{Name(), _settings.open, MemberCount(), _settings.maxPlayers};
    for (const std::string& key : _settings.listedKeys) {
        const Value* value = _settings.properties.Find(key);
        // A value too large for the list is left out by itself; the room and its other keys are
        // still listed.
        if (value && Pack(*value).size() <= kMaxListedValueBytes) listing.properties[key] = *value;
    }
    return listing;
}

std::optional<Refusal> Room::WhyNotAdmit(const std::string& password, double now) const {
    // The password comes first, so one who has it wrong is told only that, not whether the room is
    // closed or full.
    if (HasPassword() && !SecretsEqual(HashOf(password), _passwordHash)) return Refusal::WrongPassword;
    if (!_settings.open || !FreeActorId(now)) return Refusal::Closed;
    if (MemberCount() >= _settings.maxPlayers) return Refusal::Full;
    return std::nullopt;
}

// An id is free when it has never been given, or when its actor has rested long enough and left no room object, which
// keeps its actor's view ids.
std::optional<int> Room::FreeActorId(double now) const {
    if (_lastActorId < kLastActorId) return _lastActorId + 1;
    for (const auto& [actorId, leftAt] : _departures) {
        // Departures are in order of time, so once one is too recent, all after it are too.
        if (now - leftAt < kIdRestSeconds) break;
        // Whole division gives the owner: actor 3 has the view ids from 3 * kViewIdsPerActor to
        // just below 4 * kViewIdsPerActor.
        const auto ownsIt = [id = actorId](const Spawn& object) { return object.viewId / kViewIdsPerActor == id; };
        if (std::none_of(_objects.begin(), _objects.end(), ownsIt)) return actorId;
    }
    return std::nullopt;
}

void Room::NoteLeaving(const std::string& address, double now) {
    if (!HasPassword()) return;
    // Clearing out old entries here keeps the map from growing for as long as the room lives.
    // LeftLately still compares times, since entries may outstay their term between departures.
    std::erase_if(_leavers, [now](const auto& leaver) { return now - leaver.second > kLeaverSeconds; });
    _leavers[address] = now;
}

bool Room::LeftLately(const std::string& address, double now) const {
    const auto found = _leavers.find(address);
    return found != _leavers.end() && now - found->second <= kLeaverSeconds;
}

int Room::Admit(PeerId peer, PlayerRecord player, double now) {
    // Throws when no id is free, so WhyNotAdmit must have returned nothing for the same `now`.
    const int actorId = FreeActorId(now).value();
    if (actorId > _lastActorId) {
        _lastActorId = actorId;
    } else {
        // An id in use again must not stay among the departures, or FreeActorId could give it to a
        // second member.
        std::erase_if(_departures, [=](const auto& departure) { return departure.first == actorId; });
    }
    player.actorId = actorId;
    // Sent before the newcomer joins the roster, so only the earlier members get it. kNobody is 0
    // and actor ids begin at 1, so it leaves nobody out.
    SendToAllBut(kNobody, {PlayerArrived{player}});
    _members.emplace(actorId, Member{peer, std::move(player)});
    _arrivals.push_back(actorId);
    _roster.emplace_back(actorId, peer);

    // The newcomer must be in _members and _arrivals by now: SendTo looks it up, and in an empty
    // room it is itself the master that the snapshot names.
    SendTo(actorId, {Snapshot(actorId)});
    for (const Spawn& object : _objects) {
        SendTo(actorId, {object});
    }
    for (const int viewId : _destroyedSceneViews) {
        SendTo(actorId, {Despawn{MasterId(), viewId}});
    }
    return actorId;
}

void Room::Dismiss(int actorId, double now) {
    _members.erase(actorId);
    std::erase(_arrivals, actorId);
    _departures.emplace_back(actorId, now);
    std::erase_if(_roster, [=](const auto& member) { return member.first == actorId; });
    std::erase_if(_objects,
                  [=](const Spawn& object) { return object.tenure == Tenure::Creator && object.sender == actorId; });
    // The leaver is out of _arrivals already, so MasterId names the successor: when 1 leaves 1, 2
    // and 3, the rest hear that 2 is master. An empty room has no front to read.
    if (!IsEmpty()) SendToAllBut(kNobody, {PlayerDeparted{actorId, MasterId()}});
}

void Room::Handle(WriteRoom write) {
    const int sender = write.sender;
    // The others hear only of a write that was applied; the sender gets its own back either way.
    if (TryWrite(_settings.properties, write.changes)) SendToAllBut(sender, {write});
    SendTo(sender, {std::move(write)});
}

void Room::Handle(WritePlayer write) {
    const int sender = write.sender;
    // Resolved before anything is sent, because kSelf would mean somebody else to each receiver.
    if (write.actorId == WritePlayer::kSelf) write.actorId = sender;
    const auto member = _members.find(write.actorId);
    const bool written =
        member != _members.end() ? TryWrite(member->second.player.properties, write.changes) : WriteGuest(write);
    if (written) SendToAllBut(sender, {write});
    SendTo(sender, {std::move(write)});
}

bool Room::WriteGuest(const WritePlayer& write) {
    // Guest ids lie above every id that FreeActorId can give, so they never clash with a member's.
    // Only the master may write them.
    if (write.actorId <= kLastActorId || write.sender != MasterId()) return false;
    if (!_guestTables.contains(write.actorId) && _guestTables.size() >= kMaxGuestTables) return false;
    ValueTable& table = _guestTables[write.actorId];
    const bool written = TryWrite(table, write.changes);
    // An emptied table gives its place under kMaxGuestTables back.
    if (table.Empty()) _guestTables.erase(write.actorId);
    return written;
}

void Room::Handle(WriteFlag write) {
    (write.flag == WriteFlag::Flag::Visible ? _settings.visible : _settings.open) = write.value;
    SendToAllBut(kNobody, {write});
}

void Room::Handle(Rename rename) {
    RequireName(rename.name);
    const int sender = rename.sender;
    _members.at(sender).player.name = rename.name;
    SendToAllBut(sender, {std::move(rename)});
}

void Room::Handle(Call call) {
    RequireName(call.name);
    const int sender = call.sender;
    // The master is looked up on arrival of the call, and may be the caller itself. A call to one
    // who has left is dropped without a word.
    const int target = call.target == Call::kMaster ? MasterId() : call.target;
    if (target == Call::kOthers) {
        SendToAllBut(sender, {std::move(call)});
    } else if (_members.contains(target)) {
        SendTo(target, {std::move(call)});
    }
}

void Room::Handle(Spawn spawn) {
    RequireName(spawn.templateName);
    const int sender = spawn.sender;
    const auto sameView = [&](const Spawn& object) { return object.viewId == spawn.viewId; };
    const auto sameOwner = [&](const Spawn& object) {
        // Room objects share one allowance, whoever made them; other objects are counted for each
        // sender.
        return object.tenure == spawn.tenure && (object.tenure == Tenure::Room || object.sender == sender);
    };
    // Senders are at least 1, so this also refuses the ids below kViewIdsPerActor, which Despawn
    // treats as the scene's own views.
    if (spawn.viewId / kViewIdsPerActor != sender || std::any_of(_objects.begin(), _objects.end(), sameView)) {
        throw Misbehaviour("a view id that is not its own to take");
    }
    if (spawn.tenure == Tenure::Room && sender != MasterId()) throw Misbehaviour("a room object from a non-master");
    if (Pack(spawn.data).size() > kMaxSpawnDataBytes) throw Misbehaviour("oversized instantiation data");
    const auto held = static_cast<std::size_t>(std::count_if(_objects.begin(), _objects.end(), sameOwner));
    if (held >= kMaxObjectsPerOwner) throw Misbehaviour("too many objects");
    _objects.push_back(spawn);
    SendToAllBut(sender, {std::move(spawn)});
}

void Room::Handle(Despawn despawn) {
    const bool fromMaster = despawn.sender == MasterId();
    if (despawn.viewId < kViewIdsPerActor) {
        if (!fromMaster || despawn.viewId <= 0) return;
        // The scene's views are not in _objects, so their removal is remembered for Admit to
        // repeat to later joiners.
        _destroyedSceneViews.insert(despawn.viewId);
    } else {
        const auto named = [&](const Spawn& object) {
            return object.viewId == despawn.viewId && (fromMaster || object.sender == despawn.sender);
        };
        if (std::erase_if(_objects, named) == 0) return;
    }
    SendToAllBut(despawn.sender, {despawn});
}

void Room::Handle(State state) {
    // Read first, because the call below moves from `state`, and the order in which its arguments
    // are evaluated is not fixed.
    const int sender = state.sender;
    SendToAllBut(sender, {std::move(state)});
}

std::string Room::HashOf(const std::string& password) const {
    return Sha256Hex(_salt + password);
}

RoomEntered Room::Snapshot(int joinerId) const {
    RoomEntered snapshot{joinerId, MasterId(), _settings};
    for (const auto& [actorId, member] : _members) {
        if (actorId != joinerId) snapshot.others.push_back(member.player);
    }
    for (const auto& [actorId, table] : _guestTables) {
        // Guests travel as player records with an empty name, since the room keeps only their
        // tables.
        snapshot.guests.push_back({actorId, "", table});
    }
    return snapshot;
}

void Room::SendTo(int actorId, Message message) {
    _transport.Send(_members.at(actorId).peer, Encode(std::move(message)), true);
}

void Room::Relay(int sender, std::string_view state) {
    ListAllBut(sender);
    if (!_recipients.empty()) _transport.Send(_recipients, state, false);
}

void Room::ListAllBut(int actorId) {
    // One list is reused for each sending to spare allocations; it holds good only until the next
    // call.
    _recipients.clear();
    for (const auto& [id, peer] : _roster) {
        if (id != actorId) _recipients.push_back(peer);
    }
}

void Room::SendToAllBut(int actorId, Message message) {
    ListAllBut(actorId);
    if (_recipients.empty()) return;
    // Must be read before the message is moved into Encode, which runs once for all recipients.
    const bool reliable = message.IsReliable();
    _transport.Send(_recipients, Encode(std::move(message)), reliable);
}

}  // namespace vantorra::server::rooms
