// Every reader of outside input either takes a mutated input or refuses it in its own way.
#include <gmock/gmock.h>
#include <zip.h>

#include <random>

#include "modes/game_mode.h"
#include "modes/leave_battle.h"
#include "net/custom_properties.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/temporary_folder.h"
#include "platform/device/bundle.h"
#include "platform/scene/type_info.h"
#include "protocol/encoding.h"
#include "protocol/messages.h"
#include "server/rooms/reception.h"
#include "server/server.h"
#include "server/web/services.h"
#include "server/web/web_reading.h"
#include "services/cloud/cloud_save_manager.h"
#include "services/promotion/cross_promo.h"
#include "support/battle_test.h"
#include "support/fuzzer.h"
#include "support/read_in_pieces.h"

namespace vantorra {
namespace {

using namespace protocol;
using FuzzTest = BattleTest;

// Packs the bytes as the single file of a zip archive and returns the archive's own bytes. The
// archive goes through bundle.zip in the folder, so the folder must exist, and each call
// overwrites the file of the one before.
std::string BundleOf(const std::string& folder, const std::string& path, const std::string& bytes) {
    const std::string file = folder + "/bundle.zip";
    // ZIP_TRUNCATE drops whatever an earlier call left in the file, so the archive holds this one
    // entry and nothing else.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    // The final 0 of zip_source_buffer leaves the buffer with the caller, and libzip reads it when
    // zip_close writes the archive, so the bytes must stay alive until then.
    zip_file_add(archive, path.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_close(archive);
    return files::Read(file).value();
}

// Runs a read and swallows only the refusal that the caller names. An exception of another type
// passes through and fails the test, so a reader that refuses input in an unexpected way is
// noticed.
template <class Refusal>
void Try(const std::function<void()>& read) {
    try {
        read();
    } catch (const Refusal&) {
        return;
    }
}

TEST_F(FuzzTest, RoomMessages) {
    // Mixes numbers, text, a truth value, a vector, a rotation and nested lists; 1 << 40 does not
    // fit in 32 bits and so needs the wide integer form.
    const ValueList values{1, 2.5F, "text", true, Vec3(1, 2, 3), math::kIdentity, std::int64_t{1} << 40, ValueList{{}}};
    const PlayerRecord player{1, "Ann", {{"TEAM", 1}, {"list", values}}};
    const RoomSettings room{.name = "Room", .properties = {{"prop", 2}}, .listedKeys = {"prop"}};
    const std::vector<std::string> samples{
        Encode({Hello{}}),
        Encode({CreateRoom{room, player}}),
        Encode({LobbyNews{{{.name = "Room"}}}}),
        Encode({RoomEntered{2, 1, room, {player}, {player}}}),
        Encode({Call{.name = "DamageMe", .arguments = values}}),
        Encode({Spawn{.templateName = "PlayerVehicle", .data = values}}),
        Encode({State{.views = {{10001, values}}}}),
    };
    // Bytes that Decode turns down count as refused, and nothing more is asked of them.
    Fuzz(samples, [](const std::string& bytes) {
        // The server passes on what it has understood, and the clients must understand that in turn.
        if (const std::optional<Message> message = Decode(bytes)) {
            EXPECT_TRUE(Decode(Encode(*message)));
        }
    });
}

// A room input may hold several packets, each after a byte that MessagePack never uses.
constexpr char kPacketBreak = '\xc1';

// Splits an input at each break byte. Two messages with a break between them give two packets, an
// input without a break gives itself, and an empty input or a trailing break gives an empty
// packet, which is passed on like the others.
std::vector<std::string> PacketsOf(const std::string& input) {
    std::vector<std::string> packets;
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = input.find(kPacketBreak, start);
        // For the last packet end is npos, and substr shortens the overlong count to what is left.
        packets.push_back(input.substr(start, end - start));
    }
    return packets;
}

// Joins messages into an input that PacketsOf splits again, so that one sample can hold a
// conversation in which later messages depend on earlier ones.
std::string Sequence(std::initializer_list<Message> messages) {
    std::string input;
    for (const Message& message : messages) {
        // The break goes before every message but the first, told by the input still being empty.
        input += (input.empty() ? "" : std::string(1, kPacketBreak)) + Encode(message);
    }
    return input;
}

// Takes what the room server sends, which must be a message that a client reads.
class MemorySwitchboard : public Switchboard {
public:
    void Send(std::span<const PeerId>, std::string_view bytes, bool) override {
        // Holds for every packet the server sends during a trial, including its answers to the
        // messages that set up the rooms.
        EXPECT_LE(bytes.size(), kMaxServerPacketBytes);
        EXPECT_TRUE(Decode(bytes)) << "a client cannot read " << ::testing::PrintToString(std::string(bytes));
    }
    void Drop(PeerId, Farewell) override {}
    // With no silence here and no queued bytes below, the server has neither a quiet nor a
    // congested connection to act on, so what happens to a peer follows from the input.
    double SilentSeconds(PeerId) const override { return 0; }
    // Each peer gets an address and a host of its own, so limits kept per address do not add the
    // five together.
    std::string AddressOf(PeerId peer) const override { return std::to_string(peer); }
    std::string HostOf(PeerId peer) const override { return std::to_string(peer); }
    std::size_t QueuedBytes(PeerId) const override { return 0; }
};

// The room server's side, in memory: a room's master, a guest, a peer in the lobby and one not yet greeted each send
// the input.
void ServeRooms(const std::string& input) {
    // The numbers must stay consecutive from kAnn to kEve, because the loops below greet and
    // disconnect the peers by counting from one to the other.
    enum : int { kAnn = 1, kBob, kCid, kDan, kEve };
    // Everything is built anew for each input, so no trial sees rooms left by another. The
    // switchboard, directory and address book are declared before the reception that refers to
    // them and therefore outlive it.
    MemorySwitchboard switchboard;
    server::rooms::RoomDirectory directory;
    server::rooms::AddressBook addresses({});
    server::rooms::Reception reception(switchboard, directory, addresses, {}, {}, [](std::string_view) {});
    const auto from = [&](int peer, const std::string& bytes) {
        reception.OnEvent({Transport::Event::Kind::Received, peer, bytes, Farewell::Silence});
    };
    const auto greet = [&](int peer) {
        reception.OnEvent({Transport::Event::Kind::Connected, peer, {}, Farewell::Silence});
        // Dan connects but sends no Hello, which makes him the peer not yet greeted, whose packets
        // arrive before any introduction.
        if (peer != kDan) from(peer, Encode({Hello{.gameVersion = "vta.7"}}));
    };
    for (int peer = kAnn; peer <= kEve; ++peer) {
        greet(peer);
    }
    const PlayerRecord ann{.name = "Ann", .properties = {{"team", 1}}};
    // The rooms must exist before Bob asks to join one. Ann becomes actor 1 and Bob actor 2 in
    // Room, which the view ids below rely on.
    from(kAnn, Encode({CreateRoom{{.name = "Room", .properties = {{"map", 1}}, .listedKeys = {"map"}}, ann}}));
    // Eve holds the first of two places in Locked, so that one more peer with the password can get
    // in. She sends no input herself.
    from(kEve, Encode({CreateRoom{{.name = "Locked", .maxPlayers = 2, .password = "pw"}, {.name = "Eve"}}}));
    from(kBob, Encode({JoinRoom{.name = "Room", .player = {.name = "Bob"}}}));
    // An actor's view ids start just above its number times kViewIdsPerActor, so Ann's first is
    // kViewIdsPerActor + 1 and Bob's is 2 * kViewIdsPerActor + 1. The samples aim at both.
    from(kAnn, Encode({Spawn{.viewId = kViewIdsPerActor + 1, .templateName = "PlayerVehicle", .data = {0}}}));
    from(kAnn, Encode({Spawn{.viewId = kViewIdsPerActor + 2, .templateName = "bot", .tenure = Tenure::Room}}));
    // An id above kLastActorId belongs to no connected player; here it holds the properties of a
    // bot, which a sample later clears.
    from(kAnn, Encode({WritePlayer{.actorId = kLastActorId + 1, .changes = {{"bot", 1}}}}));
    // View 5 lies below the range of every actor. With it despawned here, the sample that calls
    // Hit on view 5 meets an object already gone.
    from(kAnn, Encode({Despawn{.viewId = 5}}));
    from(kBob, Encode({Spawn{.viewId = 2 * kViewIdsPerActor + 1, .templateName = "PlayerVehicle"}}));

    // The peers take turns with the whole input, so Bob meets the room as Ann's packets left it,
    // Cid as both left it, and so on.
    for (const int peer : {kAnn, kBob, kCid, kDan}) {
        for (const std::string& packet : PacketsOf(input)) {
            from(peer, packet);
        }
    }
    // Runs the periodic work once while the rooms still hold what the input made of them, and once
    // more below after everyone has gone.
    reception.KeepHouse(0.1);
    for (int peer = kAnn; peer <= kEve; ++peer) {
        reception.OnEvent({Transport::Event::Kind::Disconnected, peer, {}, Farewell::Leaving});
    }
    reception.KeepHouse(0.1);
}

TEST_F(FuzzTest, ServerHandling) {
    const ValueList values{1, 2.5F, "text", true, Vec3(1, 2, 3), math::kIdentity, ValueList{{}}};
    const PlayerRecord player{0, "Cid", {{"team", 2}, {"list", values}}};
    // View ids from Ann's range and from Bob's both appear, and every sender tries every sample,
    // so each id is also used by a peer that does not own it. The last sample is a whole visit:
    // make a room, change it, add an object, leave, and join the locked room.
    const std::vector<std::string> samples{
        Encode({Hello{.gameVersion = "vta.7"}}),
        Encode({ClockQuery{1.5}}),
        Encode({CreateRoom{{.name = "New", .visible = false, .properties = {{"map", 2}}}, player}}),
        Encode({JoinRoom{"Room", "", player}}),
        Encode({JoinRoom{"Locked", "pw", player}}),
        Encode({JoinRandomRoom{player}}),
        Encode({LeaveRoom{}}),
        Encode({WriteRoom{.changes = {{"map", 3}, {"score", values}}}}),
        Encode({WritePlayer{.actorId = 2, .changes = {{"team", Value()}}}}),
        Encode({WritePlayer{.actorId = kLastActorId + 1, .changes = {{"bot", Value()}}}}),
        Encode({WriteFlag{.flag = WriteFlag::Flag::Open, .value = false}}),
        Encode({Rename{.name = "Ann2"}}),
        Encode({Call{.target = Call::kMaster, .viewId = kViewIdsPerActor + 1, .name = "Fire", .arguments = values}}),
        Encode({Call{.target = 2, .viewId = 5, .name = "Hit"}}),
        Encode({Spawn{.viewId = kViewIdsPerActor + 3, .templateName = "Lamp", .data = values}}),
        Encode({Spawn{.viewId = 2 * kViewIdsPerActor + 2, .templateName = "Lamp", .tenure = Tenure::Room}}),
        Encode({Despawn{.viewId = kViewIdsPerActor + 1}}),
        Encode({Despawn{.viewId = 2 * kViewIdsPerActor + 1}}),
        Encode({State{.time = 2, .views = {{kViewIdsPerActor + 1, values}}}}),
        Sequence({{CreateRoom{{.name = "New"}, player}},
                  {WriteRoom{.changes = {{"map", 4}}}},
                  {Spawn{.viewId = kViewIdsPerActor + 5, .templateName = "Lamp", .tenure = Tenure::Room}},
                  {LeaveRoom{}},
                  {JoinRoom{"Locked", "pw", player}}}),
    };
    // The trial has no expectations of its own; it relies on the switchboard's checks of each
    // outgoing packet and on nothing being thrown.
    Fuzz(samples, ServeRooms);
}

// The game in a battle with a bot and a peer, told by its server whatever the input says. Leaving the room would end
// the trial, so that message is set aside, and so is the end of the round. Before the next input, the players and
// objects that it added go, and the peer, its aircraft and this client's mastership come back.
TEST_F(FuzzTest, ClientHandling) {
    StartBattle(RoundType::KS_TEAMDEATHMATCH);
    AddBot({-40, 0, 200});
    // This client's own copy of the peer's aircraft. Its view id is what later trials use, since
    // an aircraft spawned again is a new object under the same id.
    const Ref<VehShip> copy = AddPeer({40, 0, 200});
    const int ownId = Relay().LocalPlayer()->Id();
    // Taken before the first trial, so that a peer dismissed by an input can be readmitted with
    // the properties he had at the start.
    const PlayerRecord peersRecord{(*peer)->LocalPlayer()->Id(), "Peer", (*peer)->LocalPlayer()->Properties()};
    const int peerId = peersRecord.actorId;
    const int copyId = copy->NetView()->ViewId();
    // The view ids and player ids present now are the state to return to: makeGood removes
    // whatever is not in these two sets.
    std::set<int> cast;
    for (const Ref<relay::View>& view : relay::View::All()) {
        cast.insert(view->ViewId());
    }
    std::set<int> players;
    for (const relay::PlayerRef& player : Relay().Players()) {
        players.insert(player->Id());
    }

    // Holds the ship name midge as its text, so that calls which expect a ship can get past the
    // lookup of the name.
    const ValueList values{1, 2.5F, "midge", true, Vec3(1, 2, 3), math::kIdentity, ValueList{{}}};
    // Newcomers take ids just below kLastActorId, away from the players already present, while ids
    // above it stand for records without a connection. The sequence lets one newcomer arrive,
    // choose a team, spawn an aircraft, set its ship and depart.
    std::vector<std::string> samples{
        Encode({PlayerArrived{{kLastActorId - 1, "Newcomer", {{"TEAM", 1}}}}}),
        Encode({PlayerDeparted{peerId, ownId}}),
        Encode({WriteRoom{.sender = peerId, .changes = {{"TEAM_ALPHA", 5}, {room_keys::kBlock, true}}}}),
        Encode({WritePlayer{.sender = peerId, .actorId = peerId, .changes = {{"TEAM", 0}, {"FRAG_SCORE", 3}}}}),
        Encode({WritePlayer{.sender = ownId, .actorId = ownId, .changes = {{"DEATH_SCORE", 1}}}}),
        Encode({WritePlayer{.sender = peerId, .actorId = kLastActorId + 2, .changes = {{"TEAM", 1}}}}),
        Encode({WriteFlag{.sender = peerId, .flag = WriteFlag::Flag::Open, .value = false}}),
        Encode({Rename{.sender = peerId, .name = "Peer2"}}),
        Encode({LobbyNews{{{.name = "Other", .playerCount = 2}}, {3, 1, 2}}}),
        Encode({Refused{Refusal::Full}}),
        Encode({Spawn{.sender = peerId, .viewId = copyId + 1, .templateName = "PlayerVehicle", .data = {0}}}),
        Encode({Spawn{.sender = peerId,
                      .viewId = copyId + 2,
                      .templateName = "bot/Power1",
                      .data = {0, 1, 2, kLastActorId + 1},
                      .tenure = Tenure::Room}}),
        Encode({Despawn{.sender = peerId, .viewId = copyId}}),
        Sequence({{PlayerArrived{{kLastActorId - 2, "Late", {{"TEAM", 0}}}}},
                  {WritePlayer{.sender = kLastActorId - 2, .actorId = kLastActorId - 2, .changes = {{"TEAM", 1}}}},
                  {Spawn{.sender = kLastActorId - 2,
                         .viewId = (kLastActorId - 2) * kViewIdsPerActor + 1,
                         .templateName = "PlayerVehicle",
                         .data = {0}}},
                  {Call{.sender = kLastActorId - 2,
                        .viewId = (kLastActorId - 2) * kViewIdsPerActor + 1,
                        .name = "Vehicle_SetShip_MP",
                        .arguments = {"midge"}}},
                  {PlayerDeparted{kLastActorId - 2, ownId}}}),
    };
    // Adds samples from the live scene: a state for every view, and four calls for every remote
    // operation of its components, with no arguments, one, two and all seven values. A new remote
    // operation is thus covered without a change here.
    for (const Ref<relay::View>& view : relay::View::All()) {
        const int owner = view->OwnerId();
        // Dated one past the present network time, so that it is newer than the states already
        // received.
        samples.push_back(Encode({State{
            .sender = owner, .time = Relay().NetworkTime() + 1, .views = {{view->ViewId(), {values, values}}}}}));
        for (const Component* component : view->Object().ComponentPointers()) {
            for (const OperationInfo& operation : component->GetType().operations) {
                if (!operation.isRemote) continue;
                for (const ValueList& arguments : {ValueList{}, ValueList{1}, ValueList{"midge", 2}, values}) {
                    samples.push_back(Encode({Call{.sender = peerId,
                                                   .viewId = view->ViewId(),
                                                   .name = std::string(operation.name),
                                                   .arguments = arguments}}));
                }
            }
        }
    }

    // Brings the battle back after an input by sending the client more messages, as its server
    // would. The order matters: the peer returns before his aircraft, which needs an owner, and
    // the extra players go before the mastership is settled.
    const auto makeGood = [&] {
        if (!Relay().FindPlayer(peerId)) Relay().Receive({PlayerArrived{peersRecord}});
        for (const relay::PlayerRef& player : Relay().OtherPlayers()) {
            if (!players.contains(player->Id())) Relay().Receive({PlayerDeparted{player->Id(), ownId}});
        }
        // Mastership passes only with a departure that names the next master. A passing player
        // therefore arrives under kLastActorId and leaves at once, naming this client.
        if (!Relay().IsMaster()) {
            Relay().Receive({PlayerArrived{{kLastActorId, "Stand-in"}}});
            Relay().Receive({PlayerDeparted{kLastActorId, ownId}});
        }
        // Objects added by the input are taken away first; the peer's aircraft is then spawned
        // again if the input destroyed it, under the id it had.
        for (const Ref<relay::View>& view : relay::View::All()) {
            if (!cast.contains(view->ViewId())) Relay().Receive({Despawn{.sender = ownId, .viewId = view->ViewId()}});
        }
        if (!relay::View::Find(copyId)) {
            Relay().Receive({Spawn{.sender = peerId, .viewId = copyId, .templateName = "PlayerVehicle", .data = {0}}});
        }
        // A round that has ended would take the game out of the room.
        if (LeaveBattleBehaviour::Instance) LeaveBattleBehaviour::Instance->StopLeaving();
        // Lets the restored players and objects settle before the next input arrives.
        Step();
    };
    // The server names the true sender, and passes on to this client no call, object or state of its own.
    const auto mayHear = [&](const Message& message) {
        // Looks at the type of the message body, since only some kinds are barred and the body's
        // fields differ from type to type.
        return std::visit(
            [&](const auto& body) {
                using Body = std::decay_t<decltype(body)>;
                // Leaving the room would end the battle for every later trial.
                if constexpr (std::is_same_v<Body, RoomExited>) return false;
                // Just these five are filtered by sender. A property change sent by this client
                // still passes, as the server returns those to it, and one of the samples is such
                // a change.
                if constexpr (std::is_same_v<Body, Rename> || std::is_same_v<Body, Call> ||
                              std::is_same_v<Body, Spawn> || std::is_same_v<Body, Despawn> ||
                              std::is_same_v<Body, State>) {
                    return body.sender != ownId;
                }
                return true;
            },
            message.body);
    };
    Fuzz(samples, [&](const std::string& bytes) {
        for (const std::string& packet : PacketsOf(bytes)) {
            const std::optional<Message> message = Decode(packet);
            // A packet that does not decode is skipped by itself, and the packets after it are
            // still heard.
            if (message && mayHear(*message)) Relay().Receive(*message);
        }
        // Runs a frame, so that faults which appear only when the game acts on the messages are
        // counted below.
        Step();
        EXPECT_EQ(ClaimFaults(), 0) << log::LastFault();
        // ASSERT_TRUE returns from this lambda, so makeGood is not tried on a client that has no
        // room.
        ASSERT_TRUE(Relay().InRoom()) << "The client has left the room, which ends the trial too early";
        makeGood();
    });
}

// The multiplayer client alone, in the lobby and waiting to join, which a battle never is. Its own server lets it
// ask for a room as often as the trial wants, and refuses.
class LobbyClient {
public:
    // The client must already be in the lobby when this ends. What it heard while connecting is
    // dropped, so a test sees only what its own input caused.
    LobbyClient() {
        EXPECT_TRUE(client->InLobby());
        client->SetLockstep(false);
        client.heard.clear();
    }

