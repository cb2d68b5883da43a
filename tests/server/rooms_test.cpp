#include <gmock/gmock.h>

#include <mutex>

#include "protocol/messages.h"
#include "server/server.h"
#include "support/relay_peer.h"

namespace vantorra {
namespace {

using namespace protocol;
using testing::ElementsAre;

// A client that speaks only the transport, and only when it is told to.
class RawPeer {
public:
    explicit RawPeer(const Address& server) : _peer(_transport->Dial(server.host, server.port)) {
        Eventually([this] { Service(); }, [this] { return _isConnected; });
    }

    void Send(std::string_view bytes) {
        _transport->Send(_peer, bytes, true);
        Service();
    }
    void Enter(const std::string& room) {
        Send(Encode({Hello{.gameVersion = "vta.7"}}));
        Send(Encode({JoinRoom{room, "", {.name = "Raw"}}}));
    }
    bool IsThrownOut() {
        return Eventually([this] { Service(); }, [this] { return !_isConnected; });
    }

private:
    void Service() {
        _transport->Service([this](const Transport::Event& event) {
            _isConnected = event.kind != Transport::Event::Kind::Disconnected;
        });
    }

    std::unique_ptr<Transport> _transport = Transport::Open();
    Transport::PeerId _peer;
    bool _isConnected = false;
};

class Rooms : public testing::Test {
protected:
    void SetUp() override { Start({}); }

    void Start(server::RoomLimits limits) {
        const auto write = [this](std::string_view line) {
            const std::scoped_lock lock(_logMutex);
            _log.emplace_back(line);
        };
        server.emplace(server::ServerOptions{.limits = limits, .web = false, .log = write});
        address = server->GetAddress();
    }

    std::size_t LogLines() {
        const std::scoped_lock lock(_logMutex);
        return _log.size();
    }

