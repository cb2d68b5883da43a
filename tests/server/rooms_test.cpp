#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <thread>

#include <fmt/ranges.h>

#include "protocol/messages.h"
#include "server/log.h"
#include "server/rooms/mailbox.h"
#include "server/rooms/reception.h"
#include "server/rooms/room.h"
#include "server/server.h"
#include "support/relay_peer.h"

namespace vantorra {
namespace {

using namespace protocol;
using testing::ElementsAre;

// The size of a trial, from the environment.
int TrialSize(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// A client that speaks only the transport, and only when it is told to. It follows a hand-over to another worker.
class RawPeer {
public:
    // `from` is the loopback address that it sends from.
    explicit RawPeer(const Address& server, const std::string& from = "127.0.0.1")
        : _server(server), _transport(Transport::Open(1, from)), _peer(_transport->Dial(server.host, server.port)) {
        Eventually([this] { Read(); }, [this] { return _isConnected; });
    }

    void Send(std::string_view bytes) {
        _transport->Send(_peer, bytes, true);
        Read();
    }
    void Enter(const std::string& room) {
        Send(Encode({Hello{.gameVersion = "vta.7"}}));
        Send(_request = Encode({JoinRoom{room, "", {.name = "Raw"}}}));
    }
    // Says hello and waits for the lobby.
    bool Greet() {
        Send(Encode({Hello{.gameVersion = "vta.7"}}));
        return Eventually([this] { Read(); }, [this] { return std::exchange(_inLobby, false); });
    }
    // Returns "entered" or the reason for the refusal.
    std::string Join(const std::string& room, const std::string& password = "") {
        _answer.clear();
        Send(_request = Encode({JoinRoom{room, password, {.name = "Raw"}}}));
        Eventually([this] { Read(); }, [this] { return !_answer.empty() || !_isConnected; });
        return _answer;
    }
    std::string Create(const std::string& room) {
        _answer.clear();
        Send(_request = Encode({CreateRoom{{.name = room}, {.name = "Raw"}}}));
        Eventually([this] { Read(); }, [this] { return !_answer.empty() || !_isConnected; });
        return _answer;
    }
    // Goes to the port, as a hand-over would send it, and creates again there with `ticket`.
    std::string Follow(int port, const std::string& ticket) {
        _answer.clear();
        std::optional<Message> request = Decode(_request);
        std::get<CreateRoom>(request->body).ticket = ticket;
        _request = Encode(std::move(*request));
        _transport->Drop(_peer, Farewell::Leaving);
        _peer = _transport->Dial(_server.host, port);
        _handedOver = true;
        Eventually([this] { Read(); }, [this] { return !_answer.empty() || !_isConnected; });
        return _answer;
    }
    // Says goodbye at once.
    void Quit() {
        _transport->Drop(_peer, Farewell::Leaving);
        _isConnected = false;
    }
    bool Leave() {
        Send(Encode({LeaveRoom{}}));
        return Eventually([this] { Read(); }, [this] { return std::exchange(_inLobby, false); });
    }
    bool IsThrownOut() {
        return Eventually([this] { Read(); }, [this] { return !_isConnected; });
    }
    // Takes what has come.
    void Read() {
        _transport->Service([this](const Transport::Event& event) {
            _isConnected = event.kind != Transport::Event::Kind::Disconnected;
            if (event.kind == Transport::Event::Kind::Connected && _handedOver) {
                _transport->Send(_peer, Encode({Hello{.gameVersion = "vta.7"}}), true);
                if (!_request.empty()) _transport->Send(_peer, _request, true);
            }
            if (event.kind != Transport::Event::Kind::Received) return;
            const Message message = Decode(event.bytes).value();
            if (const auto* handOver = std::get_if<HandOver>(&message.body); handOver && holdHandOvers) {
                heldHandOver = *handOver;
                _answer = "handed over";
            } else if (handOver) {
                std::optional<Message> request = Decode(_request);
                if (auto* create = request ? std::get_if<CreateRoom>(&request->body) : nullptr) {
                    create->ticket = handOver->ticket;
                    _request = Encode(std::move(*request));
                }
                _transport->Drop(_peer, Farewell::Leaving);
                _peer = _transport->Dial(_server.host, handOver->port);
                _handedOver = true;
            }
            if (std::holds_alternative<LobbyEntered>(message.body)) _inLobby = true;
            if (std::holds_alternative<RoomEntered>(message.body)) _answer = "entered";
            if (const auto* refused = std::get_if<Refused>(&message.body)) _answer = Describe(refused->reason);
        });
    }

    // Set, it keeps a hand-over instead of following it, and answers "handed over".
    bool holdHandOvers = false;
    std::optional<HandOver> heldHandOver;

private:
    const Address _server;
    std::unique_ptr<Transport> _transport;
    Transport::PeerId _peer;
    std::string _request;
    bool _handedOver = false;
    bool _isConnected = false;
    bool _inLobby = false;
    std::string _answer;
};

class Rooms : public testing::Test {
protected:
    void SetUp() override { Start({}); }

    void Start(server::rooms::RoomLimits limits, int workers = 0) {
        const auto write = [this](std::string_view line) {
            const std::scoped_lock lock(_logMutex);
            _log.emplace_back(line);
        };
        server.emplace(server::ServerOptions{.limits = limits, .workers = workers, .web = false, .log = write});
        address = server->GetAddress();
    }

    std::size_t LogLines() {
        const std::scoped_lock lock(_logMutex);
        return _log.size();
    }
    std::size_t LogLinesWith(std::string_view text) {
        const std::scoped_lock lock(_logMutex);
        return std::count_if(_log.begin(), _log.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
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

// The second room goes to the second worker. Players move between workers as they go from room to room.
TEST_F(Rooms, TwoWorkersServeOneLobby) {
    Start({}, 2);
    RelayPeer ann(address, "Ann");
    RelayPeer bob(address, "Bob");
    RelayPeer dan(address, "Dan");
    RelayPeer cid(address, "Cid");
    ann.Create({.name = "a", .maxPlayers = 8});
    bob.Create({.name = "b", .maxPlayers = 8});
    dan.Join("b");
    ASSERT_TRUE(cid.Await([&] { return cid->Counts() == OnlineCounts{4, 3, 2}; }));
    EXPECT_THAT(cid->RoomList(), ElementsAre(RoomListing{"a", true, 1, 8}, RoomListing{"b", true, 2, 8}));

    cid->JoinRandomRoom();
    ASSERT_TRUE(cid.Await([&] { return cid->InRoom(); }));
    EXPECT_EQ(cid->CurrentRoom()->Name(), "b");
    ASSERT_TRUE(bob.AwaitHeard("arrived Cid"));
    bob->SendToRoom({Call{.name = "Hi"}});
    ASSERT_TRUE(cid.AwaitHeard("call Hi from Bob"));

    cid->LeaveRoom();
    ASSERT_TRUE(cid.Await([&] { return cid->RoomList().size() == 2; }));
    cid.Create({.name = "a"});
    EXPECT_EQ(cid.heard.back(), Describe(Refusal::NameTaken));
    cid.Join("a");
    ASSERT_TRUE(ann.AwaitHeard("arrived Cid"));
    EXPECT_EQ(cid->CurrentRoom()->PlayerCount(), 2);
    EXPECT_THAT(cid.heard, ElementsAre("connected", "lobby", "entered", "call Hi from Bob", "exited", "lobby",
                                       "the name is taken", "entered"));
}

// A name kept for a create that was handed over is its creator's: nobody else may create it where it is kept, with
// no ticket or a made-up one, and a join for it, wherever it asks, hears that there is no such room, as for any name
// without one. The creator who comes with its ticket creates it.
TEST_F(Rooms, AKeptNameIsItsCreatorsAlone) {
    Start({}, 2);
    RelayPeer ann(address, "Ann");
    ann.Create({.name = "a"});
    RawPeer creator(address, "127.0.0.2");
    ASSERT_TRUE(creator.Greet());
    creator.holdHandOvers = true;
    ASSERT_EQ(creator.Create("kept"), "handed over");
    const HandOver handOver = creator.heldHandOver.value();
    EXPECT_FALSE(handOver.ticket.empty());

    RawPeer poller(address, "127.0.0.3");
    RawPeer thief({address.host, handOver.port}, "127.0.0.3");
    for (RawPeer* peer : {&poller, &thief}) {
        ASSERT_TRUE(peer->Greet());
        EXPECT_EQ(peer->Join("kept"), Describe(Refusal::NoSuchRoom));
    }
    EXPECT_EQ(thief.Create("kept"), Describe(Refusal::NameTaken));
    EXPECT_EQ(thief.Follow(handOver.port, std::to_string(std::stoll(handOver.ticket) ^ 1)),
              Describe(Refusal::NameTaken));
    EXPECT_EQ(creator.Follow(handOver.port, handOver.ticket), "entered");
    EXPECT_EQ(poller.Join("kept"), "entered");
}

// An address's joins are counted once for the whole server, where each is answered, not where it is handed on.
TEST_F(Rooms, TheLimitsOfAnAddressHoldForAllWorkers) {
    Start({.joinsPerMinutePerAddress = 3}, 2);
    RelayPeer ann(address, "Ann");
    RelayPeer bob(address, "Bob");
    ann.Create({.name = "a"});
    bob.Create({.name = "b"});
    RawPeer raw(address, "127.0.0.2");
    ASSERT_TRUE(raw.Greet());
    for (const char* room : {"b", "a", "b"}) {
        ASSERT_EQ(raw.Join(room), "entered") << room;
        ASSERT_TRUE(raw.Leave());
    }
    EXPECT_EQ(raw.Join("a"), Describe(Refusal::TooManyTries));
    EXPECT_EQ(raw.Join("b"), Describe(Refusal::TooManyTries));
}

// A room whose last player goes leaves the lists of every worker at once, and its name is free. Its player is alone
// on the second worker, so that worker's lobby goes too when it goes. The quick search meanwhile finds the real room.
TEST_F(Rooms, AnEmptiedRoomLeavesEveryListAtOnce) {
    const std::pair<const char*, std::function<void(RawPeer&)>> ways[]{
        {"leaving", [](RawPeer& raw) { ASSERT_TRUE(raw.Leave()); }},
        {"leaving the server", [](RawPeer& raw) { raw.Quit(); }},
        {"falling silent", [](RawPeer&) {}},
    };
    for (const auto& [way, go] : ways) {
        SCOPED_TRACE(way);
        Start({.silenceSeconds = 2}, 2);
        RelayPeer watcher(address, "Watcher");
        RelayPeer ann(address, "Ann");
        ann.Create({.name = "real"});
        std::optional<RawPeer> raw(std::in_place, address);
        ASSERT_TRUE(raw->Greet());
        ASSERT_EQ(raw->Create("ghost"), "entered");
        // Until it goes, it answers.
        watcher.meanwhile = [&] { raw->Read(); };
        ASSERT_TRUE(watcher.Await([&] { return watcher->Counts() == OnlineCounts{3, 2, 2}; }));
        go(*raw);
        watcher.meanwhile = nullptr;
        ASSERT_TRUE(watcher.Await([&] { return watcher->RoomList().size() == 1 && watcher->Counts().rooms == 1; }));
        EXPECT_EQ(watcher->RoomList().front().name, "real");

        RelayPeer bob(address, "Bob");
        bob->JoinRandomRoom();
        ASSERT_TRUE(bob.Await([&] { return bob->InRoom() || bob.heard.back() != "lobby"; }));
        EXPECT_EQ(bob->CurrentRoom() ? bob->CurrentRoom()->Name() : bob.heard.back(), "real");
        RelayPeer cid(address, "Cid");
        cid.Create({.name = "ghost"});
        EXPECT_TRUE(cid.HasHeard("created"));
        raw.reset();
    }
}

// What another server lists may have nobody in it, such as a room of a server that failed to withdraw it.
TEST(RoomDirectory, AQuickSearchTakesTheFullestRoomsThatHaveSomebodyInThemAndASeatFree) {
    server::rooms::RoomDirectory directory;
    const server::rooms::Place here{"", 1};
    const auto publish = [&](const std::string& name, int players, bool freeSeat, bool visible) {
        directory.Publish("vta.7", name,
                          {.place = here,
                           .listing = {.name = name, .playerCount = players, .maxPlayers = 8},
                           .visible = visible,
                           .freeSeat = freeSeat});
    };
    const std::tuple<const char*, int, bool, bool> rooms[]{
        {"empty", 0, true, true}, {"full", 8, false, true}, {"hidden", 6, true, false},
        {"two", 2, true, true},   {"three", 3, true, true},
    };
    for (const auto& [name, players, freeSeat, visible] : rooms) {
        publish(name, players, freeSeat, visible);
    }
    EXPECT_THAT(directory.FindFreeSeats("vta.7"), ElementsAre(std::pair("three", here), std::pair("two", here)));
    EXPECT_TRUE(directory.FindFreeSeats("other").empty());
}

// Two creators ask for one name while the database has answered neither: the one whose claim the database refuses
// leaves the other's reservation as it is.
TEST(RoomDirectory, ARefusedClaimErasesOnlyItsOwnReservation) {
    server::rooms::RoomDirectory directory;
    const server::rooms::Place here{"", 1};
    std::vector<server::rooms::RoomDirectory::ClaimReply> claims;
    directory.SetClaim([&](server::rooms::RoomDirectory::ClaimAsked, server::rooms::RoomDirectory::ClaimReply reply) {
        claims.push_back(std::move(reply));
    });
    const auto mail = std::make_shared<server::rooms::Mailbox>();
    std::vector<server::rooms::RoomDirectory::Reserved> answers;
    const auto reserve = [&](std::int64_t ticket) {
        EXPECT_FALSE(directory.Reserve(
            "vta.7", "r", here, here, ticket, "10.0.0.1", mail,
            [&](const server::rooms::RoomDirectory::Reserved& reserved) { answers.push_back(reserved); }));
    };
    reserve(0);
    // A ticket that another server gave: the database decides between the two.
    reserve(12345);
    ASSERT_EQ(claims.size(), 2u);
    claims[1].Send(server::rooms::RoomDirectory::Claimed::Won);
    claims[0].Send(server::rooms::RoomDirectory::Claimed::Taken);
    // The answers wait for the asker to take its mail.
    EXPECT_TRUE(answers.empty());
    mail->Deliver();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].place, here);
    EXPECT_EQ(answers[0].ticket, 12345);
    EXPECT_FALSE(answers[1].place);
    const server::rooms::DirectoryPart own = directory.OwnPart();
    ASSERT_TRUE(own.rooms.contains({"vta.7", "r"}));
    EXPECT_EQ(own.rooms.at({"vta.7", "r"}).ticket, 12345);
    directory.SetClaim(nullptr);
}

// Game versions are made up by the client: a lobby and its entries last only while somebody of that version is there,
// and a name kept for a creator that was sent to the other worker and never went lapses with its version.
// TRIAL_VERSIONS=20000 tries as many, and tells how much the process grew.
TEST_F(Rooms, MadeUpVersionsAreForgottenWithTheirConnections) {
    Start({}, 2);
    RelayPeer ann(address, "Ann");
    // With a room on the first worker, a create there goes to the other.
    ann.Create({.name = "real"});
    ASSERT_TRUE(ann->InRoom());
    for (int i = 0; i < 3; ++i) {
        RawPeer raw(address, fmt::format("127.0.0.{}", 10 + i));
        raw.Send(Encode({Hello{.gameVersion = fmt::format("made up to create {}", i)}}));
        raw.Send(Encode({CreateRoom{{.name = "x"}, {.name = "Raw"}}}));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        raw.Quit();
    }
    const auto residentKilobytes = [] {
        std::ifstream status("/proc/self/statm");
        long pages = 0;
        status >> pages >> pages;
        return pages * (sysconf(_SC_PAGESIZE) / 1024);
    };
    const long before = residentKilobytes();
    const int versions = TrialSize("TRIAL_VERSIONS", 200);
    for (int i = 0; i < versions; ++i) {
        RawPeer raw(address);
        raw.Send(Encode({Hello{.gameVersion = fmt::format("made up {}", i)}}));
        raw.Quit();
    }
    RelayPeer watcher(address, "Watcher", "made up 1");
    ASSERT_TRUE(ann.Await([&] { return server->Directory().VersionCount() == 2; }));
    EXPECT_EQ(watcher->Counts().players, 1);
    std::cout << versions << " versions: " << residentKilobytes() - before << " kB more resident\n";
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
    // Another test's server, started meanwhile, may be given the same port; a silent socket keeps it from answering.
    const int silent = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{.sin_family = AF_INET, .sin_port = htons(address.port), .sin_addr = {}};
    inet_pton(AF_INET, address.host.c_str(), &at.sin_addr);
    if (bind(silent, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        close(silent);
        GTEST_SKIP() << "another test's server took the port at once";
    }
    ASSERT_TRUE(ann.AwaitHeard("disconnected"));

    ann->Connect("vta.7");
    ann->Dispatch();
    EXPECT_THAT(ann.heard, ElementsAre("lost", "disconnected", "connect failed"));
    close(silent);
    EXPECT_FALSE(ann->InRoom());
    EXPECT_EQ(ann->LocalPlayer()->Property("frags"), 4);

    ann->SetOffline(true);
    EXPECT_TRUE(ann->IsConnected() && ann->IsMaster() && ann->InRoom());
}

TEST_F(Rooms, OneAddressTakesOnlyItsShareOfSeatsAndIsToldWhenItAsksForMore) {
    Start({.maxPeers = 12, .connectionsPerAddress = 4});
    constexpr int kShare = 4;
    const std::unique_ptr<Transport> crowd = Transport::Open(64, "127.0.0.1");
    std::set<Transport::PeerId> connected;
    std::vector<Farewell> farewells;
    const auto service = [&] {
        crowd->Service([&](const Transport::Event& event) {
            if (event.kind == Transport::Event::Kind::Connected) connected.insert(event.peer);
            if (event.kind != Transport::Event::Kind::Disconnected) return;
            connected.erase(event.peer);
            farewells.push_back(event.farewell);
        });
    };
    for (int i = 0; i < kShare; ++i) {
        crowd->Dial(address.host, address.port);
    }
    ASSERT_TRUE(Eventually(service, [&] { return connected.size() == kShare; }));

    // The spare seat tells those that ask for more why they cannot have it, in turn.
    for (int i = 0; i < 40; ++i) {
        crowd->Dial(address.host, address.port);
    }
    ASSERT_TRUE(Eventually(service, [&] { return farewells.size() >= 2; }));
    EXPECT_EQ(std::count(farewells.begin(), farewells.end(), Farewell::ServerFull), std::ssize(farewells));
    EXPECT_EQ(LogLinesWith("its address has 4 connections"), 1U);

    // Meanwhile every other address gets in, up to the server's limit.
    std::vector<std::unique_ptr<RawPeer>> newcomers;
    for (int i = 2; i < 10; ++i) {
        newcomers.push_back(std::make_unique<RawPeer>(address, fmt::format("127.0.0.{}", i)));
        EXPECT_TRUE(newcomers.back()->Greet()) << i;
    }
    EXPECT_EQ(newcomers.back()->Join("none"), Describe(Refusal::NoSuchRoom));
    EXPECT_EQ(connected.size(), kShare);

    // Once one of the crowd goes, the address may have another.
    crowd->Drop(*connected.begin(), Farewell::Leaving);
    newcomers.pop_back();
    RawPeer another(address);
    EXPECT_TRUE(another.Greet());
}

// A worker whose seats are all taken by connections that never say hello gives a newcomer the seat of the one that
// has gone longest without it, as soon as that one has had time to say it; one that has said hello keeps its seat,
// and one that has only just come is not put out by the next.
TEST_F(Rooms, AFullWorkerGivesANewcomerTheSeatOfTheLongestWithoutAHello) {
    Start({.maxPeers = 4}, 1);
    RawPeer greeted(address);
    ASSERT_TRUE(greeted.Greet());
    const double firstAt = SteadySeconds();
    std::vector<std::unique_ptr<RawPeer>> mute;
    for (int i = 0; i < 3; ++i) {
        mute.push_back(std::make_unique<RawPeer>(address, fmt::format("127.0.0.{}", i + 2)));
    }
    RawPeer tooSoon(address, "127.0.0.5");
    // A machine slow enough to take a second over this gave it the seat of a mute one.
    if (SteadySeconds() - firstAt < 0.5) {
        EXPECT_TRUE(tooSoon.IsThrownOut());
        EXPECT_EQ(LogLinesWith("the server is full"), 1U);
    }

    std::this_thread::sleep_for(std::chrono::seconds(1));
    RelayPeer newcomer(address, "Newcomer");
    EXPECT_TRUE(newcomer.HasHeard("lobby"));
    EXPECT_TRUE(mute.front()->IsThrownOut());
    EXPECT_GE(LogLinesWith("gave its seat to a newcomer"), 1U);
    EXPECT_EQ(greeted.Join("none"), Describe(Refusal::NoSuchRoom));
}

// Connections from many addresses, each with a socket of its own, that say hello, follow a newcomer's hand-over and
// count how they end up. Like the game, one that is not answered within a few seconds dials again.
class Crowd {
public:
    Crowd(const Address& server, int addresses, int connections, int firstAddress = 0) : _server(server) {
        for (int i = firstAddress; i < firstAddress + addresses; ++i) {
            for (int c = 0; c < connections; ++c) {
                Member& member =
                    _members.emplace_back(Member{Transport::Open(1, fmt::format("127.1.{}.{}", i / 200, i % 200 + 1))});
                Dial(member, server.port);
            }
        }
    }

    void Service() {
        for (Member& member : _members) {
            if (!member.connected && !member.done && SteadySeconds() - member.dialledAt > kRedialSeconds) {
                member.transport->Drop(member.peer, Farewell::Leaving);
                Dial(member, member.port);
            }
            member.transport->Service([&](const Transport::Event& event) { OnEvent(member, event); });
        }
    }

    int greeted = 0;
    int full = 0;
    int moved = 0;

private:
    static constexpr double kRedialSeconds = 3;

    struct Member {
        std::unique_ptr<Transport> transport;
        Transport::PeerId peer = 0;
        int port = 0;
        double dialledAt = 0;
        bool connected = false;
        bool done = false;
    };

    void Dial(Member& member, int port) {
        member.port = port;
        member.peer = member.transport->Dial(_server.host, port);
        member.dialledAt = SteadySeconds();
        member.connected = false;
    }

    void OnEvent(Member& member, const Transport::Event& event) {
        if (event.kind == Transport::Event::Kind::Connected) {
            member.connected = true;
            member.transport->Send(event.peer, Encode({Hello{.gameVersion = "vta.7"}}), true);
        } else if (event.kind == Transport::Event::Kind::Disconnected) {
            member.done = true;
            if (event.farewell == Farewell::ServerFull) ++full;
        } else if (const std::optional<Message> message = Decode(event.bytes)) {
            if (std::holds_alternative<Welcome>(message->body)) {
                member.done = true;
                ++greeted;
            }
            if (const auto* handOver = std::get_if<HandOver>(&message->body)) {
                member.transport->Drop(event.peer, Farewell::Leaving);
                Dial(member, handOver->port);
                ++moved;
            }
        }
    }

    const Address _server;
    std::vector<Member> _members;
};

// Every newcomer comes to the first worker, which sends it on to a roomier worker once it is near its limit. Only
// when every worker is full is a newcomer told so. TRIAL_CROWD=1 tries 128 addresses of 32 connections, twice, on 4
// workers with the full limits.
TEST_F(Rooms, NewcomersAreSpreadOverTheWorkersAndFullMeansEveryWorkerIsFull) {
    const bool trial = TrialSize("TRIAL_CROWD", 0) != 0;
    const int workers = trial ? 4 : 2;
    const int addresses = trial ? 128 : 6;
    const int perAddress = trial ? 32 : 4;
    Start(trial ? server::rooms::RoomLimits{} : server::rooms::RoomLimits{.maxPeers = 12, .connectionsPerAddress = 4},
          workers);
    Crowd crowd(address, addresses, perAddress);
    const auto service = [&] { crowd.Service(); };
    const int everyone = addresses * perAddress;
    EXPECT_TRUE(Eventually(service, [&] { return crowd.greeted + crowd.full >= everyone; }));
    EXPECT_EQ(crowd.greeted, everyone);
    EXPECT_EQ(crowd.full, 0);
    EXPECT_GT(crowd.moved, 0);

    // At full size, as many again find seats; in the small form, every worker is full.
    Crowd late(address, trial ? addresses : 1, trial ? perAddress : 1, addresses);
    const int latecomers = trial ? everyone : 1;
    const auto serviceBoth = [&] {
        crowd.Service();
        late.Service();
    };
    EXPECT_TRUE(Eventually(serviceBoth, [&] { return late.greeted + late.full >= latecomers; }));
    EXPECT_EQ(late.greeted, trial ? latecomers : 0);
    EXPECT_EQ(late.full, trial ? 0 : 1);
}

// A worker near its limit sends newcomers on, but not one that comes for a room there: a create handed to it with the
// ticket of the name kept there for it, or a join handed to it for a room there. Here the first worker holds 30 idle
// peers of its 32 seats, and so sends every newcomer to the second, where a room is; a new room then goes to the
// first, which has fewer.
TEST_F(Rooms, ACrowdedWorkerServesTheRequestsHandedToIt) {
    Start({.maxPeers = 32}, 2);
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 30; ++i) {
        idle.push_back(std::make_unique<RawPeer>(address, fmt::format("127.0.3.{}", i + 1)));
        ASSERT_TRUE(idle.back()->Greet()) << i;
    }
    const auto keepIdle = [&] {
        for (const std::unique_ptr<RawPeer>& peer : idle)
            peer->Read();
    };
    RelayPeer ann(address, "Ann");
    ann.Create({.name = "there"});
    ASSERT_TRUE(ann.AwaitHeard("entered"));

    RelayPeer bob(address, "Bob");
    bob.meanwhile = keepIdle;
    bob.Create({.name = "mine"});
    ASSERT_TRUE(bob.Await([&] { return bob.heard.size() > 2 && bob.heard.back() != "created"; }));
    EXPECT_THAT(bob.heard, ElementsAre("connected", "lobby", "created", "entered"));
    RelayPeer cid(address, "Cid");
    cid.meanwhile = keepIdle;
    cid.Join("mine");
    ASSERT_TRUE(cid.Await([&] { return cid.heard.size() > 2; }));
    EXPECT_THAT(cid.heard, ElementsAre("connected", "lobby", "entered"));
    EXPECT_TRUE(bob.AwaitHeard("arrived Cid"));

    // A newcomer is still sent on to the other worker, and from there the room is at the crowded one.
    RawPeer asker(address, "127.0.0.2");
    ASSERT_TRUE(asker.Greet());
    asker.holdHandOvers = true;
    ASSERT_EQ(asker.Join("mine"), "handed over");
    EXPECT_EQ(asker.heldHandOver.value().port, address.port);
    EXPECT_EQ(asker.Join("there"), "entered");
}

// Connections that finish connecting and then say nothing, from many addresses, at every worker's port in turn, at a
// steady rate, each until the server drops it; a sweep of the seats. It runs on a thread of its own.
class SilentSweep {
public:
    SilentSweep(const std::vector<int>& ports, int addresses, double perSecond) {
        for (int i = 0; i < addresses; ++i) {
            _senders.push_back(Transport::Open(64, fmt::format("127.5.{}.{}", i / 200, i % 200 + 1)));
        }
        _thread = std::thread([this, ports, perSecond] {
            const double began = SteadySeconds();
            std::vector<int> open(_senders.size());
            int dialled = 0;
            while (!_stopping) {
                for (std::size_t i = 0; i < _senders.size(); ++i) {
                    _senders[i]->Service([&](const Transport::Event& event) {
                        if (event.kind == Transport::Event::Kind::Disconnected) --open[i];
                    });
                }
                for (; dialled < (SteadySeconds() - began) * perSecond; ++dialled) {
                    const std::size_t sender = dialled % _senders.size();
                    if (open[sender] >= 32) continue;
                    ++open[sender];
                    _senders[sender]->Dial("127.0.0.1", ports[dialled % ports.size()]);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~SilentSweep() {
        _stopping = true;
        _thread.join();
    }

private:
    std::vector<std::unique_ptr<Transport>> _senders;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

// A trial, TRIAL_SWEPT_CREATES=1: 180 honest newcomers create rooms of fresh names, one after another, each staying in
// its room until 8 more have come, while a sweep of silent connections (SWEEP_RATE a second) at the port where
// newcomers come keeps that worker of 32 seats near full. It prints how the newcomers ended. A newcomer whose create
// was refused its own fresh name fails it; one that found no seat in time is only counted, since that is a matter of
// the worker's seats.
TEST_F(Rooms, NewcomersCreateTheirRoomsWhileASweepKeepsTheirWorkerNearFull) {
    if (TrialSize("TRIAL_SWEPT_CREATES", 0) == 0) GTEST_SKIP() << "a trial: TRIAL_SWEPT_CREATES=1 runs it";
    constexpr int kNewcomers = 180;
    constexpr int kStaying = 8;
    // The newcomers share one address, which may create as often as it likes.
    Start({.maxPeers = 32, .joinsPerMinutePerAddress = 0}, 2);
    const std::optional<SilentSweep> sweep(std::in_place, std::vector<int>{address.port}, 4,
                                           TrialSize("SWEEP_RATE", 6));
    std::this_thread::sleep_for(std::chrono::seconds(4));
    std::map<std::string, int> ended;
    std::deque<std::unique_ptr<RelayPeer>> players;
    for (int i = 0; i < kNewcomers; ++i) {
        RelayPeer& newcomer = *players.emplace_back(std::make_unique<RelayPeer>(address, "Newcomer"));
        newcomer.Create({.name = fmt::format("fresh {}", i)});
        const double until = SteadySeconds() + 10;
        while ((newcomer.heard.size() < 3 || newcomer.heard.back() == "created") && SteadySeconds() < until) {
            newcomer->Dispatch();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++ended[fmt::format("{}", fmt::join(newcomer.heard, ", "))];
        if (players.size() > kStaying) players.pop_front();
    }
    for (const auto& [end, count] : ended)
        std::cout << fmt::format("{}: {}\n", count, end);
    EXPECT_EQ(ended["connected, lobby, the name is taken"], 0);
}

// Requests to connect that are never finished, as a stranger would send them from raw sockets: each address sends its
// requests from one port, with new connection ids each round. It sends them again every `renewSeconds` on a thread of
// its own until it is destroyed, and reads nothing.
// A request to connect as the transport's library sends it: the header with a send time, then the command.
std::vector<std::uint8_t> ConnectRequest(std::uint32_t connectId) {
    std::vector<std::uint8_t> bytes;
    const auto put16 = [&](std::uint16_t value) {
        bytes.insert(bytes.end(), {std::uint8_t(value >> 8), std::uint8_t(value)});
    };
    const auto put32 = [&](std::uint32_t value) {
        put16(static_cast<std::uint16_t>(value >> 16));
        put16(static_cast<std::uint16_t>(value));
    };
    put16(0x8FFF);  // no connection yet, and a send time
    put16(0);
    bytes.insert(bytes.end(), {0x82, 0xFF});  // connect, to be acknowledged; no channel
    put16(1);
    put16(0);  // the sender's seat
    bytes.insert(bytes.end(), {0xFF, 0xFF});
    for (const std::uint32_t value : {1392u, 65536u, 1u, 0u, 0u, 5000u, 2u, 2u}) {
        put32(value);
    }
    put32(connectId);
    put32(0);
    return bytes;
}

class HalfOpenFlood {
public:
    HalfOpenFlood(const Address& server, int addresses, int requests, double renewSeconds) {
        for (int i = 0; i < addresses; ++i) {
            const int sender = socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
            inet_pton(AF_INET, fmt::format("127.2.{}.{}", i / 200, i % 200 + 1).c_str(), &from.sin_addr);
            bind(sender, reinterpret_cast<const sockaddr*>(&from), sizeof from);
            _senders.push_back(sender);
        }
        _to = {.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(server.port)), .sin_addr = {}};
        inet_pton(AF_INET, server.host.c_str(), &_to.sin_addr);
        _thread = std::thread([=, this] {
            for (std::uint32_t round = 1; !_stopping; ++round) {
                for (const int sender : _senders) {
                    for (int request = 0; request < requests; ++request) {
                        const std::vector<std::uint8_t> bytes = ConnectRequest(round * 1000 + request);
                        sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&_to),
                               sizeof _to);
                    }
                }
                std::unique_lock lock(_mutex);
                _wake.wait_for(lock, std::chrono::duration<double>(renewSeconds), [this] { return _stopping.load(); });
            }
        });
    }
    HalfOpenFlood(const HalfOpenFlood&) = delete;
    HalfOpenFlood& operator=(const HalfOpenFlood&) = delete;
    ~HalfOpenFlood() {
        {
            const std::scoped_lock lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
        for (const int sender : _senders) {
            close(sender);
        }
    }

private:
    std::vector<int> _senders;
    sockaddr_in _to{};
    std::mutex _mutex;
    std::condition_variable _wake;
    // Read by the thread between its rounds, outside the lock.
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

// How many senders a listener shows once 100 ports of one host and one port of another have answered its tokens.
std::size_t ShownOfTwoHosts(int connectionsPerAddress) {
    constexpr int kPorts = 100;
    const std::unique_ptr<Transport> listener = Transport::Listen("127.0.0.1", 0, 64, connectionsPerAddress);
    const sockaddr_in to{.sin_family = AF_INET,
                         .sin_port = htons(static_cast<std::uint16_t>(listener->Port())),
                         .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::vector<int> senders;
    for (int i = 0; i <= kPorts; ++i) {
        const int sender = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
        inet_pton(AF_INET, i < kPorts ? "127.3.0.1" : "127.3.0.2", &from.sin_addr);
        bind(sender, reinterpret_cast<const sockaddr*>(&from), sizeof from);
        const std::vector<std::uint8_t> request = ConnectRequest(static_cast<std::uint32_t>(i + 1));
        sendto(sender, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        senders.push_back(sender);
    }
    const auto serve = [&] { listener->Service([](const Transport::Event&) {}); };
    // Each sender that is asked to show its address sends the token back.
    std::set<int> answered;
    Eventually(
        [&] {
            serve();
            for (const int sender : senders) {
                std::array<std::uint8_t, 16> bytes{};
                if (recv(sender, bytes.data(), bytes.size(), MSG_DONTWAIT) != 6 || bytes[1] != 0xFE) continue;
                bytes[1] = 0xFD;
                sendto(sender, bytes.data(), 6, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
                answered.insert(sender);
            }
        },
        [&] { return answered.size() >= kPorts - 4u && answered.contains(senders.back()); });
    for (int pass = 0; pass < 10; ++pass) {
        serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const int sender : senders) {
        close(sender);
    }
    return listener->ShownAddresses();
}

// One host that answers the doorway's tokens from ever more ports has at most twice the connections it may have shown
// at once, and another host is shown beside it: no host fills the table of shown senders. A listener that takes any
// number of connections from one address, as for a crowd behind one router, shows every port that answers.
TEST(Doorway, OneHostHasOnlySoManyPortsShownAtOnce) {
    EXPECT_EQ(ShownOfTwoHosts(32), 64u + 1);
    EXPECT_GE(ShownOfTwoHosts(0), 96u + 1);
}

// A sweep from many addresses and ports that answer the doorway's tokens and never finish fills the table of shown
// senders, while requests from two addresses that never answer keep the share of the others full. A newcomer who
// dials as the game does still gets in: it takes the place of the sender that showed its address longest ago.
TEST(Doorway, ANewcomerGetsInWhileASweepFillsTheTableOfShownSenders) {
    constexpr std::size_t kMostShown = 8192;
    constexpr int kBatch = 256;
    const std::unique_ptr<Transport> listener = Transport::Listen("127.0.0.1", 0, 64);
    const sockaddr_in to{.sin_family = AF_INET,
                         .sin_port = htons(static_cast<std::uint16_t>(listener->Port())),
                         .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const auto serve = [&] { listener->Service([](const Transport::Event&) {}); };
    const auto bound = [](const std::string& from) {
        const int sender = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
        inet_pton(AF_INET, from.c_str(), &at.sin_addr);
        bind(sender, reinterpret_cast<const sockaddr*>(&at), sizeof at);
        return sender;
    };
    const auto send = [&](int sender, const std::vector<std::uint8_t>& bytes) {
        sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    };
    std::uint32_t connectId = 1;
    // The sweep comes in batches, each sender from a port of its own, so that few sockets are open at once. Those
    // that the share seats are asked nothing.
    for (int batch = 0; batch < 64 && listener->ShownAddresses() < kMostShown; ++batch) {
        std::vector<int> senders;
        for (int i = 0; i < kBatch; ++i) {
            senders.push_back(bound(fmt::format("127.4.{}.{}", batch, i % 16 + 1)));
            send(senders.back(), ConnectRequest(connectId++));
        }
        std::set<int> answered;
        Eventually(
            [&] {
                serve();
                for (const int sender : senders) {
                    std::array<std::uint8_t, 16> bytes{};
                    if (recv(sender, bytes.data(), bytes.size(), MSG_DONTWAIT) != 6 || bytes[1] != 0xFE) continue;
                    bytes[1] = 0xFD;
                    send(sender, {bytes.begin(), bytes.begin() + 6});
                    answered.insert(sender);
                }
            },
            [&] { return answered.size() + 2 >= senders.size(); });
        for (int pass = 0; pass < 10; ++pass) {
            serve();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (const int sender : senders) {
            close(sender);
        }
    }
    ASSERT_EQ(listener->ShownAddresses(), kMostShown);

    // The newcomer is served after the two that keep the share full and before the listener, so that it never finds
    // a seat of the share that has just been given back.
    const std::array<int, 2> others{bound("127.6.0.1"), bound("127.6.0.2")};
    const std::unique_ptr<Transport> newcomer = Transport::Open(1, "127.5.0.1");
    newcomer->Dial("127.0.0.1", listener->Port());
    bool connected = false;
    while (!connected && listener->ShownAddresses() == kMostShown) {
        for (const int other : others) {
            send(other, ConnectRequest(connectId++));
        }
        newcomer->Service([&](const Transport::Event& event) {
            connected = connected || event.kind == Transport::Event::Kind::Connected;
        });
        serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(connected);
    EXPECT_EQ(listener->ShownAddresses(), kMostShown);
    EXPECT_GT(listener->TurnedAwayWhenFull(), 0u);
    for (const int other : others) {
        close(other);
    }
}

// A socket bound to a loopback address of its own, that sends to one listener.
class RawSender {
public:
    RawSender(const std::string& from, int port)
        : _socket(socket(AF_INET, SOCK_DGRAM, 0)),
          _to{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr = {}} {
        sockaddr_in at{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
        inet_pton(AF_INET, from.c_str(), &at.sin_addr);
        bind(_socket, reinterpret_cast<const sockaddr*>(&at), sizeof at);
        inet_pton(AF_INET, "127.0.0.1", &_to.sin_addr);
    }
    RawSender(const RawSender&) = delete;
    RawSender& operator=(const RawSender&) = delete;
    ~RawSender() { close(_socket); }

    void Send(const std::vector<std::uint8_t>& bytes) const {
        sendto(_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&_to), sizeof _to);
    }
    // What has come, one datagram at a time; empty when nothing has.
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> bytes(2048);
        const ssize_t size = recv(_socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
        bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        return bytes;
    }

private:
    int _socket;
    sockaddr_in _to;
};

bool AsksToShowAddress(const std::vector<std::uint8_t>& answer) {
    return answer.size() == 6 && answer[0] == 0xFF && answer[1] == 0xFE;
}

// The share of seats for senders that have not shown their address is kept full by two addresses that each have as
// many requests half open as one address may and renew them as soon as they close, as a sweep does. A newcomer that
// never answers the doorway's token (its answer lost, or its address one that may show no more ports) still gets a
// seat, as soon as the longest-waiting of the share has had its time: it takes that one's seat.
TEST(Doorway, ANewcomerTakesTheSeatOfTheLongestWaitingWhenTheShareIsFull) {
    // A share of 8 seats, 4 from each sweeping address.
    const std::unique_ptr<Transport> listener = Transport::Listen("127.0.0.1", 0, 256);
    const std::array<RawSender, 2> sweep{RawSender("127.6.0.1", listener->Port()),
                                         RawSender("127.6.0.2", listener->Port())};
    RawSender newcomer("127.6.0.3", listener->Port());
    std::uint32_t connectId = 1;
    const auto sweepAgain = [&] {
        for (int request = 0; request < 4; ++request) {
            for (const RawSender& sender : sweep) {
                sender.Send(ConnectRequest(connectId++));
            }
        }
    };
    sweepAgain();
    listener->Service([](const Transport::Event&) {});
    bool seated = false;
    int asked = 0;
    // The sweep's requests are read before the newcomer's in every pass, and the seats that have had too long are
    // given back at its end, so the sweep takes every seat that is given back.
    EXPECT_TRUE(Eventually(
        [&] {
            sweepAgain();
            newcomer.Send(ConnectRequest(connectId++));
            listener->Service([](const Transport::Event&) {});
            for (std::vector<std::uint8_t> answer = newcomer.Read(); !answer.empty(); answer = newcomer.Read()) {
                asked += AsksToShowAddress(answer) ? 1 : 0;
                seated = seated || !AsksToShowAddress(answer);
            }
            for (const RawSender& sender : sweep) {
                while (!sender.Read().empty()) {
                }
            }
        },
        [&] { return seated; }));
    // It was kept out until a seat of the share had had its time.
    EXPECT_GT(asked, 0);
}

// Datagrams between a client and a listener, each way held back for a while, as over a slow link; and, when asked,
// the listener's first answer that is not a request to show the address is lost on the way, as if the client had
// never had it. The client sends to Port() on `from`, which is what the listener sees; only what comes from the
// listener's address and port is taken for the listener's.
class SlowLink {
public:
    SlowLink(int listenerPort, double delaySeconds, const std::string& from = "127.8.0.1", bool loseAnAnswer = false)
        : _delay(delaySeconds), _loseAnAnswer(loseAnAnswer) {
        _socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
        inet_pton(AF_INET, from.c_str(), &at.sin_addr);
        bind(_socket, reinterpret_cast<const sockaddr*>(&at), sizeof at);
        socklen_t size = sizeof at;
        getsockname(_socket, reinterpret_cast<sockaddr*>(&at), &size);
        _port = ntohs(at.sin_port);
        _listener = {.sin_family = AF_INET,
                     .sin_port = htons(static_cast<std::uint16_t>(listenerPort)),
                     .sin_addr = {htonl(INADDR_LOOPBACK)}};
        _thread = std::thread([this] { Run(); });
    }
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;
    ~SlowLink() {
        _stopping = true;
        _thread.join();
        close(_socket);
    }

    int Port() const { return _port; }
    // Whether the listener has sent the client anything yet.
    bool ListenerAnswered() const { return _listenerAnswered; }

private:
    struct Held {
        double due;
        std::vector<std::uint8_t> bytes;
        sockaddr_in to;
    };

    void Run() {
        std::vector<Held> held;
        sockaddr_in client{};
        while (!_stopping) {
            std::vector<std::uint8_t> bytes(4096);
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t got =
                recvfrom(_socket, bytes.data(), bytes.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &size);
            const double now = SteadySeconds();
            if (got > 0) {
                bytes.resize(static_cast<std::size_t>(got));
                const bool fromListener =
                    from.sin_port == _listener.sin_port && from.sin_addr.s_addr == _listener.sin_addr.s_addr;
                if (fromListener) {
                    _listenerAnswered = true;
                    const bool asksToShow = bytes.size() == 6 && bytes[0] == 0xFF && bytes[1] == 0xFE;
                    if (!asksToShow && std::exchange(_loseAnAnswer, false)) continue;
                } else if (client.sin_port == 0) {
                    client = from;
                } else if (from.sin_port != client.sin_port || from.sin_addr.s_addr != client.sin_addr.s_addr) {
                    continue;
                }
                held.push_back({now + _delay, std::move(bytes), fromListener ? client : _listener});
                continue;
            }
            std::erase_if(held, [&](const Held& waiting) {
                if (waiting.due > now) return false;
                sendto(_socket, waiting.bytes.data(), waiting.bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&waiting.to), sizeof waiting.to);
                return true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const double _delay;
    bool _loseAnAnswer;
    int _socket = -1;
    int _port = 0;
    sockaddr_in _listener{};
    std::atomic<bool> _stopping = false;
    std::atomic<bool> _listenerAnswered = false;
    std::thread _thread;
};

// A newcomer seated in the share, whose handshake takes the listener 2 s over a slow link (0.75 s each way, and the
// listener's first answer lost), is not put out by a flood of requests from two other addresses that comes just
// after it, though its seat is the oldest of the share: the flood's seats, several to an address and none of them ever
// finished, go to the flood's next requests once they have had 1 s, and one that may be honest keeps its seat for
// longer than its handshake takes.
TEST(Doorway, AFloodPutsOutNoNewcomerThatIsStillAnswering) {
    // A share of 8 seats.
    const std::unique_ptr<Transport> listener = Transport::Listen("127.0.0.1", 0, 256);
    const SlowLink link(listener->Port(), 0.75, "127.8.0.1", true);
    const std::unique_ptr<Transport> newcomer = Transport::Open();
    newcomer->Dial("127.8.0.1", link.Port());
    // The newcomer's side counts itself connected once it hears back, before the listener has heard it finish.
    bool connected = false;
    bool ended = false;
    const auto serve = [&] {
        listener->Service([&](const Transport::Event& event) {
            connected = connected || event.kind == Transport::Event::Kind::Connected;
        });
        newcomer->Service([&](const Transport::Event& event) {
            ended = ended || event.kind == Transport::Event::Kind::Disconnected;
        });
    };
    ASSERT_TRUE(Eventually(serve, [&] { return link.ListenerAnswered(); }));

    std::vector<std::unique_ptr<RawSender>> flood;
    for (int i = 0; i < 2; ++i) {
        flood.push_back(std::make_unique<RawSender>(fmt::format("127.9.0.{}", i + 1), listener->Port()));
    }
    std::uint32_t connectId = 1;
    const auto flooded = [&] {
        for (const std::unique_ptr<RawSender>& sender : flood) {
            sender->Send(ConnectRequest(connectId++));
            while (!sender->Read().empty()) {
            }
        }
        serve();
    };
    EXPECT_TRUE(Eventually(flooded, [&] { return connected || ended; }));
    EXPECT_TRUE(connected);
    // Meanwhile the flood's own seats went to the next of it.
    EXPECT_GT(listener->YieldedToNewcomers(), 0u);
    EXPECT_FALSE(ended);
}

// Connections from 16 addresses that come in bursts, four from each address every quarter of a second, each burst
// from ports of its own, and each connection dropped as soon as it is in: a sweep of the server's seats from many
// addresses and ports, whose bursts fill the share of the seats for senders not yet shown.
class Sweep {
public:
    explicit Sweep(const Address& server) : _server(server) {}

    void Service() {
        if (SteadySeconds() - _sweptAt >= 0.25) {
            _sweptAt = SteadySeconds();
            for (int from = 0; from < 16; ++from) {
                Sweeper& sweeper = _sweepers.emplace_back(
                    Sweeper{Transport::Open(4, fmt::format("127.11.0.{}", from + 1)), SteadySeconds()});
                for (int i = 0; i < 4; ++i) {
                    sweeper.transport->Dial(_server.host, _server.port);
                }
            }
        }
        for (Sweeper& sweeper : _sweepers) {
            sweeper.transport->Service([&](const Transport::Event& event) {
                if (event.kind != Transport::Event::Kind::Connected) return;
                ++sweeper.in;
                sweeper.transport->Drop(event.peer, Farewell::Leaving);
            });
        }
        std::erase_if(_sweepers, [](const Sweeper& sweeper) {
            return sweeper.in == 4 || SteadySeconds() - sweeper.dialledAt > 3;
        });
    }

private:
    struct Sweeper {
        std::unique_ptr<Transport> transport;
        double dialledAt = 0;
        int in = 0;
    };

    const Address _server;
    std::vector<Sweeper> _sweepers;
    double _sweptAt = 0;
};

// Newcomers that dial as the game's transport does, each over a slow link of its own, two by two from one address (as
// two players behind one router who start together): 0.75 s each way, and each loses the server's first answer to its
// request to connect, so that its handshake takes the server a round trip and the library's first wait. They come one
// every quarter of a second while requests that never finish keep the share of the seats for senders not yet shown
// full, or while a sweep of connections from many addresses and ports comes in bursts that fill the share, each dropped
// as soon as it is in. Each keeps its seat and is welcomed. TRIAL_SLOW_NEWCOMERS sets how many come, and prints how
// many lost their seats; TRIAL_ONE_WAY_MS sets the delay, and TRIAL_LOSE=0 loses nothing.
TEST_F(Rooms, NewcomersOverSlowLinksKeepTheirSeatsThroughAFloodOrASweep) {
    const int newcomers = TrialSize("TRIAL_SLOW_NEWCOMERS", 8);
    const double oneWay = TrialSize("TRIAL_ONE_WAY_MS", 750) / 1000.0;
    const bool lose = TrialSize("TRIAL_LOSE", 1) != 0;
    struct Newcomer {
        std::unique_ptr<SlowLink> link;
        std::unique_ptr<Transport> transport;
        bool welcomed = false;
        bool lost = false;
    };
    for (const bool flooded : {true, false}) {
        SCOPED_TRACE(flooded ? "a flood of requests that never finish" : "a sweep of connections");
        // A share of 8 seats for senders not yet shown.
        Start({.maxPeers = 255, .connectionsPerAddress = 32}, 1);
        std::optional<HalfOpenFlood> flood;
        std::optional<Sweep> sweep;
        if (flooded) {
            flood.emplace(address, 20, 5, 2);
        } else {
            sweep.emplace(address);
        }
        const auto sweepOn = [&] {
            if (sweep) sweep->Service();
        };
        // Long enough for the share to be full, and for the seats of the flood's first round to have had their time.
        Eventually(sweepOn, [&, began = SteadySeconds()] { return SteadySeconds() - began > 1.5; });

        std::vector<Newcomer> arrived;
        double cameAt = 0;
        const auto serve = [&] {
            sweepOn();
            if (std::ssize(arrived) < newcomers && SteadySeconds() - cameAt >= 0.25) {
                cameAt = SteadySeconds();
                const std::string from = fmt::format("127.8.1.{}", arrived.size() / 2 + 1);
                Newcomer& newcomer = arrived.emplace_back(
                    Newcomer{std::make_unique<SlowLink>(address.port, oneWay, from, lose), Transport::Open()});
                newcomer.transport->Dial(from, newcomer.link->Port());
            }
            for (Newcomer& newcomer : arrived) {
                newcomer.transport->Service([&](const Transport::Event& event) {
                    if (event.kind == Transport::Event::Kind::Connected) {
                        newcomer.transport->Send(event.peer, Encode({Hello{.gameVersion = "vta.7"}}), true);
                    } else if (event.kind == Transport::Event::Kind::Disconnected) {
                        newcomer.lost = true;
                    } else if (std::holds_alternative<Welcome>(Decode(event.bytes).value().body)) {
                        newcomer.welcomed = true;
                    }
                });
            }
        };
        const auto settled = [&] {
            return std::ssize(arrived) == newcomers && std::ranges::all_of(arrived, [](const Newcomer& newcomer) {
                       return newcomer.welcomed || newcomer.lost;
                   });
        };
        EXPECT_TRUE(Eventually(serve, settled));
        const auto lost = std::ranges::count_if(arrived, [](const Newcomer& newcomer) { return newcomer.lost; });
        if (std::getenv("TRIAL_SLOW_NEWCOMERS")) {
            std::cout << fmt::format("{}: {} of {} newcomers lost their seats\n", flooded ? "flood" : "sweep", lost,
                                     newcomers);
        }
        EXPECT_EQ(lost, 0);
        server.reset();
    }
}

// Requests to connect that never finish take at most a small share of a worker's seats, however many addresses send
// them and however often they are renewed, and each gives its seat back soon: a newcomer who dials as the game does
// gets in meanwhile, and the log tells of the full share. TRIAL_SERVER=HOST:PORT aims the trial at a server of its own.
TEST_F(Rooms, RequestsToConnectThatNeverFinishKeepNobodyOut) {
    const bool trial = TrialSize("TRIAL_HALF_OPEN", 0) != 0;
    const char* elsewhere = std::getenv("TRIAL_SERVER");
    if (!elsewhere) {
        Start(
            trial ? server::rooms::RoomLimits{} : server::rooms::RoomLimits{.maxPeers = 63, .connectionsPerAddress = 4},
            trial ? 4 : 2);
    } else {
        address = Address::Parse(elsewhere).value();
    }
    const int newcomers = trial ? 20 : 3;
    const double newcomerSeconds = trial ? 3 : 1;
    HalfOpenFlood flood(address, trial ? 125 : 20, trial ? 33 : 5, 2);
    // Long enough for every seat to be taken.
    std::this_thread::sleep_for(std::chrono::seconds(trial ? 6 : 3));
    int arrived = 0;
    for (int i = 0; i < newcomers; ++i) {
        const double dialledAt = SteadySeconds();
        RelayPeer newcomer(address, fmt::format("Newcomer {}", i));
        const bool inLobby = newcomer.HasHeard("lobby");
        arrived += inLobby ? 1 : 0;
        if (trial) {
            std::cout << fmt::format("newcomer {}: {} after {:.2f} s\n", i, inLobby ? "in the lobby" : "not in",
                                     SteadySeconds() - dialledAt);
        }
        const double rest = newcomerSeconds - (SteadySeconds() - dialledAt);
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    EXPECT_EQ(arrived, newcomers);
    if (!elsewhere) {
        EXPECT_EQ(LogLinesWith("have not shown their address are full"), 1U);
    }
}

// Players who dial as the game does, all at once, each from a socket of its own: each says hello, creates or joins the
// room of its group once it is in the lobby, and follows a hand-over to another worker with its request, as the game's
// connection does. The first of each group creates the room, and the others join once it is there. A dial that is not
// answered within the game's 3 s is counted and dialled again, as the game's connection screen does.
class Arrivals {
public:
    static constexpr int kGroup = 8;

    // `addresses` loopback addresses, the players spread over them in turn; one is 127.0.0.1.
    Arrivals(const Address& server, int players, int addresses) : _server(server) {
        for (int i = 0; i < players; ++i) {
            const int from = i % addresses;
            const std::string host =
                addresses == 1 ? "127.0.0.1" : fmt::format("127.4.{}.{}", from / 200, from % 200 + 1);
            Player& player = _players.emplace_back(Player{Transport::Open(1, host)});
            player.group = i / kGroup;
            player.creates = i % kGroup == 0;
        }
        _rooms.resize((players + kGroup - 1) / kGroup);
        _began = SteadySeconds();
        for (Player& player : _players) {
            Dial(player, server.port);
        }
    }

    void Service() {
        for (Player& player : _players) {
            if (!player.connected && SteadySeconds() - player.dialledAt > kDialSeconds) {
                ++unanswered;
                player.transport->Drop(player.peer, Farewell::Leaving);
                Dial(player, player.port);
            }
            player.transport->Service([&](const Transport::Event& event) { OnEvent(player, event); });
            if (player.inLobby && player.request.empty() && _rooms[player.group]) {
                Request(player, Encode({JoinRoom{RoomOf(player), "", {.name = "Joiner"}}}));
            }
        }
    }

    bool IsSettled() const { return entered + lost + std::ssize(refusals) >= std::ssize(_players); }
    // Seconds from the first dial until the last player entered its room.
    double lastEntered = 0;
    double slowestDial = 0;
    int entered = 0;
    int unanswered = 0;
    int lost = 0;
    std::vector<std::string> refusals;

private:
    static constexpr double kDialSeconds = 3;

    struct Player {
        std::unique_ptr<Transport> transport;
        int group = 0;
        bool creates = false;
        Transport::PeerId peer = 0;
        int port = 0;
        double dialledAt = 0;
        bool connected = false;
        bool inLobby = false;
        // The request for a room, once it is made; it goes again after a hand-over.
        std::string request;
    };

    std::string RoomOf(const Player& player) const { return fmt::format("arrivals-{}", player.group); }

    void Dial(Player& player, int port) {
        player.port = port;
        player.peer = player.transport->Dial(_server.host, port);
        player.dialledAt = SteadySeconds();
        player.connected = false;
    }

    void Request(Player& player, std::string request) {
        player.request = std::move(request);
        player.transport->Send(player.peer, player.request, true);
    }

    void OnEvent(Player& player, const Transport::Event& event) {
        if (event.kind == Transport::Event::Kind::Connected) {
            player.connected = true;
            slowestDial = std::max(slowestDial, SteadySeconds() - player.dialledAt);
            player.transport->Send(event.peer, Encode({Hello{.gameVersion = "vta.7"}}), true);
            if (!player.request.empty()) player.transport->Send(event.peer, player.request, true);
            return;
        }
        if (event.kind == Transport::Event::Kind::Disconnected) {
            ++lost;
            return;
        }
        const Message message = Decode(event.bytes).value();
        if (std::holds_alternative<LobbyEntered>(message.body)) {
            player.inLobby = true;
            if (player.creates && player.request.empty()) {
                Request(player,
                        Encode({CreateRoom{{.name = RoomOf(player), .maxPlayers = kGroup}, {.name = "Creator"}}}));
            }
        } else if (const auto* handOver = std::get_if<HandOver>(&message.body)) {
            std::optional<Message> request = Decode(player.request);
            if (auto* create = request ? std::get_if<CreateRoom>(&request->body) : nullptr) {
                create->ticket = handOver->ticket;
                player.request = Encode(std::move(*request));
            }
            player.transport->Drop(player.peer, Farewell::Leaving);
            player.inLobby = false;
            Dial(player, handOver->port);
        } else if (std::holds_alternative<RoomEntered>(message.body)) {
            ++entered;
            lastEntered = SteadySeconds() - _began;
            if (player.creates) _rooms[player.group] = true;
        } else if (const auto* refused = std::get_if<Refused>(&message.body)) {
            refusals.emplace_back(Describe(refused->reason));
        }
    }

    const Address _server;
    std::vector<Player> _players;
    // Whether each group's room is there.
    std::vector<bool> _rooms;
    double _began = 0;
};

// Players who all dial at once, from one address or from many, all reach their rooms, and every dial is answered
// within the time that the game waits: those whose address is not yet shown show it and are seated at once. So do
// they while requests that never finish fill the share of the seats for those that have not shown their address, or
// while a sweep comes in bursts that fill it, each player then from an address of its own.
// TRIAL_ARRIVALS=1 tries 2,000 players on 4 workers, and prints how long they took.
TEST_F(Rooms, PlayersWhoAllDialAtOnceAllReachTheirRooms) {
    const bool trial = TrialSize("TRIAL_ARRIVALS", 0) != 0;
    const int players = trial ? 2000 : 200;
    enum class Beside { Nothing, Flood, Sweep };
    struct Case {
        const char* name;
        int addresses;
        Beside beside;
    };
    for (const Case& form :
         {Case{"one address", 1, Beside::Nothing}, Case{"many addresses", players / 10, Beside::Nothing},
          Case{"one address beside a flood", 1, Beside::Flood},
          Case{"fresh addresses beside a flood", players, Beside::Flood},
          Case{"fresh addresses in a sweep", players, Beside::Sweep}}) {
        SCOPED_TRACE(form.name);
        // Players behind one address may all connect, as for a crowd behind one router.
        Start({.connectionsPerAddress = form.addresses == 1 ? 0 : 32,
               .joinsPerMinutePerAddress = form.addresses == 1 ? 0.0 : 60.0},
              trial ? 4 : 2);
        std::optional<HalfOpenFlood> flood;
        std::optional<Sweep> sweep;
        if (form.beside == Beside::Flood) flood.emplace(address, 40, 5, 2);
        if (form.beside == Beside::Sweep) sweep.emplace(address);
        const auto besides = [&] {
            if (sweep) sweep->Service();
        };
        if (form.beside != Beside::Nothing) {
            Eventually(besides, [&, began = SteadySeconds()] { return SteadySeconds() - began > 1; });
        }
        Arrivals arrivals(address, players, form.addresses);
        Eventually(
            [&] {
                besides();
                arrivals.Service();
            },
            [&] { return arrivals.IsSettled(); });
        if (trial) {
            std::cout << fmt::format(
                "{}: {} of {} in their rooms after {:.2f} s, the slowest dial {:.2f} s, {} dials "
                "unanswered in 3 s\n",
                form.name, arrivals.entered, players, arrivals.lastEntered, arrivals.slowestDial, arrivals.unanswered);
        }
        EXPECT_EQ(arrivals.entered, players);
        EXPECT_EQ(arrivals.unanswered, 0);
        EXPECT_EQ(arrivals.lost, 0);
        EXPECT_THAT(arrivals.refusals, testing::IsEmpty());
        server.reset();
    }
}

// A lobby that hands every join to a place where nobody answers any more, as one does in the moment after the server
// that hosted the room has died. The client goes back to it and hears that there is no such room, or no match.
TEST(HandOver, AJoinSentToAPlaceThatDoesNotAnswerIsAnsweredAndTheLobbyStays) {
    // A place that keeps its port but never answers: a port given back could be taken by a server of another test.
    const std::unique_ptr<Transport> dead = Transport::Listen("127.0.0.1", 0, 1);
    const int deadPort = dead->Port();
    const std::unique_ptr<Transport> lobby = Transport::Listen("127.0.0.1", 0, 4);
    std::atomic<bool> stopping = false;
    std::atomic<int> hellos = 0;
    std::thread serving([&] {
        while (!stopping) {
            lobby->Wait(10);
            lobby->Service([&](const Transport::Event& event) {
                if (event.kind != Transport::Event::Kind::Received) return;
                const Message message = Decode(event.bytes).value();
                if (std::holds_alternative<Hello>(message.body)) {
                    ++hellos;
                    lobby->Send(event.peer, Encode({Welcome{}}), true);
                    lobby->Send(event.peer, Encode({LobbyNews{{{.name = "r", .playerCount = 1, .maxPlayers = 8}}}}),
                                true);
                    lobby->Send(event.peer, Encode({LobbyEntered{}}), true);
                } else if (!std::holds_alternative<ClockQuery>(message.body)) {
                    lobby->Send(event.peer, Encode({HandOver{"", deadPort, "r"}}), true);
                }
            });
        }
    });
    {
        RelayPeer ann({"127.0.0.1", lobby->Port()}, "Ann");
        ann.Join("r");
        EXPECT_EQ(ann.heard.back(), Describe(Refusal::NoSuchRoom));
        ann->JoinRandomRoom();
        EXPECT_TRUE(ann.Await([&] { return ann.heard.back() != "lobby" && hellos == 3; }));
        EXPECT_EQ(ann.heard.back(), Describe(Refusal::NoMatch));
        EXPECT_TRUE(ann->IsConnected() && !ann->InRoom());
        EXPECT_THAT(ann.heard, ElementsAre("connected", "lobby", "there is no such room", "no room has a free seat"));
    }
    stopping = true;
    serving.join();
}

// Places that hand a client's requests on as a worker would: the lobby hands a create over with a ticket and a random
// join as a crowded worker hands on a newcomer, without a room; the second place hands on whatever connects, the same
// way. The client brings each request as it was, ticket included, and says as it dials that it comes for a room.
TEST(HandOver, ARequestHandedOnWithoutARoomGoesAsItWasAndSaysSoAsItDials) {
    std::array<std::unique_ptr<Transport>, 3> places;
    for (std::unique_ptr<Transport>& place : places)
        place = Transport::Listen("127.0.0.1", 0, 4);
    const int second = places[1]->Port();
    const int last = places[2]->Port();
    std::mutex mutex;
    std::vector<std::uint32_t> words;
    std::vector<std::string> asked;
    std::atomic<bool> stopping = false;
    std::thread serving([&] {
        while (!stopping) {
            places[0]->Wait(5);
            for (std::size_t i = 0; i < places.size(); ++i) {
                Transport& place = *places[i];
                place.Service([&](const Transport::Event& event) {
                    if (event.kind == Transport::Event::Kind::Connected && i > 0) {
                        const std::scoped_lock lock(mutex);
                        words.push_back(event.word);
                        if (i == 1) place.Send(event.peer, Encode({HandOver{"", last, "", ""}}), true);
                    }
                    if (event.kind != Transport::Event::Kind::Received) return;
                    const Message message = Decode(event.bytes).value();
                    if (std::holds_alternative<Hello>(message.body)) {
                        place.Send(event.peer, Encode({Welcome{}}), true);
                        place.Send(event.peer, Encode({LobbyEntered{}}), true);
                    } else if (const auto* create = std::get_if<CreateRoom>(&message.body); create && i == 0) {
                        place.Send(event.peer, Encode({HandOver{"", second, create->settings.name, "77"}}), true);
                    } else if (std::holds_alternative<JoinRandomRoom>(message.body) && i == 0) {
                        place.Send(event.peer, Encode({HandOver{"", last, "", ""}}), true);
                    } else if (i == 2 && !std::holds_alternative<ClockQuery>(message.body)) {
                        const std::scoped_lock lock(mutex);
                        if (create) asked.push_back("create with ticket " + create->ticket);
                        if (std::holds_alternative<JoinRandomRoom>(message.body)) asked.emplace_back("random join");
                        if (std::holds_alternative<JoinRoom>(message.body)) asked.emplace_back("join");
                        place.Send(event.peer, Encode({Refused{Refusal::NoMatch}}), true);
                    }
                });
            }
        }
    });
    {
        RelayPeer ann({"127.0.0.1", places[0]->Port()}, "Ann");
        ann.Create({.name = "mine"});
        ASSERT_TRUE(ann.Await([&] { return ann.heard.size() > 2; }));
        RelayPeer bob({"127.0.0.1", places[0]->Port()}, "Bob");
        bob->JoinRandomRoom();
        ASSERT_TRUE(bob.Await([&] { return bob.heard.size() > 2; }));
    }
    stopping = true;
    serving.join();
    EXPECT_THAT(asked, ElementsAre("create with ticket 77", "random join"));
    EXPECT_THAT(words, ElementsAre(kDialForRoom, kDialForRoom, kDialForRoom));
}

// Takes what a room sends, and keeps the last entry that it tells of.
class RoomBoard : public Switchboard {
public:
    void Send(std::span<const PeerId>, std::string_view bytes, bool) override {
        Message message = Decode(bytes).value();
        if (auto* entry = std::get_if<RoomEntered>(&message.body)) entered = std::move(*entry);
    }
    void Drop(PeerId, Farewell) override {}
    double SilentSeconds(PeerId) const override { return 0; }
    std::size_t QueuedBytes(PeerId) const override { return 0; }
    std::string AddressOf(PeerId) const override { return "127.0.0.1:1"; }
    std::string HostOf(PeerId) const override { return "127.0.0.1"; }

    std::optional<RoomEntered> entered;
};

// Takes what a reception sends, counted by peer, and fails to send to one peer, as when memory runs out. Peer N is at
// the address 127.0.0.N.
class FailingBoard : public Switchboard {
public:
    void Send(std::span<const PeerId> peers, std::string_view, bool) override {
        for (const PeerId peer : peers) {
            if (peer == failing) throw std::bad_alloc();
            ++sent[peer];
        }
    }
    void Drop(PeerId peer, Farewell) override { dropped.push_back(peer); }
    double SilentSeconds(PeerId) const override { return 0; }
    std::size_t QueuedBytes(PeerId) const override { return 0; }
    std::string AddressOf(PeerId peer) const override { return HostOf(peer) + ":1"; }
    std::string HostOf(PeerId peer) const override { return fmt::format("127.0.0.{}", peer); }

    PeerId failing = -1;
    std::map<PeerId, int> sent;
    std::vector<PeerId> dropped;
};

// A reception on a board of its own, and what it logs.
struct ReceptionOnBoard {
    ReceptionOnBoard()
        : reception(board, directory, addresses, {"", 1}, limits,
                    [this](std::string_view line) { log.emplace_back(line); }) {}

    void Tell(Transport::Event::Kind kind, Switchboard::PeerId peer, const std::string& bytes = "") {
        reception.OnEvent({kind, peer, bytes, Farewell::Silence});
    }

    FailingBoard board;
    server::rooms::RoomDirectory directory;
    const server::rooms::RoomLimits limits;
    server::rooms::AddressBook addresses{limits};
    std::vector<std::string> log;
    server::rooms::Reception reception;
};

// What serving one peer raises, other than its own misbehaviour, ends that peer's connection alone, with one line that
// names it and the kind of failure; the worker goes on serving the others. So does an answer that fails.
TEST(Reception, AFailureWhileServingOnePeerEndsThatPeerAlone) {
    using Kind = Transport::Event::Kind;
    ReceptionOnBoard on;
    on.Tell(Kind::Connected, 1);
    on.Tell(Kind::Connected, 2);
    on.board.failing = 2;
    const std::string hello = Encode({Hello{.gameVersion = "vta.7"}});
    on.Tell(Kind::Received, 1, hello);
    EXPECT_NO_THROW(on.Tell(Kind::Received, 2, hello));
    EXPECT_THAT(on.board.dropped, ElementsAre(2));
    ASSERT_EQ(on.log.size(), 1u);
    EXPECT_THAT(on.log[0], testing::AllOf(testing::HasSubstr("127.0.0.2:1"), testing::HasSubstr("bad_alloc")));
    on.board.sent.clear();
    on.Tell(Kind::Received, 1, Encode({ClockQuery{1.0}}));
    EXPECT_EQ(on.board.sent[1], 1);
    // Whatever the peer sends after it was dropped finds nobody.
    EXPECT_NO_THROW(on.Tell(Kind::Received, 2, hello));

    server::rooms::Mailbox mail;
    std::vector<std::string> ran;
    mail.Post([] { throw std::runtime_error("lost"); });
    mail.Post([&] { ran.emplace_back("after"); });
    EXPECT_NO_THROW(mail.Deliver([&] { ran.push_back(server::CurrentFailureKind()); }));
    EXPECT_THAT(ran, ElementsAre("std::runtime_error: lost", "after"));
}

// A churn of misbehaving connections writes 60 lines a minute at most; the next line after that says how many went
// unlogged.
TEST(Reception, WhatPeersCauseIsLoggedOnlySoOften) {
    using Kind = Transport::Event::Kind;
    ReceptionOnBoard on;
    for (Switchboard::PeerId peer = 1; peer <= 100; ++peer) {
        on.Tell(Kind::Connected, peer);
        on.Tell(Kind::Received, peer, "not a message");
    }
    EXPECT_EQ(on.board.dropped.size(), 100u);
    EXPECT_EQ(on.log.size(), 60u);

    double now = 0;
    std::vector<std::string> lines;
    const server::LogSink capped =
        server::CapLines([&](std::string_view line) { lines.emplace_back(line); }, 2, [&] { return now; });
    for (const char* line : {"a", "b", "c", "d"}) {
        capped(line);
    }
    now = 61;
    capped("e");
    EXPECT_THAT(lines, ElementsAre("a", "b", "e (2 more such lines were not logged)"));
}

TEST(Room, ChurnDoesNotCloseItAndNoIdIsGivenTwiceAtOnce) {
    constexpr double kRest = server::rooms::Room::kIdRestSeconds;
    RoomBoard board;
    server::rooms::Room room(board, {.name = "r"});
    double now = 0;
    const int ann = room.Admit(1, {.name = "Ann"}, now);
    const int bob = room.Admit(2, {.name = "Bob"}, now);
    // Ann's bot lives on, and keeps her id, with its view ids, from being given again.
    const int annBot = ann * kViewIdsPerActor + 1;
    room.Handle(Spawn{.sender = ann, .viewId = annBot, .templateName = "bot", .tenure = Tenure::Room});
    room.Dismiss(ann, now);

    // Ten joins a second for seven minutes, each guest staying for the next three.
    std::deque<int> present;
    std::map<int, double> leftAt;
    for (int join = 0; join < 3 * kLastActorId; ++join) {
        now += 0.1;
        ASSERT_EQ(room.WhyNotAdmit("", now), std::nullopt) << join;
        const int id = room.Admit(3, {.name = "Guest"}, now);
        ASSERT_TRUE(id > 0 && id <= kLastActorId && id != ann && id != bob) << id;
        ASSERT_EQ(std::count(present.begin(), present.end(), id), 0) << id;
        if (leftAt.contains(id)) {
            ASSERT_GE(now - leftAt[id], kRest) << id;
        }
        ASSERT_EQ(board.entered.value().masterId, bob);
        present.push_back(id);
        if (present.size() > 3) {
            room.Dismiss(present.front(), now);
            leftAt[present.front()] = now;
            present.pop_front();
        }
    }
    EXPECT_GT(leftAt.size(), kLastActorId - 10U);

    // Ids that go faster than they rest close the room until one has rested.
    now += kRest;
    int burst = 0;
    for (; burst < 2 * kLastActorId && !room.WhyNotAdmit("", now); ++burst) {
        room.Dismiss(room.Admit(3, {.name = "Guest"}, now), now);
    }
    EXPECT_EQ(burst, kLastActorId - 5);  // all but Ann's, Bob's and those of the three guests
    EXPECT_EQ(room.WhyNotAdmit("", now + kRest - 1), Refusal::Closed);
    EXPECT_EQ(room.WhyNotAdmit("", now + kRest), std::nullopt);

    // Once her bot is gone, Ann's id is the first to be given again.
    room.Handle(Despawn{.sender = bob, .viewId = annBot});
    EXPECT_EQ(room.Admit(3, {.name = "Guest"}, now), ann);
}

TEST(Allowance, ARateBelowOneAMinuteAllowsOneAtATime) {
    server::rooms::Allowance allowance;
    EXPECT_TRUE(allowance.Take(0, 0.5));
    EXPECT_FALSE(allowance.Take(119, 0.5));
    EXPECT_TRUE(allowance.Take(120, 0.5));
}

TEST_F(Rooms, APeerAndAnAddressJoinOnlySoOften) {
    Start({.joinsPerMinute = 3, .joinsPerMinutePerAddress = 5});
    RelayPeer ann(address, "Ann");
    ann.Create({.name = "r"});
    RawPeer first(address, "127.0.0.2");
    RawPeer second(address, "127.0.0.2");
    RawPeer other(address, "127.0.0.3");
    for (RawPeer* peer : {&first, &second, &other}) {
        ASSERT_TRUE(peer->Greet());
    }
    const std::string limited = Describe(Refusal::TooManyTries);
    // A join that finds no room costs one too, so that asking again and again for a name pays.
    ASSERT_EQ(first.Join("none"), Describe(Refusal::NoSuchRoom));
    for (int join = 0; join < 2; ++join) {
        ASSERT_EQ(first.Join("r"), "entered");
        ASSERT_TRUE(first.Leave());
    }
    EXPECT_EQ(first.Join("none"), limited);
    EXPECT_EQ(first.Join("r"), limited);
    for (int join = 0; join < 2; ++join) {
        ASSERT_EQ(second.Join("r"), "entered");
        ASSERT_TRUE(second.Leave());
    }
    EXPECT_EQ(second.Join("r"), limited);
    EXPECT_EQ(other.Join("r"), "entered");
}

// Within its rate a client hears why, and a taken name costs it nothing; once its joins are spent it hears "too many
// tries" whatever it asks for, so that which names exist, here or on another worker, cannot be read off.
TEST_F(Rooms, AClientWhoseJoinsAreSpentLearnsNothingOfWhichNamesExist) {
    Start({.joinsPerMinute = 2}, 2);
    RelayPeer ann(address, "Ann");
    RelayPeer bob(address, "Bob");
    ann.Create({.name = "here"});
    bob.Create({.name = "there"});
    // The first room is on the first worker, the second on the other, which has fewer.
    ASSERT_TRUE(ann->InRoom() && bob->InRoom());
    RawPeer raw(address, "127.0.0.2");
    ASSERT_TRUE(raw.Greet());
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(raw.Create("here"), Describe(Refusal::NameTaken));
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(raw.Join("none"), Describe(Refusal::NoSuchRoom));
    }
    const std::pair<const char*, std::function<std::string()>> asked[]{
        {"create a taken name", [&] { return raw.Create("here"); }},
        {"create a taken name elsewhere", [&] { return raw.Create("there"); }},
        {"create a free name", [&] { return raw.Create("free"); }},
        {"join a room here", [&] { return raw.Join("here"); }},
        {"join a room elsewhere", [&] { return raw.Join("there"); }},
        {"join no room", [&] { return raw.Join("none"); }},
    };
    for (const auto& [what, ask] : asked) {
        EXPECT_EQ(ask(), Describe(Refusal::TooManyTries)) << what;
    }
}

TEST_F(Rooms, APeerThatReadsTooSlowlyIsDroppedWithOneLineAndTheOthersGetAll) {
    Start({.queuedBytes = 64 * 1024, .queuedSeconds = 1});
    RelayPeer ann(address, "Ann");
    RelayPeer bob(address, "Bob");
    ann.Create({.name = "r"});
    bob.Join("r");
    RawPeer slow(address);
    slow.Enter("r");
    ASSERT_TRUE(ann.AwaitHeard("arrived Raw"));

    // It reads twice a second, and so is never silent.
    double lastRead = SteadySeconds();
    ann.meanwhile = [&] {
        if (SteadySeconds() - lastRead < 0.5) return;
        slow.Read();
        lastRead = SteadySeconds();
    };
    const std::string load(1000, 'x');
    for (int call = 0; call < 1000; ++call) {
        ann->SendToRoom({Call{.name = "Load", .arguments = {load}}});
    }
    ann->SendToRoom({Call{.name = "Done"}});
    ASSERT_TRUE(ann.AwaitHeard("departed Raw"));
    EXPECT_EQ(LogLinesWith("it reads too slowly"), 1U);
    EXPECT_EQ(LogLines(), 1U);
    EXPECT_TRUE(slow.IsThrownOut());
    EXPECT_TRUE(bob.AwaitHeard("call Done from Ann"));
}

TEST_F(Rooms, ALateJoinerHasTimeToTakeAFullRoomSlowly) {
    Start({.queuedBytes = 64 * 1024, .queuedSeconds = 1});
    RelayPeer ann(address, "Ann");
    RelayPeer bob(address, "Bob");
    ann.Create({.name = "r"});
    bob.Join("r");
    constexpr int kObjects = server::rooms::kMaxObjectsPerOwner;
    const int firstView = ann->LocalPlayer()->Id() * kViewIdsPerActor;
    for (int object = 1; object <= kObjects; ++object) {
        const std::string name = object == kObjects ? "last" : "crate";
        ann->SendToRoom({Spawn{.viewId = firstView + object, .templateName = name, .data = {std::string(900, 'x')}}});
    }
    ASSERT_TRUE(bob.AwaitHeard("spawn last from Ann"));

    // 240 kB come at once to one who reads once a second.
    RawPeer slow(address);
    slow.Enter("r");
    const double until = SteadySeconds() + 4;
    double lastRead = SteadySeconds();
    ann.meanwhile = [&] {
        if (SteadySeconds() - lastRead < 1) return;
        slow.Read();
        lastRead = SteadySeconds();
    };
    ann.Await([&] { return SteadySeconds() > until; });
    EXPECT_EQ(LogLines(), 0U);
    EXPECT_TRUE(slow.Leave());
}

TEST_F(Rooms, WrongPasswordsAreLimitedPerAddressAndPerRoomAndLogged) {
    Start({.wrongPasswordsPerMinutePerAddress = 3, .wrongPasswordsPerMinutePerRoom = 5});
    RelayPeer ann(address, "Ann");
    ann.Create({.name = "locked", .password = "1234"});
    RelayPeer hermit(address, "Hermit");
    hermit.Create({.name = "open"});
    const std::string wrong = Describe(Refusal::WrongPassword);
    const std::string unchecked = Describe(Refusal::TooManyTries);
    RawPeer guesser(address, "127.0.0.2");
    RawPeer neighbour(address, "127.0.0.2");
    RawPeer stranger(address, "127.0.0.3");
    RawPeer friendly(address, "127.0.0.4");
    RawPeer returner(address, "127.0.0.5");
    RawPeer annsFriend(address, "127.0.0.1");
    for (RawPeer* peer : {&guesser, &neighbour, &stranger, &friendly, &returner, &annsFriend}) {
        ASSERT_TRUE(peer->Greet());
    }
    ASSERT_EQ(returner.Join("locked", "1234"), "entered");
    ASSERT_TRUE(returner.Leave());

    // The address has used its tries: even the right password is no longer checked, whichever peer sends it.
    for (const char* password : {"0000", "0001", "0002"}) {
        EXPECT_EQ(guesser.Join("locked", password), wrong) << password;
    }
    EXPECT_EQ(guesser.Join("locked", "1234"), unchecked);
    EXPECT_EQ(neighbour.Join("locked", "1234"), unchecked);
    EXPECT_EQ(LogLinesWith("A wrong password for the room \"locked\" from 127.0.0.2:"), 3U);
    EXPECT_EQ(LogLinesWith("the address may try no more"), 1U);

    // Other addresses use up what the room takes.
    EXPECT_EQ(stranger.Join("locked", "0003"), wrong);
    EXPECT_EQ(stranger.Join("locked", "0004"), wrong);
    EXPECT_EQ(LogLinesWith("the room takes no more"), 1U);
    EXPECT_EQ(friendly.Join("locked", "1234"), unchecked);
    EXPECT_EQ(LogLines(), 5U);

    // But it still checks the passwords from the addresses of its members and of those who left it lately.
    EXPECT_EQ(annsFriend.Join("locked", "1234"), "entered");
    EXPECT_EQ(returner.Join("locked", "1234"), "entered");

    // A name cannot forge a line.
    RelayPeer liar(address, "Liar");
    liar.Create({.name = "x\n2026-01-01 00:00:00 Dropped 1.2.3.4:5: forged", .password = "y"});
    EXPECT_EQ(friendly.Join("x\n2026-01-01 00:00:00 Dropped 1.2.3.4:5: forged", "z"), wrong);
    EXPECT_EQ(LogLinesWith("\"x\\x0a2026-01-01 00:00:00 Dropped 1.2.3.4:5: forged\""), 1U);

    // Other rooms are not affected.
    EXPECT_EQ(guesser.Join("open"), "entered");
}

}  // namespace
}  // namespace vantorra