    // Each input finds the client waiting for a room, and leaves it in the lobby.
    void Hear(const std::string& bytes) {
        // Asks for a room that the server does not have, which puts the client in the waiting
        // stage. The input is then given at once, ahead of the server's refusal.
        if (client->InLobby()) client->JoinRoom("Nowhere");
        for (const std::string& packet : PacketsOf(bytes)) {
            if (const std::optional<Message> message = Decode(packet)) client->Receive(*message);
        }
        // The way back has two steps: leaving a room puts the client on its way to the lobby, and
        // LobbyEntered completes that. The second check must follow the first, because a client in
        // a room needs both.
        if (client->InRoom()) client->Receive({RoomExited{}});
        if (client->GetStage() == relay::Stage::ToLobby) client->Receive({LobbyEntered{}});
        client->Dispatch();
    }

    static inline const ValueList values{1, 2.5F, "text", true, Vec3(1, 2, 3), ValueList{{}}};
    static inline const PlayerRecord bob{2, "Bob", {{"TEAM", 1}, {"list", values}}};
    static inline const RoomSettings room{
        .name = "Room", .maxPlayers = 4, .properties = {{"prop", 2}}, .listedKeys = {"prop"}};

    // Declared before the client, so it is running when the client connects and is destroyed after
    // it. The zeros lift the limits, which repeated joins would otherwise soon reach.
    const server::Server server{
        {.limits = {.messagesPerSecond = 0, .bytesPerSecond = 0, .joinsPerMinute = 0, .joinsPerMinutePerAddress = 0},
         .web = false}};
    RelayPeer client{server.GetAddress(), "Ann"};
};

TEST_F(FuzzTest, ClientLobby) {
    LobbyClient lobby;
    const auto& [values, bob, room] = std::tie(LobbyClient::values, LobbyClient::bob, LobbyClient::room);
    // The long sequence is a complete stay in a room: the client enters as actor 3 under the
    // master Bob, actor 2, hears each kind of change, and finally sees Bob depart and becomes
    // master itself. View 20001 is one of Bob's.
    const std::vector<std::string> samples{
        Encode(
            {LobbyNews{{{.name = "Room", .playerCount = 1, .maxPlayers = 4, .properties = {{"prop", 2}}}}, {2, 1, 1}}}),
        Encode({LobbyNews{{{.name = "Room", .removed = true}}, {1, 0, 0}}}),
        Encode({Refused{Refusal::WrongPassword}}),
        Sequence({{RoomEntered{3, 2, room, {bob}, {{kLastActorId + 1, "", {{"bot", 1}}}}}},
                  {PlayerArrived{{4, "Cid", {}}}},
                  {WritePlayer{.sender = 2, .actorId = kLastActorId + 1, .changes = {{"bot", 2}}}},
                  {WriteRoom{.sender = 3, .changes = {{"prop", 3}}}},
                  {WriteFlag{.sender = 2, .flag = WriteFlag::Flag::Visible, .value = false}},
                  {Rename{.sender = 2, .name = "Bob2"}},
                  {Call{.sender = 2, .viewId = 20001, .name = "Hit", .arguments = values}},
                  {Spawn{.sender = 2, .viewId = 20001, .templateName = "Lamp"}},
                  {State{.sender = 2, .views = {{20001, values}}}},
                  {PlayerDeparted{2, 3}}}),
        Encode({Welcome{5}}),
        Encode({LobbyEntered{}}),
        Encode({RoomExited{}}),
    };
    Fuzz(samples, [&](const std::string& bytes) {
        lobby.Hear(bytes);
        EXPECT_EQ(ClaimFaults(), 0) << log::LastFault();
        ASSERT_TRUE(lobby.client->IsConnected());
        // Empties the records after each input, so that they neither grow over the run nor mix one
        // trial with the next.
        lobby.client.heard.clear();
        lobby.client.states.clear();
    });
}

// What the fuzzing found.
TEST_F(FuzzTest, ClientLobbyFindings) {
    LobbyClient lobby;
    // A spawn from nobody listed, in a room whose master is not listed either, reached the sink without a sender.
    lobby.Hear(Sequence({{RoomEntered{3, 9, LobbyClient::room, {LobbyClient::bob}}},
                         {Spawn{.sender = 7, .viewId = 70001, .templateName = "Lamp"}}}));
    // Actor 7 is not listed and neither is the master, actor 9, so the spawn must leave no entry;
    // the other three come from entering the room and from the way back to the lobby.
    EXPECT_THAT(lobby.client.heard, testing::ElementsAre("entered", "exited", "lobby"));
}

TEST_F(FuzzTest, TableService) {
    // Declared before the database, so that the folder is removed only after the database file has
    // been closed.
    const TemporaryFolder folder;
    server::tables::Database database(folder.Path() + "/tables.sqlite");
    const server::Clock clock;
    const server::web::WebContext context{database, clock};
    server::web::Routes routes;
    AddTableService(routes, context);
    // Calls the table route directly, without a connection. Only BadRequest counts as a refusal; a
    // database error or a failed conversion would escape and fail the test.
    const auto ask = [&](const std::string& kind, std::string_view query, const std::string& arguments) {
        const server::web::WebRequest request{
            .parameters = {
                {"_table", "seasons"}, {"_request", kind}, {"_query", std::string(query)}, {"_arguments", arguments}}};
        Try<server::web::BadRequest>([&] { routes.get.at(std::string(kTableServicePath))(request); });
    };

    // The guid and the encoded row are made with the keys of the same context that the routes
    // receive, so the unchanged samples fit the service and mutations start from input it
    // understands.
    const std::string guid = NewPlayerGuid(context.keys.tag);
    const std::string row = json::Write(ValueTable{
        {"id", guid}, {"idMD5", Md5Hex(guid)}, {"nickname", "Ann"}, {"rank", "3"}, {"elo", "1000"}, {"season", "7"}});
    const std::string veiledRow = EncodeRow(json::Parse(row).AsTable(), context.keys.argument);
    // The samples are a row in plain JSON, the same row encoded, and three argument lists with a
    // guid missing, last or first. Each input is tried both as a row to store and as the arguments
    // of three queries.
    Fuzz({row, veiledRow, "10,7", "7," + guid, guid + ",7"}, [&](const std::string& input) {
        const Value table = json::TryParse(input).value_or(Value());
        // An input that still parses as a table is encoded after the mutation, so the change
        // reaches the row's fields and not just the decoder. Other inputs go in as they are and
        // try the decoder itself.
        ask("set", "", table.Is(Value::Kind::Table) ? EncodeRow(table.AsTable(), context.keys.argument) : input);
        ask("get", "GET_ELO_LEADERBOARD_FOR_SEASON", input);
        ask("get", "GET_NEARBY_PLAYERS_IN_ELO_LEADERBOARD_FOR_SEASON", input);
        ask("get", "GET_POSITION_IN_ELO_LEADERBOARD_FOR_SEASON", input);
    });
}

// Whether the chunks, their lines ended by CR LF or by LF alone, the last chunk and the trailers have all come.
bool AreChunksWhole(std::string_view body) {
    // Takes the next line off the front of body and returns it without its ending, so each call
    // moves on. An LF that has not come yet gives nullopt and leaves body as it was.
    const auto line = [&body]() -> std::optional<std::string_view> {
        const std::size_t end = body.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view text = body.substr(0, end);
        body.remove_prefix(end + 1);
        if (text.ends_with('\r')) text.remove_suffix(1);
        return text;
    };
    for (;;) {
        // A quoted extension may hold what looks like the line's end.
        const std::optional<std::string_view> size = line();
        // False means only that the request is not known to be whole. A doubtful case is thus
        // answered with false, which skips a check in WebRequests and never raises a wrong
        // failure.
        if (!size || size->find('"') != std::string_view::npos) return false;
        const std::string_view digits = size->substr(0, size->find(';'));
        // Six hexadecimal digits reach at most 16,777,215, so stoul below cannot overflow, and the
        // digit check keeps it from throwing on other text.
        if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isxdigit)) return false;
        const std::size_t bytes = std::stoul(std::string(digits), nullptr, 16);
        // A chunk of size zero is the last one and has no data; only trailers and the closing
        // empty line follow.
        if (bytes == 0) break;
        // Must come before remove_prefix, whose behaviour is undefined beyond the end of the view.
        if (body.size() < bytes) return false;
        body.remove_prefix(bytes);
        // The data must be followed directly by a line end, so the rest of its line is empty. In
        // the sample, five bytes are skipped after the 5 and two after the 2, and then the 0 ends
        // the loop.
        if (const std::optional<std::string_view> rest = line(); !rest || !rest->empty()) return false;
    }
    // Reads trailers up to the empty line. If the bytes run out first, the loop stops on nullopt
    // and the body is not whole.
    for (std::optional<std::string_view> trailer = line(); trailer; trailer = line()) {
        if (trailer->empty()) return true;
    }
    return false;
}