    std::mutex _logMutex;
    std::vector<std::string> _log;
    std::optional<server::Server> server;
    Address address;
};

TEST_F(Rooms, TheLobbyIsLiveAndShowsOnlyListedKeysOfVisibleRoomsOfItsVersion) {
    RelayPeer watcher(address, "Watcher");
    RelayPeer ann(address, "Ann");
    RelayPeer hermit(address, "Hermit");
    RelayPeer stranger(address, "Stranger", "other");
    EXPECT_THAT(watcher.heard, ElementsAre("connected", "lobby"));
    stranger.Create({.name = "foreign"});
    hermit.Create({.name = "hidden", .visible = false});
    ann.Create(
        {.name = "open", .maxPlayers = 8, .properties = {{"map", "Arctic"}, {"score", 0}}, .listedKeys = {"map"}});

    ASSERT_TRUE(watcher.Await([&] { return watcher->Counts() == OnlineCounts{3, 2, 2}; }));
    EXPECT_THAT(watcher->RoomList(), ElementsAre(RoomListing{"open", true, 1, 8, {{"map", "Arctic"}}}));

    ann->CurrentRoom()->SetOpen(false);
    EXPECT_TRUE(watcher.Await([&] { return !watcher->RoomList().at(0).open; }));
    ann->LeaveRoom();
    ann->Dispatch();
    EXPECT_THAT(ann.heard, ElementsAre("connected", "lobby", "created", "entered", "exited", "lobby"));
    EXPECT_TRUE(watcher.Await([&] { return watcher->RoomList().empty(); }));
}

TEST_F(Rooms, RefusesWithTheReason) {
    RelayPeer locked(address, "A");
    RelayPeer closed(address, "B");
    RelayPeer full(address, "C");
    RelayPeer guest(address, "Guest");
    locked.Create({.name = "locked", .password = "Secret"});
    closed.Create({.name = "closed", .open = false});
    full.Create({.name = "full", .maxPlayers = 1});
    const auto refusal = [&](Refusal reason) { return guest.heard.back() == Describe(reason); };

    const std::tuple<const char*, const char*, Refusal> joins[]{{"locked", "secret", Refusal::WrongPassword},
                                                                {"locked", "", Refusal::WrongPassword},
                                                                {"closed", "", Refusal::Closed},
                                                                {"full", "", Refusal::Full},
                                                                {"none", "", Refusal::NoSuchRoom}};
    for (const auto& [room, password, reason] : joins) {
        guest.Join(room, password);
        EXPECT_TRUE(refusal(reason)) << room;
    }
    guest.Create({.name = "full"});
    EXPECT_TRUE(refusal(Refusal::NameTaken));
    guest->JoinRandomRoom();
    guest->Dispatch();
    EXPECT_TRUE(refusal(Refusal::NoMatch));

    guest.Join("locked", "Secret");
    ASSERT_TRUE(guest->InRoom());
    guest.Create({.name = "second"});
    EXPECT_TRUE(refusal(Refusal::NotSent));
}

TEST_F(Rooms, ALateJoinerHasAllTablesAtOnceAndTheLivingObjectsInOrder) {
    RelayPeer ann(address, "Ann");
    ann->LocalPlayer()->SetProperty("rank", 7);
    ann.Create({.name = "r", .properties = {{"time", 300}, {"gone", true}}});
    ann->CurrentRoom()->SetProperties({{"time", 299}, {"gone", Value()}});
    ann->InjectJoin(1501, "Bot");
    ann->FindPlayer(1501)->SetProperty("frags", 3);
    for (const auto& [viewId, name] : {std::pair{10003, "first"}, {10001, "dead"}, {10002, "last"}}) {
        ann->SendToRoom({Spawn{.viewId = viewId, .templateName = name}});
    }
    ann->SendToRoom({Despawn{.viewId = 10001}});
    ann->SendToRoom({Call{.target = 1, .name = "Unbuffered"}});
    ASSERT_TRUE(ann.AwaitHeard("call Unbuffered from Ann"));

    RelayPeer bob(address, "Bob");
    bob.Join("r");
    EXPECT_EQ(bob->RoomProperties(), (ValueTable{{"time", 299}}));
    EXPECT_EQ(bob->Master()->Property("rank"), 7);
    ASSERT_TRUE(bob.AwaitHeard("spawn last from Ann"));
    EXPECT_THAT(bob.heard, ElementsAre("connected", "lobby", "entered", "spawn first from Ann", "spawn last from Ann"));

    bob->InjectJoin(1501, "Bot");
    bob->FindPlayer(1501)->SeedProperties({{"frags", 0}, {"png", 12}});
    bob->FindPlayer(1501)->SetProperty("frags", 99);
    EXPECT_EQ(bob->FindPlayer(1501)->Properties(), (ValueTable{{"frags", 3}, {"png", 12}}));
    EXPECT_EQ(bob->CurrentRoom()->PlayerCount(), 3);
}

TEST_F(Rooms, CrossingWritesShowAtOnceAndEndEqual) {
    RelayPeer ann(address, "Ann");
    RelayPeer bob(address, "Bob");
    ann.Create({.name = "r"});
    bob.Join("r");
    for (int round = 0; round < 20; ++round) {
        for (RelayPeer* writer : {&ann, &bob}) {
            const std::string mark = (*writer)->LocalPlayer()->Name() + std::to_string(round);
            (*writer)->CurrentRoom()->SetProperty("flag", mark);
            ASSERT_EQ((*writer)->RoomProperties().Get("flag"), mark);
        }
    }
    ann->SendToRoom({Call{.name = "Done"}});
    bob->SendToRoom({Call{.name = "Done"}});
    ASSERT_TRUE(ann.AwaitHeard("call Done from Bob"));
    ASSERT_TRUE(bob.AwaitHeard("call Done from Ann"));
    EXPECT_EQ(ann->RoomProperties(), bob->RoomProperties());
}

TEST_F(Rooms, APausedClientStaysConnectedAndThenHearsAllInOrderFromTheTrueSender) {
    Start({.silenceSeconds = 3});
    RelayPeer ann(address, "Ann");
    RelayPeer bob(address, "Bob");
    ann.Create({.name = "r"});
    bob.Join("r");
    bob->SetDispatchPaused(true);
    bob.heard.clear();
    ann->SendToRoom({Spawn{.viewId = 10001, .templateName = "crate"}});
    ann->CurrentRoom()->SetProperty("n", 1);
    ann->SendToRoom({Call{.sender = 2, .name = "Open"}});
    ann->SendToRoom({Despawn{.viewId = 10001}});

    // The pause outlasts the time that the server gives a peer who really is silent.
    RawPeer mute(address);
    mute.Enter("r");
    ASSERT_TRUE(ann.AwaitHeard("departed Raw"));
    bob->Dispatch();
    EXPECT_TRUE(bob.heard.empty());

    bob->SetDispatchPaused(false);
    ASSERT_TRUE(bob.AwaitHeard("departed Raw"));
    std::erase(bob.heard, "arrived Raw");
    EXPECT_THAT(bob.heard,
                ElementsAre("spawn crate from Ann", "room n=1", "call Open from Ann", "despawn 10001", "departed Raw"));
}

TEST_F(Rooms, WhenTheMasterGoesTheNextKeepsTheRoomsObjectsButNotItsOwn) {
    std::optional<RelayPeer> ann(std::in_place, address, "Ann");
    RelayPeer bob(address, "Bob");
    ann->Create({.name = "r"});
    bob.Join("r");
    (*ann)->SendToRoom({Spawn{.viewId = 10001, .templateName = "own"}});
    (*ann)->SendToRoom({Spawn{.viewId = 10002, .templateName = "bot", .tenure = Tenure::Room}});
    ASSERT_TRUE(bob.AwaitHeard("spawn bot from Ann"));
    ann.reset();
    ASSERT_TRUE(bob.AwaitHeard("master Bob"));
    EXPECT_TRUE(bob->IsMaster());

    RelayPeer cid(address, "Cid");
    cid.Join("r");
    EXPECT_EQ(cid->LocalPlayer()->Id(), 3);
    ASSERT_TRUE(cid.AwaitHeard("spawn bot from Bob"));
    EXPECT_FALSE(cid.HasHeard("spawn own from Bob"));
}

TEST_F(Rooms, AMisbehavingPeerIsDroppedWithOneLineAndHarmsNobody) {
    Start({.messagesPerSecond = 100});
    RelayPeer ann(address, "Ann");
    ann.Create({.name = "r"});
    const std::string big(4000, 'x');
    const std::vector<std::vector<std::string>> offences{
        {"\xc1 not a message"},
        {std::string(kMaxClientPacketBytes + 1, '\0')},
        {Encode({PlayerDeparted{1, 2}})},
        {Encode({Spawn{.viewId = 10001, .templateName = "stolen id"}})},
        {Encode({WriteRoom{.changes = {{"a", big}, {"b", big}, {"c", big}}}})},
        std::vector(2000, Encode({ClockQuery{}})),
    };
    for (std::size_t i = 0; i < offences.size(); ++i) {
        RawPeer offender(address);
        offender.Enter("r");
        for (const std::string& packet : offences[i]) {
            offender.Send(packet);
        }
        ASSERT_TRUE(offender.IsThrownOut()) << i;
        EXPECT_EQ(LogLines(), i + 1);
    }
    EXPECT_TRUE(ann.Await([&] { return std::count(ann.heard.begin(), ann.heard.end(), "departed Raw") == 6; }));
    EXPECT_TRUE(ann->RoomProperties().Empty());
}

TEST_F(Rooms, NobodyDestroysAnothersObjectOrTouchesARoomFromOutside) {
    RelayPeer ann(address, "Ann");
    RelayPeer bob(address, "Bob");
    ann.Create({.name = "r"});
    ann->SendToRoom({Spawn{.viewId = 10001, .templateName = "own"}});
    bob.Join("r");
    ASSERT_TRUE(bob.AwaitHeard("spawn own from Ann"));
    bob->SendToRoom({Despawn{.viewId = 10001}});
    bob->SendToRoom({Despawn{.viewId = 42}});
    bob->SendToRoom({Call{.target = Call::kMaster, .name = "Done"}});
    ASSERT_TRUE(ann.AwaitHeard("call Done from Bob"));

    RawPeer outsider(address);
    outsider.Send(Encode({Hello{.gameVersion = "vta.7"}}));
    outsider.Send(Encode({WriteRoom{1, {{"x", 1}}}}));
    outsider.Send(Encode({JoinRoom{"r", "", {.name = "Raw"}}}));
    ASSERT_TRUE(ann.AwaitHeard("arrived Raw"));
    EXPECT_THAT(ann.heard, ElementsAre("connected", "lobby", "created", "entered", "arrived Bob", "call Done from Bob",
                                       "arrived Raw"));
}

TEST_F(Rooms, ALostServerIsReportedInOrderAndThePlayersTableOutlivesIt) {
    RelayPeer ann(address, "Ann");
    ann.Create({.name = "r"});
    ann->LocalPlayer()->SetProperty("frags", 4);
    ann.heard.clear();
    server.reset();
    ASSERT_TRUE(ann.AwaitHeard("disconnected"));

    ann->Connect("vta.7");
    ann->Dispatch();
    EXPECT_THAT(ann.heard, ElementsAre("lost", "disconnected", "connect failed"));
    EXPECT_FALSE(ann->InRoom());
    EXPECT_EQ(ann->LocalPlayer()->Property("frags"), 4);

    ann->SetOffline(true);
    EXPECT_TRUE(ann->IsConnected() && ann->IsMaster() && ann->InRoom());
}

}  // namespace
}  // namespace vantorra