// Whether the headers are whole and say that no body follows, or the body of the length they give has come.
bool IsWhole(std::string_view bytes) {
    const std::size_t end = bytes.find("\r\n\r\n");
    // A request that begins with a line end is left undecided, as a reader may skip leading empty
    // lines before the request line.
    if (end == std::string_view::npos || end == 0 || bytes[0] == '\r' || bytes[0] == '\n') return false;
    // Keeps the line end of the last header, so that the searches below, which look for a line end
    // on both sides, also find a header in last place.
    std::string head(bytes.substr(0, end + 2));
    // Header names ignore case. The unsigned char matters because tolower is undefined for
    // negative values, which mutated bytes can easily give.
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head.find("\r\ntransfer-encoding: chunked\r\n") != std::string::npos)
        return AreChunksWhole(bytes.substr(end + 4));
    // Another spelling or another encoding leaves the framing in doubt, so the request is not
    // called whole.
    if (head.find("transfer-encoding") != std::string::npos) return false;
    const std::size_t length = head.find("\r\ncontent-length:");
    // Without a length there is no body, and the headers are all there is. If the words occur in
    // some other form, for example with a space before the colon, the answer is false instead.
    if (length == std::string::npos) return head.find("content-length") == std::string::npos;
    // The text searched for, with its CR LF and colon, is 17 characters long, so this starts right
    // after the colon. The head ends in CR LF, so something that is not a blank is always found.
    const std::size_t start = head.find_first_not_of(" \t", length + 17);
    const std::size_t stop = head.find_last_not_of(" \t\r", head.find("\r\n", start));
    const std::string digits = head.substr(start, stop + 1 - start);
    // Nine digits keep stoul in range. An empty value, a sign or a list of lengths fails here as
    // well.
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return false;
    // The body starts four bytes after end, past the empty line. More bytes than announced are
    // fine, since the request itself has then fully come.
    return bytes.size() - end - 4 >= std::stoul(digits);
}

// From the bytes of a request to what the routes see: the library's reading with our checks, the query and the form.
// The bytes come at once and in random pieces, which must make no difference; a whole request is never taken for
// one still to come.
TEST_F(FuzzTest, WebRequests) {
    const server::web::WebLimits limits{.maxBodyBytes = 4096};
    // A form with a file and a plain field. Its size goes into the Content-Length of the second
    // sample, so that the sample is whole before it is mutated.
    const std::string form =
        "--b0\r\nContent-Disposition: form-data; name=\"file1\"; filename=\"a.png\"\r\nContent-Type: image/png\r\n\r\n"
        "\x89PNG\r\n--b0\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n1\r\n--b0--\r\n";
    const std::vector<std::string> samples{
        "GET /table?_table=seasons&_arguments=10%2C7&guid=a+b HTTP/1.1\r\nHost: test\r\nRange: bytes=0-9\r\n\r\n",
        fmt::format("POST /social/upload?form=odk&photo=3 HTTP/1.1\r\nHost: t\r\nContent-Type: multipart/form-data; "
                    "boundary=\"b0\"\r\nContent-Length: {}\r\n\r\n{}",
                    form.size(), form),
        "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\nExpect: 100-continue\r\n\r\n"
        "5;n=v\r\n{\"a\":\r\n2\r\n1}\r\n0\r\n\r\n",
        "HEAD /terms%20of%20use.html HTTP/1.0\r\nX-Folded: a\r\n b\r\n\r\n",
        // Lines ended by LF alone, which are refused at once.
        "POST /analytics HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n5\n{\"a\":\n2\n1}\n0\nX: y\n\n",
    };
    Fuzz(samples, [&](const std::string& bytes) {
        const ReadRequest atOnce = ReadInPieces(bytes, limits, {});
        // The seed comes from the input itself, so a failing input is cut at the same places when
        // it is tried again.
        std::mt19937 random(std::hash<std::string>()(bytes));
        std::vector<std::size_t> cuts;
        // Draws up to eight cuts in rising order, each between the last one and the final byte. A
        // cut may repeat, which gives an empty piece; inputs shorter than two bytes get none, as
        // there is nowhere to cut them.
        for (std::size_t at = 0; bytes.size() > 1 && cuts.size() < 8;) {
            at = std::uniform_int_distribution<std::size_t>(at, bytes.size() - 1)(random);
            if (at > 0) cuts.push_back(at);
            if (at == bytes.size() - 1) break;
        }
        const ReadRequest inPieces = ReadInPieces(bytes, limits, cuts);
        EXPECT_EQ(atOnce.failure, "");
        EXPECT_EQ(inPieces.failure, "");
        // What is taken is taken alike; what is refused may be refused for another of its faults first, when it
        // comes in pieces, and whole, it is never waited on.
        if (inPieces.status < 400 || atOnce.status < 400) {
            EXPECT_EQ(inPieces, atOnce) << testing::PrintToString(cuts);
        }
        if (IsWhole(bytes)) {
            // 408 is the answer to a request that never finished coming, so for a whole one it
            // would mean that the reader was still waiting.
            EXPECT_NE(atOnce.status, 408);
            EXPECT_NE(inPieces.status, 408) << testing::PrintToString(cuts);
        }
        EXPECT_GE(atOnce.status, 200);
        EXPECT_LT(atOnce.status, 600);
        // Only a request that was taken has a form that the routes would see; the checks below do
        // not apply to refused ones.
        if (atOnce.status != 200) return;
        const server::web::WebRequest read = server::web::ReadWebRequest(bytes, limits);
        EXPECT_LE(read.body.size(), limits.maxBodyBytes);
        // Lower-case names are what lets the routes look up a header, as with range below, however
        // the client wrote it.
        for (const auto& [name, value] : read.headers) {
            EXPECT_FALSE(std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isupper(c); }));
        }
        // What the server would send for a document of the same bytes is never larger than it.
        server::web::HttpRequest request(boost::beast::http::verb::get, "/", 11);
        // Puts the mutated Range header to work. A range such as bytes=0-9 should select part of
        // the document, and no mix of ranges may make the response longer than the document.
        request.set(boost::beast::http::field::range, read.Header("range"));
        const server::web::HttpResponse response = server::web::Respond(request, {.body = bytes});
        EXPECT_LE(response.body().size(), bytes.size());
    });
}

TEST_F(FuzzTest, CloudSnapshot) {
    OpenWithPersistent();
    Step(2);
    // The only sample is a snapshot of the running game, so mutations begin from every member that
    // the game really writes.
    Fuzz({CloudSaveManager::GrabJsonData()}, [this](const std::string& text) {
        // A refusal may come after some members have been stored, so the lines below check that
        // the game still runs a frame and can write a snapshot that parses.
        Try<std::runtime_error>([&] { CloudSaveManager::LoadDataFromSnapshot(json::Parse(text).AsTable()); });
        Step();
        EXPECT_TRUE(json::TryParse(CloudSaveManager::GrabJsonData()));
        EXPECT_EQ(ClaimFaults(), 0);
    });
}

TEST_F(FuzzTest, PromotionDocument) {
    // Mutates the document from the content folder. ParseError is the one refusal allowed; any
    // other exception fails the test.
    Fuzz({files::Read(files::ContentFolder() + "/documents/cross.xml").value()},
         [](const std::string& text) { Try<ParseError>([&] { CrossPromoCfg::LoadCfg(text); }); });
}

// The archive's sums would stop nearly every mutation, so an input is also tried as a file in a sound archive.
TEST_F(FuzzTest, Bundles) {
    const TemporaryFolder folder;
    const std::string yaml = "Lamp: {position: [0, 2, 0], children: {Bulb: {tag: \"a\", scale: 2}}}\n";
    Fuzz({yaml, BundleOf(folder.Path(), "templates/lamp.yaml", yaml)}, [&](const std::string& bytes) {
        // Tries the bytes as an archive first, which mostly exercises the zip reading. The second
        // attempt wraps the same bytes as the template file, with correct sums, so that they get
        // as far as the reader of templates.
        Try<Error>([&] { device::Bundle::Open(bytes); });
        Try<Error>([&] { device::Bundle::Open(BundleOf(folder.Path(), "templates/lamp.yaml", bytes)); });
    });
}

}  // namespace
}  // namespace vantorra
