#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "protocol/encoding.h"
#include "protocol/messages.h"
#include "server/rooms/shared_rooms.h"
#include "server/server.h"
#include "server/tables/database.h"
#include "support/patience.h"
#include "support/relay_peer.h"
#include "support/throw_away_postgres.h"

namespace vantorra {
namespace {

using namespace protocol;

// Long enough for every server on the database to have written and read a few times.
constexpr auto kSettle = std::chrono::milliseconds(1000);

// Runs a server in a process of its own, made before this one has any threads so that it can be stopped or killed,
// with a room of each name, each created by a player of its own. Its id once every room is in and has had kSettle to
// be written, or -1.
pid_t HostInAProcessOfItsOwn(server::ServerOptions options, const std::vector<std::string>& names) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t host = fork();
    if (host < 0) return -1;
    if (host == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const server::Server server(std::move(options));
        std::vector<std::unique_ptr<RelayPeer>> players;
        bool entered = true;
        for (const std::string& name : names) {
            players.push_back(std::make_unique<RelayPeer>(server.GetAddress(), fmt::format("P{}", players.size())));
            players.back()->Create({.name = name, .maxPlayers = 8});
            entered = entered && (*players.back())->InRoom();
        }
        std::this_thread::sleep_for(kSettle);
        const char state = entered ? 'y' : 'n';
        [[maybe_unused]] const auto written = write(ready[1], &state, 1);
        for (;;)
            pause();
    }
    close(ready[1]);
    pollfd waiting{ready[0], POLLIN, 0};
    char state = 0;
    const bool isUp = poll(&waiting, 1, 60'000) == 1 && read(ready[0], &state, 1) == 1 && state == 'y';
    close(ready[0]);
    if (isUp) return host;
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    return -1;
}

// A client that creates rooms and follows a hand-over only when it is told to, as over a slow line.
class Creator {
public:
    explicit Creator(const Address& server, const std::string& from = "127.0.0.1")
        : _host(server.host), _transport(Transport::Open(1, from)) {
        Connect(server.port);
    }

    // Returns "entered", "handed over" or the reason for the refusal.
    std::string Create(const std::string& name) {
        _answer.clear();
        _transport->Send(
            _peer,
            Encode({CreateRoom{{.name = name, .maxPlayers = 8}, {.name = "Creator"}, std::exchange(_ticket, "")}}),
            true);
        Eventually([this] { Read(); }, [this] { return !_answer.empty(); });
        return _answer;
    }
    // Leaves the room that it is in.
    void Leave() {
        _answer.clear();
        _transport->Send(_peer, Encode({LeaveRoom{}}), true);
        Eventually([this] { Read(); }, [this] { return _answer == "left"; });
    }
    // Goes where the last create was handed, and brings its ticket to the next create.
    void Follow() {
        Connect(_handedTo);
        _ticket = _handedTicket;
    }
    int HandedTo() const { return _handedTo; }

private:
    void Connect(int port) {
        if (_isConnected) _transport->Drop(_peer, Farewell::Leaving);
        _isConnected = false;
        _peer = _transport->Dial(_host, port);
        Eventually([this] { Read(); }, [this] { return _isConnected; });
        _transport->Send(_peer, Encode({Hello{.gameVersion = "vta.7"}}), true);
    }

    void Read() {
        _transport->Service([this](const Transport::Event& event) {
            if (event.peer != _peer) return;
            if (event.kind == Transport::Event::Kind::Connected) _isConnected = true;
            if (event.kind != Transport::Event::Kind::Received) return;
            const Message message = Decode(event.bytes).value();
            if (const auto* handOver = std::get_if<HandOver>(&message.body)) {
                _handedTo = handOver->port;
                _handedTicket = handOver->ticket;
                _answer = "handed over";
            }
            if (std::holds_alternative<RoomEntered>(message.body)) _answer = "entered";
            if (std::holds_alternative<RoomExited>(message.body)) _answer = "left";
            if (const auto* refused = std::get_if<Refused>(&message.body)) _answer = Describe(refused->reason);
        });
    }

    const std::string _host;
    std::unique_ptr<Transport> _transport;
    Transport::PeerId _peer = 0;
    bool _isConnected = false;
    int _handedTo = 0;
    std::string _handedTicket;
    std::string _ticket;
    std::string _answer;
};

// A UDP port of loopback that was free a moment ago.
int FreeUdpPort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof(address);
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(probe);
    if (!bound) throw std::runtime_error("no free port");
    return ntohs(address.sin_port);
}

// The size of a trial, from the environment.
int TrialSize(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// Two players in a room, one of whom sends the other a state 10 times a second, on a thread of their own: how a game
// on the worker fares meanwhile.
class HonestPair {
public:
    explicit HonestPair(const Address& server, const std::string& room = "pair")
        : _host(server.host), _transport(Transport::Open(2, "127.0.3.1")) {
        _sender = Enter(server.port, CreateRoom{{.name = room, .maxPlayers = 8}, {.name = "Sender"}});
        _receiver = Enter(server.port, JoinRoom{.name = room, .player = {.name = "Receiver"}});
        _thread = std::thread([this] { Run(); });
    }
    ~HonestPair() {
        _running = false;
        _thread.join();
    }
    HonestPair(const HonestPair&) = delete;
    HonestPair& operator=(const HonestPair&) = delete;

    bool InRoom() const { return _entered == 2; }
    // In seconds, between two states that reached the receiver, or since the last one.
    double LargestGap() const {
        const std::scoped_lock lock(_mutex);
        return std::max(_largestGap, _lastState > 0 ? SteadySeconds() - _lastState : 0.0);
    }
    bool WasDropped() const { return _dropped; }

private:
    template <class Request>
    Transport::PeerId Enter(int port, Request request) {
        bool connected = false;
        const int before = _entered;
        const Transport::PeerId peer = _transport->Dial(_host, port);
        Eventually([&] { Service(peer, connected); }, [&] { return connected; });
        _transport->Send(peer, Encode({Hello{.gameVersion = "vta.7"}}), true);
        _transport->Send(peer, Encode({std::move(request)}), true);
        Eventually([&] { Service(peer, connected); }, [&] { return _entered > before; });
        return peer;
    }

    void Service(Transport::PeerId waited, bool& connected) {
        _transport->Service([&](const Transport::Event& event) {
            if (event.kind == Transport::Event::Kind::Connected && event.peer == waited) connected = true;
            if (event.kind == Transport::Event::Kind::Disconnected) _dropped = true;
            if (event.kind != Transport::Event::Kind::Received) return;
            const Message message = Decode(event.bytes).value();
            if (std::holds_alternative<RoomEntered>(message.body)) ++_entered;
            if (std::holds_alternative<State>(message.body) && event.peer == _receiver) {
                const std::scoped_lock lock(_mutex);
                const double now = SteadySeconds();
                if (_lastState > 0) _largestGap = std::max(_largestGap, now - _lastState);
                _lastState = now;
            }
        });
    }

    void Run() {
        bool connected = true;
        double nextState = 0;
        const double until = SteadySeconds() + 120;
        while (_running && SteadySeconds() < until) {
            if (SteadySeconds() >= nextState) {
                _transport->Send(
                    _sender, Encode({State{.time = SteadySeconds(), .views = {{kViewIdsPerActor + 1, {}}}}}), false);
                nextState = SteadySeconds() + 0.1;
            }
            Service(-1, connected);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    const std::string _host;
    std::unique_ptr<Transport> _transport;
    Transport::PeerId _sender = -1;
    Transport::PeerId _receiver = -1;
    std::atomic<int> _entered = 0;
    std::atomic<bool> _dropped = false;
    std::atomic<bool> _running = true;
    mutable std::mutex _mutex;
    double _lastState = 0;
    double _largestGap = 0;
    std::thread _thread;
};

std::string ListingText(const RoomListing& listing) {
    return ToHex(Encode({LobbyNews{{listing}, {}}}));
}

// Servers on one database, in SQLite or PostgreSQL.
class SharedRooms : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        database = folder.Path() + "/shared.sqlite";
        if (!GetParam()) return;
        if (ThrowAwayPostgres::FindPrograms().empty())
            GTEST_SKIP() << "PostgreSQL is not installed, so rooms are shared on SQLite only";
        database = postgres.emplace().Connection();
    }

    // A server with one worker, or a lobby that hosts no rooms.
    server::ServerOptions Options(bool hostsRooms = true) {
        return {.database = database,
                .workers = 1,
                .shareRoomsAs = "127.0.0.1",
                .hostsRooms = hostsRooms,
                .web = false,
                .log = [this, hostsRooms](std::string_view line) {
                    const std::scoped_lock lock(_logMutex);
                    _log.emplace_back(std::string(hostsRooms ? "host: " : "lobby: ") + std::string(line));
                }};
    }
    std::size_t LogLinesWith(std::string_view text) {
        const std::scoped_lock lock(_logMutex);
        return std::count_if(_log.begin(), _log.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // The database's clock, in milliseconds.
    std::string Clock() const {
        return GetParam() ? "CAST(FLOOR(EXTRACT(EPOCH FROM clock_timestamp()) * 1000) AS BIGINT)"
                          : "CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER)";
    }
    // Rows that a server of the owner "hand" would have written, stamped `ahead` ms from now.
    void WriteByHand(server::tables::Database& shared, std::int64_t ahead, const std::string& port,
                     const std::string& listing) {
        const std::string seen = fmt::format("{} + {}", Clock(), ahead);
        shared.Execute(
            "CREATE TABLE IF NOT EXISTS room_servers (owner TEXT NOT NULL PRIMARY KEY, seen BIGINT NOT NULL)");
        shared.Execute(fmt::format("INSERT INTO room_servers (owner, seen) VALUES ('hand', {})", seen));
        shared.Execute(fmt::format("INSERT INTO room_places VALUES ('10.9.9.9', {}, 'hand', {})", port, seen));
        shared.Execute(
            fmt::format("INSERT INTO shared_rooms VALUES ('vta.7', 'ghost', '10.9.9.9', 7000, 'hand', ?, 1, 1, 0, {})",
                        seen),
            {listing});
        shared.Execute(
            fmt::format("INSERT INTO room_counts VALUES ('vta.7', '10.9.9.9', {}, 'hand', 50, 3, {})", port, seen));
    }

    // Another connection keeps the others from claiming names for as long as `hold` runs: on SQLite it holds the
    // file's lock for writing, on PostgreSQL the lock of the table of rooms. With TRIAL_STOP=1, PostgreSQL stops
    // instead.
    void HoldWrites(const std::function<void()>& hold) {
        if (GetParam() && std::getenv("TRIAL_STOP") != nullptr) {
            postgres->SignalAll(SIGSTOP);
            hold();
            postgres->SignalAll(SIGCONT);
            return;
        }
        server::tables::Database holder(database);
        struct Undone {};
        try {
            holder.Transaction([&] {
                if (GetParam()) {
                    holder.Execute("LOCK TABLE shared_rooms IN EXCLUSIVE MODE");
                } else {
                    holder.Execute("INSERT INTO room_servers (owner, seen) VALUES ('holder', 0)");
                }
                hold();
                throw Undone();
            });
        } catch (const Undone&) {
        }
    }

    TemporaryFolder folder;
    std::optional<ThrowAwayPostgres> postgres;
    std::string database;

    // What the servers said tells why a test of several threads failed.
    void TearDown() override {
        if (!HasFailure()) return;
        const std::scoped_lock lock(_logMutex);
        for (const std::string& line : _log) {
            std::cerr << "log: " << line << '\n';
        }
    }

private:
    std::mutex _logMutex;
    std::vector<std::string> _log;
};

// A lobby that hosts no rooms and a room host share one database: the lobby's players meet in the host's room, and
// the lobby lists it and counts its players until the host stops.
TEST_P(SharedRooms, ALobbyHandsItsPlayersToTheRoomsOfAnotherServer) {
    std::optional<server::Server> host(Options());
    const server::Server lobby(Options(false));
    std::this_thread::sleep_for(kSettle);

    RelayPeer ann(lobby.GetAddress(), "Ann");
    RelayPeer bob(lobby.GetAddress(), "Bob");
    RelayPeer watcher(lobby.GetAddress(), "Watcher");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    ASSERT_TRUE(bob.Await([&] { return bob->RoomList().size() == 1; }));
    bob.Join("r");
    ASSERT_TRUE(ann.AwaitHeard("arrived Bob"));
    EXPECT_TRUE(watcher.Await([&] {
        return watcher->Counts() == OnlineCounts{3, 2, 1} &&
               watcher->RoomList() == std::vector{RoomListing{"r", true, 2, 8}};
    }));
    server::tables::Database shared(database);
    EXPECT_EQ(shared.Query("SELECT port FROM shared_rooms WHERE reserved = 0", 1),
              std::vector<server::tables::Database::Row>{{std::to_string(host->GetAddress().port)}});

    host.reset();
    EXPECT_TRUE(watcher.Await([&] { return watcher->RoomList().empty(); }));
    EXPECT_TRUE(ann.AwaitHeard("disconnected"));
    EXPECT_EQ(LogLinesWith("Cannot"), 0);
}

// A room whose only player goes, the only one on its server, leaves the other server's lobby, the counts and the
// shared tables, and its name is free.
TEST_P(SharedRooms, ARoomWhoseLastPlayerGoesLeavesTheOtherServersAndTheTables) {
    const server::Server host(Options());
    const server::Server lobby(Options(false));
    std::this_thread::sleep_for(kSettle);

    RelayPeer watcher(lobby.GetAddress(), "Watcher");
    std::optional<RelayPeer> ann(std::in_place, lobby.GetAddress(), "Ann");
    ann->Create({.name = "r"});
    ASSERT_TRUE((*ann)->InRoom());
    ASSERT_TRUE(watcher.Await([&] { return watcher->Counts() == OnlineCounts{2, 1, 1}; }));
    ann.reset();
    EXPECT_TRUE(watcher.Await([&] { return watcher->Counts() == OnlineCounts{1, 0, 0}; }));
    EXPECT_TRUE(watcher->RoomList().empty());
    server::tables::Database shared(database);
    EXPECT_TRUE(shared.Query("SELECT name FROM shared_rooms", 1).empty());
    watcher.Create({.name = "r"});
    EXPECT_TRUE(watcher.HasHeard("created"));
}

// The name waits for its creator at the server it was sent to, which calls itself by another name than the lobby
// does, and for that creator alone; and only as many names are kept for one connection as it has joins, none for a
// create that was refused.
TEST_P(SharedRooms, ANameIsKeptOnlyForACreateThatWasHandedOverAndForAsLongAsItsCreatorTakes) {
    const server::Server host(Options());
    const server::Server lobby(Options(false));
    std::this_thread::sleep_for(kSettle);

    Creator late(lobby.GetAddress());
    ASSERT_EQ(late.Create("r"), "handed over");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Creator thief({lobby.GetAddress().host, late.HandedTo()}, "127.0.0.4");
    EXPECT_EQ(thief.Create("r"), Describe(Refusal::NameTaken));
    late.Follow();
    EXPECT_EQ(late.Create("r"), "entered");
    // One that follows at once may come before the server it was sent to has read the name's row.
    Creator quick(lobby.GetAddress(), "127.0.0.5");
    ASSERT_EQ(quick.Create("q"), "handed over");
    quick.Follow();
    EXPECT_EQ(quick.Create("q"), "entered");

    Creator greedy(lobby.GetAddress(), "127.0.0.2");
    std::vector<std::string> answers;
    for (int i = 0; i < 20; ++i) {
        answers.push_back(greedy.Create(fmt::format("fresh {}", i)));
    }
    const auto handedOver = std::count(answers.begin(), answers.end(), "handed over");
    EXPECT_EQ(handedOver, 12);
    EXPECT_EQ(answers.back(), Describe(Refusal::TooManyTries));
    std::this_thread::sleep_for(kSettle);
    server::tables::Database shared(database);
    EXPECT_EQ(shared.Query("SELECT name FROM shared_rooms WHERE reserved <> 0", 1).size(), handedOver);
    EXPECT_EQ(Creator(lobby.GetAddress(), "127.0.0.3").Create("fresh 19"), "handed over");
}

// An address whose reservations are spent hears "too many tries" for a taken name and a free one alike, and learns
// nothing of which names exist; another address is answered as before.
TEST_P(SharedRooms, AnAddressWhoseReservationsAreSpentCannotTellTakenNamesFromFree) {
    const server::Server host(Options());
    server::ServerOptions unlimited = Options(false);
    unlimited.limits.joinsPerMinute = 0;
    unlimited.limits.joinsPerMinutePerAddress = 0;
    const server::Server lobby(unlimited);
    std::this_thread::sleep_for(kSettle);
    Creator owner(host.GetAddress(), "127.0.0.3");
    ASSERT_EQ(owner.Create("taken"), "entered");
    std::this_thread::sleep_for(kSettle);

    Creator greedy(lobby.GetAddress(), "127.0.0.2");
    for (std::size_t i = 0; i < server::rooms::SharedRooms::kMostReservedPerAddress; ++i) {
        ASSERT_EQ(greedy.Create(fmt::format("mine {}", i)), "handed over") << i;
    }
    EXPECT_EQ(greedy.Create("taken"), Describe(Refusal::TooManyTries));
    EXPECT_EQ(greedy.Create("free"), Describe(Refusal::TooManyTries));
    Creator other(lobby.GetAddress(), "127.0.0.4");
    EXPECT_EQ(other.Create("taken"), Describe(Refusal::NameTaken));
    EXPECT_EQ(other.Create("free"), "handed over");
}

// Milliseconds: how many, the least, the median and the most.
std::string Spread(std::vector<double> seconds) {
    if (seconds.empty()) return "none";
    std::sort(seconds.begin(), seconds.end());
    return fmt::format("{} from {:.1f} to {:.1f} ms (median {:.1f} ms)", seconds.size(), 1000 * seconds.front(),
                       1000 * seconds.back(), 1000 * seconds[seconds.size() / 2]);
}

// A name lives only while someone may come for it: rooms created and left at once on one server, and a name kept
// there for a creator that never follows its hand-over, are free on the other server within a few passes, and leave
// no row behind. It says how long the names took to be free there. TRIAL_NAMES=65000 creates and leaves as many in a
// row on servers that limit no joins, beside an honest create on the other server every half second, and says how
// many reservation rows were left when the last was left, and how long the honest creates took before the sweep and
// during it.
TEST_P(SharedRooms, ANameIsFreeOnEveryServerOnceNobodyMayComeForIt) {
    const int names = TrialSize("TRIAL_NAMES", 10);
    server::ServerOptions options = Options();
    if (names > 10) {
        options.limits.joinsPerMinute = options.limits.joinsPerMinutePerAddress = 0;
        options.limits.messagesPerSecond = 0;
    }
    const server::Server one(options);
    const server::Server two(options);
    const server::Server lobby(Options(false));
    std::this_thread::sleep_for(kSettle);
    int honestCreates = 0;
    const auto honestCreate = [&] {
        Creator creator(two.GetAddress(), "127.0.0.9");
        const double asked = SteadySeconds();
        const std::string answer = creator.Create(fmt::format("honest {}", honestCreates++));
        const double took = SteadySeconds() - asked;
        EXPECT_TRUE(answer == "entered" || answer == "handed over") << answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return took;
    };
    std::vector<double> idleTook;
    for (int i = 0; names > 10 && i < 20; ++i) {
        idleTook.push_back(honestCreate());
    }
    std::atomic<bool> sweeping = true;
    std::vector<double> honestTook;
    std::thread honest([&] {
        while (names > 10 && sweeping) {
            honestTook.push_back(honestCreate());
        }
    });
    Creator quick(one.GetAddress());
    const double sweptFrom = SteadySeconds();
    int refused = 0;
    for (int i = 0; i < names; ++i) {
        std::string answer = quick.Create(fmt::format("r{}", i));
        // One that outruns the writes of its rows is told to wait.
        for (; names > 10 && answer == Describe(Refusal::TooManyTries) && refused < names; ++refused) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            answer = quick.Create(fmt::format("r{}", i));
        }
        if (answer != "entered") {
            ADD_FAILURE() << "r" << i << ": " << answer;
            break;
        }
        quick.Leave();
    }
    const double left = SteadySeconds();
    sweeping = false;
    honest.join();
    if (names > 10) {
        server::tables::Database shared(database);
        const auto rows = shared.Query("SELECT name FROM shared_rooms WHERE name LIKE 'r%' AND reserved <> 0", 1);
        std::cout << names << " names created and left in " << fmt::format("{:.0f}", left - sweptFrom) << " s, "
                  << refused << " creates refused as too many tries: " << rows.size()
                  << " reservation rows as the last was left. Honest creates before the sweep: " << Spread(idleTook)
                  << "; during it: " << Spread(honestTook) << "\n";
    }
    Creator astray(lobby.GetAddress(), "127.0.0.2");
    std::string kept;
    for (int i = 0; kept.empty() && i < 20; ++i) {
        if (astray.Create(fmt::format("k{}", i)) == "handed over") kept = fmt::format("k{}", i);
    }
    ASSERT_FALSE(kept.empty());
    const double handedOver = SteadySeconds();

    // Each name is tried on the other server until it is free there, which may send its creator on to the first.
    Creator other(two.GetAddress(), "127.0.0.3");
    const auto freeAfter = [&](const std::string& name, double since) {
        for (const double until = SteadySeconds() + 3 * server::rooms::RoomDirectory::kReservationSeconds;
             SteadySeconds() < until;) {
            const std::string answer = other.Create(name);
            if (answer == "entered") other.Leave();
            if (answer == "entered" || answer == "handed over") return SteadySeconds() - since;
            EXPECT_EQ(answer, Describe(Refusal::NameTaken));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1.0;
    };
    double slowest = 0;
    for (int i = 0; i < std::min(names, 10); ++i) {
        const double took = freeAfter(fmt::format("r{}", i), left);
        EXPECT_GE(took, 0) << "r" << i;
        slowest = std::max(slowest, took);
    }
    const double keptFor = freeAfter(kept, handedOver);
    std::cout << fmt::format(
        "The names left were free on the other server after {:.2f} s at most, the name kept for a "
        "creator that did not come after {:.2f} s\n",
        slowest, keptFor);
    EXPECT_LT(slowest, 8 * server::rooms::SharedRooms::kPassSeconds);
    EXPECT_GE(keptFor, server::rooms::RoomDirectory::kReservationSeconds - 0.5);
    EXPECT_LT(keptFor,
              server::rooms::RoomDirectory::kReservationSeconds + 8 * server::rooms::SharedRooms::kPassSeconds);
    std::this_thread::sleep_for(std::chrono::duration<double>(server::rooms::RoomDirectory::kReservationSeconds) +
                                kSettle);
    server::tables::Database shared(database);
    EXPECT_EQ(shared.Query("SELECT name FROM shared_rooms", 1), std::vector<server::tables::Database::Row>{});
}

// A server that players cannot reach at the address that it gives says so at start. A create handed to it is not
// followed, and new rooms then go to the others for a while. TRIAL_CREATES sets how many honest creates there are.
TEST_P(SharedRooms, APlaceThatNobodyReachesIsPassedOverForNewRooms) {
    const server::Server host(Options());
    server::ServerOptions astray = Options();
    astray.shareRoomsAs = "127.0.0.97";
    const server::Server ghost(astray);
    const server::Server lobby(Options(false));
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(LogLinesWith("Players may not reach this server's rooms at 127.0.0.97: UDP"), 1);
    EXPECT_EQ(LogLinesWith("Players may not reach"), 1);

    const int creates = TrialSize("TRIAL_CREATES", 6);
    std::vector<std::unique_ptr<RelayPeer>> creators;
    int failed = 0;
    for (int i = 0; i < creates; ++i) {
        creators.push_back(std::make_unique<RelayPeer>(lobby.GetAddress(), fmt::format("C{}", i)));
        const double askedAt = SteadySeconds();
        creators.back()->Create({.name = fmt::format("r{}", i)});
        const bool created = creators.back()->HasHeard("created");
        failed += created ? 0 : 1;
        std::cout << fmt::format("create {}: {} after {:.2f} s\n", i, created ? "created" : "failed",
                                 SteadySeconds() - askedAt);
    }
    EXPECT_LE(failed, 1);
}

// A server that starts while another connection holds the database (on SQLite the file's one writer, on PostgreSQL
// the tables of stamps and rooms, so that no stamp goes in and no read comes back) takes no player until it shares
// rooms: the creator of a name that a running server holds, who comes at once, is not seated there; and the server
// tells that it is open to players only once the database has let it share.
TEST_P(SharedRooms, AServerThatStartsWhileTheDatabaseIsBusyTakesPlayersOnlyOnceItShares) {
    const server::Server one(Options());
    RelayPeer ann(one.GetAddress(), "Ann");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    std::this_thread::sleep_for(kSettle);

    server::ServerOptions options = Options();
    options.listen = {"127.0.0.1", FreeUdpPort()};
    std::atomic<double> openedAt = 0;
    options.opened = [&](const server::Server&) { openedAt = SteadySeconds(); };
    std::atomic<double> releasedAt = 0;
    std::atomic<bool> held = false;
    std::thread holder([&] {
        server::tables::Database holder(database);
        struct Undone {};
        try {
            holder.Transaction([&] {
                if (GetParam()) {
                    holder.Execute("LOCK TABLE room_servers, shared_rooms IN ACCESS EXCLUSIVE MODE");
                } else {
                    holder.Execute("INSERT INTO room_servers (owner, seen) VALUES ('holder', 0)");
                }
                held = true;
                std::this_thread::sleep_for(std::chrono::seconds(2));
                // Still held: the server may open no sooner.
                releasedAt = SteadySeconds();
                throw Undone();
            });
        } catch (const Undone&) {
        }
    });
    while (!held) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::optional<server::Server> two;
    std::thread starting([&] { two.emplace(options); });
    Creator bob(options.listen);
    EXPECT_EQ(bob.Create("r"), Describe(Refusal::NameTaken));
    starting.join();
    holder.join();
    EXPECT_GE(openedAt, releasedAt);
}

TEST_P(SharedRooms, TwoServersCannotBothCreateARoomOfOneName) {
    const server::Server one(Options());
    const server::Server two(Options());
    std::this_thread::sleep_for(kSettle);
    std::vector<std::unique_ptr<RelayPeer>> peers;
    for (int i = 0; i < 10; ++i) {
        peers.push_back(std::make_unique<RelayPeer>((i % 2 == 0 ? one : two).GetAddress(), fmt::format("P{}", i)));
    }
    for (int i = 0; i < 10; ++i) {
        (*peers[i])->CreateRoom({.name = fmt::format("r{}", i / 2), .maxPlayers = 8});
    }
    for (int pair = 0; pair < 5; ++pair) {
        RelayPeer& first = *peers[2 * pair];
        RelayPeer& second = *peers[2 * pair + 1];
        const auto answered = [](RelayPeer& peer) {
            return peer->InRoom() || peer.HasHeard(Describe(Refusal::NameTaken));
        };
        ASSERT_TRUE(first.Await([&] { return answered(first); }));
        ASSERT_TRUE(second.Await([&] { return answered(second); }));
        EXPECT_NE(first->InRoom(), second->InRoom()) << "r" << pair;
    }
}

// The rows are the database's to stamp: one stamped by hand ahead of its clock is stale, and steers no lobby.
TEST_P(SharedRooms, RowsStampedAheadOfTheDatabasesClockAreStale) {
    const server::Server lobby(Options());
    server::tables::Database shared(database);
    WriteByHand(shared, 3'600'000, "7000", ListingText({.name = "ghost", .playerCount = 3, .maxPlayers = 8}));
    std::this_thread::sleep_for(kSettle);

    RelayPeer ann(lobby.GetAddress(), "Ann");
    RelayPeer bob(lobby.GetAddress(), "Bob");
    ann.Create({.name = "mine", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    ASSERT_TRUE(bob.Await([&] { return bob->RoomList().size() == 1; }));
    EXPECT_EQ(bob->RoomList().front().name, "mine");
    EXPECT_EQ(bob->Counts().players, 2);
    bob->JoinRandomRoom();
    ASSERT_TRUE(bob.Await([&] { return bob->InRoom(); }));
    EXPECT_EQ(bob->CurrentRoom()->Name(), "mine");
}

// A port that is no port, a listing that is no listing: each row is passed over with one line, however often it is
// read, and the server goes on.
TEST_P(SharedRooms, RowsThatDoNotReadWellArePassedOverWithOneLineEach) {
    const server::Server lobby(Options());
    server::tables::Database shared(database);
    // SQLite keeps a text as it is, even in a column of numbers.
    WriteByHand(shared, 0, GetParam() ? "70000" : "'x'", "zz");
    for (int i = 0; i < 8; ++i) {
        shared.Execute(fmt::format("UPDATE room_servers SET seen = {} WHERE owner = 'hand'", Clock()));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(LogLinesWith("does not read well"), 3);
    RelayPeer ann(lobby.GetAddress(), "Ann");
    ann.Create({.name = "r", .maxPlayers = 8});
    EXPECT_TRUE(ann->InRoom());
}

// A room that nobody changes is not written again: only the server's stamp is.
TEST_P(SharedRooms, AServerWritesItsRowsWhenTheyChange) {
    const server::Server host(Options());
    RelayPeer ann(host.GetAddress(), "Ann");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    std::this_thread::sleep_for(kSettle);
    server::tables::Database shared(database);
    const auto seen = [&] { return shared.Query("SELECT seen FROM shared_rooms WHERE name = 'r'", 1); };
    const auto before = seen();
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(seen(), before);
    RelayPeer bob(host.GetAddress(), "Bob");
    bob.Join("r");
    ASSERT_TRUE(bob->InRoom());
    std::this_thread::sleep_for(kSettle);
    EXPECT_NE(seen(), before);
}

// The room of a server that is killed, with no time to say goodbye, leaves the other servers' lists within a few
// seconds.
TEST_P(SharedRooms, TheRoomsOfAServerThatIsKilledAreWithdrawnWithinAFewSeconds) {
    const pid_t host = HostInAProcessOfItsOwn(Options(), {"r"});
    ASSERT_GE(host, 0) << "The host did not create its room";

    const server::Server lobby(Options());
    RelayPeer watcher(lobby.GetAddress(), "Watcher");
    ASSERT_TRUE(watcher.Await([&] { return watcher->RoomList().size() == 1; }));
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(watcher.Await([&] { return watcher->RoomList().empty(); }));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    std::cout << "The killed server's room was withdrawn after " << took << " s\n";
    EXPECT_LT(took, server::rooms::SharedRooms::kGoneSeconds + 2 * server::rooms::SharedRooms::kPassSeconds + 0.3);
}

// A lock holds back every server's stamps for longer than kGoneSeconds, and the host of a room is stopped from just
// before the lock ends until a second after. A server that starts during the lock has seen no time pass with the
// database answering: it takes nobody for gone, and seats no creator of the host's name. As a trial,
// TRIAL_STALL_SECONDS sets the lock's length, TRIAL_NAMES the host's rooms, each with a creator at the newcomer, and
// TRIAL_HOST_STOP=0 leaves the host running.
TEST_P(SharedRooms, AServerThatStartsDuringAStallTakesNobodyForGone) {
    const char* trial = std::getenv("TRIAL_STALL_SECONDS");
    const double holdSeconds = trial != nullptr ? std::atof(trial) : server::rooms::SharedRooms::kGoneSeconds + 1;
    const int names = TrialSize("TRIAL_NAMES", 1);
    const bool stopsHost = TrialSize("TRIAL_HOST_STOP", 1) != 0;
    const auto name = [](int i) { return fmt::format("r{}", i); };
    std::vector<std::string> hosted;
    for (int i = 0; i < names; ++i) {
        hosted.push_back(name(i));
    }
    const pid_t host = HostInAProcessOfItsOwn(Options(), hosted);
    ASSERT_GE(host, 0) << "The host did not create its rooms";
    const auto ended = [host] {
        kill(host, SIGKILL);
        waitpid(host, nullptr, 0);
    };

    std::atomic<bool> held = false;
    std::atomic<double> releasedAt = 0;
    std::thread holder([&] {
        server::tables::Database holder(database);
        struct Undone {};
        try {
            holder.Transaction([&] {
                if (GetParam()) {
                    holder.Execute(
                        "LOCK TABLE room_servers, shared_rooms, room_places, room_counts IN ACCESS EXCLUSIVE MODE");
                } else {
                    holder.Execute("INSERT INTO room_servers (owner, seen) VALUES ('holder', 0)");
                }
                const double until = SteadySeconds() + holdSeconds;
                held = true;
                std::this_thread::sleep_for(std::chrono::duration<double>(holdSeconds - 0.2));
                if (stopsHost) kill(host, SIGSTOP);
                std::this_thread::sleep_for(std::chrono::duration<double>(until - SteadySeconds()));
                throw Undone();
            });
        } catch (const Undone&) {
        }
        releasedAt = SteadySeconds();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (stopsHost) kill(host, SIGCONT);
    });
    while (!held) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    server::ServerOptions options = Options();
    options.listen = {"127.0.0.1", FreeUdpPort()};
    std::optional<server::Server> newcomer;
    std::thread starting([&] { newcomer.emplace(options); });
    std::vector<std::string> answers(names);
    std::atomic<double> answeredAt = 0;
    {
        std::vector<std::thread> creators;
        for (int i = 0; i < names; ++i) {
            creators.emplace_back([&, i] {
                Creator creator(options.listen);
                answers[i] = creator.Create(name(i));
                answeredAt = std::max(answeredAt.load(), SteadySeconds());
            });
        }
        for (std::thread& creator : creators) {
            creator.join();
        }
    }
    starting.join();
    holder.join();
    // Once the newcomer's rooms have gone, the host's rows are all there.
    newcomer.reset();
    std::this_thread::sleep_for(kSettle);
    server::tables::Database shared(database);
    const std::size_t rows = shared.Query("SELECT name FROM shared_rooms", 1).size();
    const auto seated = std::count(answers.begin(), answers.end(), "entered");
    std::cout << "Held for " << holdSeconds << " s: " << seated << " of " << names
              << " creators seated at the newcomer; rows of the host's names after: " << rows << "\n";
    EXPECT_EQ(seated, 0);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), Describe(Refusal::NameTaken)), names);
    EXPECT_EQ(rows, static_cast<std::size_t>(names));
    // Asked while the host was still stopped.
    if (stopsHost) {
        EXPECT_LT(answeredAt, releasedAt + 1);
    }
    ended();
}

// A create whose claim the database does not answer in time is refused as one to try again, while the worker goes on
// serving its room; once the database answers, the name is had. TRIAL_HOLD_SECONDS=10 holds the database longer.
TEST_P(SharedRooms, ACreateThatTheDatabaseDoesNotAnswerInTimeIsToBeTriedAgainAndHoldsNobodyUp) {
    const char* trial = std::getenv("TRIAL_HOLD_SECONDS");
    const double holdSeconds = trial != nullptr ? std::atof(trial) : server::rooms::SharedRooms::kClaimSeconds + 1.5;
    const server::Server host(Options());
    const HonestPair pair(host.GetAddress());
    ASSERT_TRUE(pair.InRoom());
    Creator creator(host.GetAddress());
    std::string answer;
    double took = 0;
    HoldWrites([&] {
        const double asked = SteadySeconds();
        answer = creator.Create("new");
        took = SteadySeconds() - asked;
        std::this_thread::sleep_for(
            std::chrono::duration<double>(std::max(0.0, asked + holdSeconds - SteadySeconds())));
    });
    std::cout << "Held for " << holdSeconds << " s: the create was answered after " << took
              << " s, and the pair's largest gap was " << pair.LargestGap() << " s\n";
    EXPECT_EQ(answer, Describe(Refusal::TooManyTries));
    EXPECT_GE(took, server::rooms::SharedRooms::kClaimSeconds - 0.1);
    EXPECT_LT(took, server::rooms::SharedRooms::kClaimSeconds + 0.5);
    EXPECT_EQ(creator.Create("new"), "entered");
    EXPECT_LT(pair.LargestGap(), 0.5);
    EXPECT_FALSE(pair.WasDropped());
    // The claim that came too late leaves no second row behind, and the room keeps its own.
    std::this_thread::sleep_for(kSettle);
    server::tables::Database shared(database);
    EXPECT_EQ(shared.Query("SELECT name, reserved FROM shared_rooms ORDER BY name", 2),
              (std::vector<server::tables::Database::Row>{{"new", "0"}, {"pair", "0"}}));
}

// Another connection holds back a live server's stamp for 4 s, on PostgreSQL by a lock on its row and on SQLite on
// the file's one writer, whose release lets every waiting stamp in, one after another: the other server goes on
// listing its room all along, and after; and though a player joins meanwhile, so that on SQLite a pass waits on the
// lock as well, neither says that a pass was held up. TRIAL_HOLD_STAMP_SECONDS sets the hold.
TEST_P(SharedRooms, AStampThatWaitsOnALockWithdrawsNothing) {
    const char* trial = std::getenv("TRIAL_HOLD_STAMP_SECONDS");
    const double holdSeconds = trial != nullptr ? std::atof(trial) : 4;
    const server::Server host(Options());
    const server::Server lobby(Options(false));
    RelayPeer ann(host.GetAddress(), "Ann");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    const auto listed = [&] { return lobby.Directory().Listings("vta.7").contains("r"); };
    ASSERT_TRUE(ann.Await(listed));
    std::this_thread::sleep_for(kSettle);
    server::tables::Database holder(database);
    RelayPeer bob(host.GetAddress(), "Bob");
    int unlisted = 0;
    const auto watch = [&](double seconds) {
        for (const double until = SteadySeconds() + seconds; SteadySeconds() < until;) {
            if (!listed()) ++unlisted;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    holder.Transaction([&] {
        if (GetParam()) {
            holder.Query("SELECT seen FROM room_servers WHERE owner IN (SELECT owner FROM room_places) FOR UPDATE", 1);
        } else {
            holder.Execute("INSERT INTO room_servers (owner, seen) VALUES ('holder', 0)");
        }
        // A change that the next pass writes, which on SQLite then waits on the lock too.
        bob.Join("r");
        watch(holdSeconds);
        holder.Execute("DELETE FROM room_servers WHERE owner = 'holder'");
    });
    watch(1);
    std::cout << "Held for " << holdSeconds << " s: the room was unlisted in " << unlisted << " looks\n";
    EXPECT_EQ(unlisted, 0);
    // A lock that held back the stamps as well as the passes is no pass's fault.
    EXPECT_EQ(LogLinesWith("held up"), 0);
}

// A reservation row of this server's that neither its writer nor any claim holds, as one whose claim ended without
// being noted, is deleted within a few tidies; the server's room stays.
TEST_P(SharedRooms, AReservationRowThatNothingHoldsIsDeleted) {
    const server::Server host(Options());
    RelayPeer ann(host.GetAddress(), "Ann");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    std::this_thread::sleep_for(kSettle);
    server::tables::Database shared(database);
    const auto copy = [&](std::string_view name, std::string_view owner) {
        shared.Execute(
            fmt::format("INSERT INTO shared_rooms (version, name, host, port, owner, listing, visible, "
                        "free_seat, reserved, seen) SELECT version, '{}', host, port, {}, listing, 0, 0, "
                        "4242, seen FROM shared_rooms WHERE name = 'r'",
                        name, owner));
    };
    copy("stray", "owner");
    const auto names = [&] { return shared.Query("SELECT name FROM shared_rooms ORDER BY name", 1); };
    for (const double until = SteadySeconds() + Patience(5); names().size() == 2 && SteadySeconds() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(names(), std::vector<server::tables::Database::Row>{{"r"}});
}

// After a moment without the database, another server holds the name of a room here: at this server's next write,
// its room is no longer listed or shared, though its players stay.
TEST_P(SharedRooms, ARoomWhoseNameTheDatabaseGaveAnotherIsNoLongerListedOrShared) {
    const server::Server host(Options());
    RelayPeer ann(host.GetAddress(), "Ann");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    std::this_thread::sleep_for(kSettle);
    server::tables::Database shared(database);
    // A server of the owner "hand" that stamps its row, and holds the name.
    std::atomic<bool> stamping = true;
    shared.Execute(fmt::format("INSERT INTO room_servers (owner, seen) VALUES ('hand', {})", Clock()));
    std::thread stamps([&] {
        for (int pass = 0; stamping && pass < 400; ++pass) {
            shared.Execute(fmt::format("UPDATE room_servers SET seen = {} WHERE owner = 'hand'", Clock()));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    shared.Execute("UPDATE shared_rooms SET owner = 'hand', host = '10.9.9.9' WHERE name = 'r'");
    ASSERT_TRUE(host.Directory().Listings("vta.7").contains("r"));

    RelayPeer bob(host.GetAddress(), "Bob");
    bob.Join("r");
    EXPECT_TRUE(bob->InRoom());
    EXPECT_TRUE(bob.Await([&] { return LogLinesWith("Another server holds the name of room \"r\"") == 1; }));
    EXPECT_FALSE(host.Directory().Listings("vta.7").contains("r"));
    EXPECT_EQ(shared.Query("SELECT owner, host FROM shared_rooms", 2),
              (std::vector<server::tables::Database::Row>{{"hand", "10.9.9.9"}}));
    EXPECT_TRUE(ann->InRoom());
    stamping = false;
    stamps.join();
}

// A room whose row has gone from the database, though nothing changed in the room, is written again at the host's
// next pass; one whose row another living server holds is given up. Either is logged.
TEST_P(SharedRooms, AHostedRoomWhoseRowIsGoneOrAnothersIsWrittenAgainOrGivenUp) {
    struct Case {
        const char* what;
        const char* change;
        const char* owner;
        const char* line;
    };
    for (const Case& c :
         {Case{"deleted", "DELETE FROM shared_rooms WHERE name = 'r'", nullptr,
               "The row of room \"r\" was gone from the database, so it is written again"},
          Case{"another's", "UPDATE shared_rooms SET owner = 'hand', host = '10.9.9.9' WHERE name = 'r'", "hand",
               "Another server holds the name of room \"r\""}}) {
        SCOPED_TRACE(c.what);
        const server::Server host(Options());
        RelayPeer ann(host.GetAddress(), "Ann");
        ann.Create({.name = "r", .maxPlayers = 8});
        ASSERT_TRUE(ann->InRoom());
        std::this_thread::sleep_for(kSettle);
        server::tables::Database shared(database);
        const std::vector<server::tables::Database::Row> before =
            shared.Query("SELECT owner FROM shared_rooms WHERE name = 'r'", 1);
        ASSERT_EQ(before.size(), 1U);
        std::atomic<bool> stamping = true;
        std::thread stamps([&] {
            shared.Execute(fmt::format("INSERT INTO room_servers (owner, seen) VALUES ('hand', {})", Clock()));
            while (stamping) {
                shared.Execute(fmt::format("UPDATE room_servers SET seen = {} WHERE owner = 'hand'", Clock()));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        shared.Execute(c.change);
        EXPECT_TRUE(ann.Await([&] { return LogLinesWith(c.line) == 1; }));
        const std::string owner = c.owner != nullptr ? c.owner : before.front().front();
        EXPECT_EQ(shared.Query("SELECT owner FROM shared_rooms WHERE name = 'r'", 1),
                  (std::vector<server::tables::Database::Row>{{owner}}));
        EXPECT_EQ(host.Directory().Listings("vta.7").contains("r"), c.owner == nullptr);
        EXPECT_TRUE(ann->InRoom());
        stamping = false;
        stamps.join();
        shared.Execute("DELETE FROM room_servers WHERE owner = 'hand'");
        shared.Execute("DELETE FROM shared_rooms WHERE owner = 'hand'");
    }
}

// The answer to a claim comes as mail to the worker that asked, and runs there: one that fails, as one that finds no
// memory would, ends neither the thread that claims nor the process, and the next claim is answered.
TEST_P(SharedRooms, AClaimIsAnsweredAsMailAndOneWhoseAnswerFailsEndsNoThread) {
    server::tables::Database shared(database);
    server::rooms::RoomDirectory directory;
    const server::rooms::SharedRooms sharing(shared, directory, "127.0.0.1", [](std::string_view) {});
    const server::rooms::Place here{"", 7000};
    directory.AddPlace(here);
    const auto mail = std::make_shared<server::rooms::Mailbox>();
    std::atomic<bool> posted = false;
    mail->SetWake([&] { posted = true; });
    int answered = 0;
    int failed = 0;
    const std::thread::id asker = std::this_thread::get_id();
    EXPECT_FALSE(directory.Reserve("vta.7", "a", here, here, 0, "10.0.0.1", mail,
                                   [](const server::rooms::RoomDirectory::Reserved&) { throw 7; }));
    EXPECT_FALSE(directory.Reserve("vta.7", "b", here, here, 0, "10.0.0.1", mail,
                                   [&](const server::rooms::RoomDirectory::Reserved& reserved) {
                                       EXPECT_EQ(std::this_thread::get_id(), asker);
                                       EXPECT_EQ(reserved.place, here);
                                       ++answered;
                                   }));
    // The claims may be answered in either order, by threads of their own.
    for (const double until = SteadySeconds() + Patience(5);
         (answered == 0 || failed == 0) && SteadySeconds() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mail->Deliver([&] { ++failed; });
    }
    EXPECT_TRUE(posted);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(failed, 1);
}

// The share of an address: its own bound, its even share of the server's with room for one address more, and the
// server's bound.
TEST(SharedRoomsShare, AnAddressTakesAnotherRowOnlyWithinItsBoundItsShareAndTheServers) {
    struct Case {
        std::size_t held;
        std::size_t holders;
        std::size_t total;
        bool may;
    };
    for (const auto& [held, holders, total, may] : std::vector<Case>{
             {0, 1, 0, true},
             {31, 1, 31, true},
             {32, 1, 32, false},
             // Up to 111 holders, only the bound of an address binds.
             {31, 111, 3500, true},
             {31, 112, 3500, false},
             {30, 112, 3500, true},
             // 160 sweepers at their share of 22 each take no more.
             {21, 160, 3519, true},
             {22, 160, 3520, false},
             // The last 512 rows go only to addresses that hold none.
             {1, 2, 3583, true},
             {1, 2, 3584, false},
             {0, 2, 3584, true},
             {0, 4096, 4095, true},
             {0, 2, 4096, false},
         }) {
        EXPECT_EQ(server::rooms::SharedRooms::MayReserveAnother(held, holders, total), may)
            << held << " held of " << total << " by " << holders;
    }
}

// Reserves names through the directory for a sharing server on the test's database, and tells which claims were
// refused at once, as to be tried again without asking the database.
class Reserver {
public:
    explicit Reserver(const std::string& database)
        : _shared(database), _sharing(_shared, _directory, "127.0.0.1", [](std::string_view) {}) {
        _directory.AddPlace(_here);
    }
    // Returns whether the claim was refused at once.
    bool Reserve(const std::string& name, const std::string& address) {
        const auto refused = std::make_shared<bool>(false);
        EXPECT_FALSE(_directory.Reserve("vta.7", name, _here, _here, 0, address, _mail,
                                        [refused](const server::rooms::RoomDirectory::Reserved& reserved) {
                                            *refused =
                                                reserved.claimed == server::rooms::RoomDirectory::Claimed::Unanswered;
                                        }));
        _mail->Deliver();
        return *refused;
    }
    bool MayClaim(const std::string& address) const { return _directory.MayClaim(address); }

private:
    const server::rooms::Place _here{"", 7000};
    server::tables::Database _shared;
    server::rooms::RoomDirectory _directory;
    const server::rooms::SharedRooms _sharing;
    const std::shared_ptr<server::rooms::Mailbox> _mail = std::make_shared<server::rooms::Mailbox>();
};

// A creator handed over with another server's ticket takes the place of this server's own creator of that name, whose
// claim has not been asked yet (every connection for claims waits on a held database): that claim is answered "name
// taken" without being asked, and the later one has the name. Asked, the earlier claim would take the name, or, on
// another connection after the later one, take it back from it, and both creators would be seated.
TEST_P(SharedRooms, AClaimThatALaterClaimOfTheSameNameReplacedIsNotAsked) {
    const server::rooms::Place here{"", 7000};
    server::tables::Database shared(database);
    server::rooms::RoomDirectory directory;
    directory.AddPlace(here);
    const server::rooms::SharedRooms sharing(shared, directory, "127.0.0.1", [](std::string_view) {});
    const auto mail = std::make_shared<server::rooms::Mailbox>();
    std::vector<std::optional<server::rooms::RoomDirectory::Reserved>> answers(2);
    const auto reserve = [&](const std::string& name, std::int64_t ticket, const std::string& address,
                             std::optional<server::rooms::RoomDirectory::Reserved>* answer) {
        EXPECT_FALSE(directory.Reserve("vta.7", name, here, here, ticket, address, mail,
                                       [answer](const server::rooms::RoomDirectory::Reserved& reserved) {
                                           if (answer) *answer = reserved;
                                       }));
    };
    constexpr std::int64_t kTicket = 12345;
    HoldWrites([&] {
        // More than there are connections for claims, so that the two of "r" wait in the queue.
        for (int i = 0; i < 4; ++i) {
            reserve(fmt::format("blocker {}", i), 0, fmt::format("10.0.0.{}", i), nullptr);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        reserve("r", 0, "10.0.1.1", &answers[0]);
        reserve("r", kTicket, "10.0.1.2", &answers[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    ASSERT_TRUE(Eventually([&] { mail->Deliver(); }, [&] { return answers[0] && answers[1]; }));
    EXPECT_EQ(answers[0]->claimed, server::rooms::RoomDirectory::Claimed::Taken);
    EXPECT_FALSE(answers[0]->place);
    EXPECT_EQ(answers[1]->claimed, server::rooms::RoomDirectory::Claimed::Won);
    EXPECT_EQ(answers[1]->ticket, kTicket);
}

// While the database answers nothing, claims wait: each counts against its address and the server from its claim, and
// one beyond the address's bound, its share or the server's is answered at once, as to be tried again, without
// waiting for the database. Addresses that come one after another each take their 32 until their share is smaller,
// and the last ones only the one row each of those kept for addresses that hold none, which leaves room for a
// newcomer; 160 that claim in turn, as many as they are let, take 22 each, and a newcomer finds room too.
TEST_P(SharedRooms, ClaimsHoldOnlySoManyReservationsForAnAddressAndInAll) {
    constexpr std::size_t kPerAddress = server::rooms::SharedRooms::kMostReservedPerAddress;
    const auto addressOf = [](std::size_t a) { return fmt::format("10.0.{}.{}", a / 256, a % 256); };
    {
        Reserver reserver(database);
        constexpr std::size_t kAddresses = server::rooms::SharedRooms::kMostReserved / kPerAddress + 1;
        HoldWrites([&] {
            std::vector<std::size_t> refused;
            for (std::size_t a = 0; a < kAddresses; ++a) {
                refused.push_back(0);
                for (std::size_t n = 0; n < kPerAddress + (a == 0 ? 1 : 0); ++n) {
                    refused.back() += reserver.Reserve(fmt::format("{} {}", a, n), addressOf(a));
                }
            }
            // The first is refused its 33rd; the 112th, among 112 holders, takes 31 rows (32 x 113 is past the
            // 3,584 shared); and each one after takes the one row kept for an address that holds none.
            std::vector<std::size_t> expected(kAddresses, kPerAddress - 1);
            expected[0] = 1;
            std::fill(expected.begin() + 1, expected.begin() + 111, 0);
            expected[111] = 1;
            EXPECT_EQ(refused, expected);
            EXPECT_TRUE(reserver.MayClaim("10.1.0.1"));
            EXPECT_FALSE(reserver.Reserve("newcomer", "10.1.0.1"));
        });
    }
    Reserver reserver(database);
    constexpr std::size_t kInTurn = 160;
    HoldWrites([&] {
        std::vector<std::size_t> held(kInTurn, 0);
        for (std::size_t n = 0; n <= kPerAddress; ++n) {
            for (std::size_t a = 0; a < kInTurn; ++a) {
                held[a] += !reserver.Reserve(fmt::format("turn {} {}", a, n), addressOf(a));
            }
        }
        EXPECT_EQ(held, std::vector<std::size_t>(kInTurn, 22));
        EXPECT_TRUE(reserver.MayClaim("10.1.0.1"));
        EXPECT_FALSE(reserver.Reserve("newcomer", "10.1.0.1"));
    });
}

// Another server kept the name at this server's place for a creator that it handed over, and this server's claim
// with the creator's ticket is slow to be answered, as on a connection found lost after a moment without the
// database: the passes that write meanwhile leave the name alone. With the kept name's ticket the claim takes the
// name, and the room that follows is listed and shared; with another ticket the name stays the other server's.
TEST_P(SharedRooms, ANameWhoseClaimIsSlowIsWrittenOnlyOnceTheDatabaseGaveIt) {
    struct Case {
        std::int64_t keptTicket;
        server::rooms::RoomDirectory::Claimed claimed;
        bool ours;
    };
    constexpr std::int64_t kTicket = 12345;
    for (const Case& c : {Case{kTicket, server::rooms::RoomDirectory::Claimed::Won, true},
                          Case{kTicket + 1, server::rooms::RoomDirectory::Claimed::Taken, false}}) {
        SCOPED_TRACE(c.keptTicket);
        const std::string name = fmt::format("r{}", c.keptTicket);
        server::tables::Database shared(database);
        server::rooms::RoomDirectory directory;
        std::atomic<int> lost = 0;
        server::rooms::SharedRooms sharing(shared, directory, "127.0.0.1", [&](std::string_view line) {
            if (line.find("Another server holds") != std::string_view::npos) ++lost;
        });
        const server::rooms::Place here{"", 7000};
        directory.AddPlace(here);
        // The lobby of the owner "hand", which stamps its row, kept the name here.
        shared.Execute(
            fmt::format("INSERT INTO room_servers (owner, seen) VALUES ('hand', {}) ON CONFLICT (owner) DO "
                        "UPDATE SET seen = excluded.seen",
                        Clock()));
        const std::jthread stamps([&](const std::stop_token& stop) {
            for (int pass = 0; !stop.stop_requested() && pass < 400; ++pass) {
                shared.Execute(fmt::format("UPDATE room_servers SET seen = {} WHERE owner = 'hand'", Clock()));
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        shared.Execute(fmt::format("INSERT INTO shared_rooms VALUES ('vta.7', ?, '127.0.0.1', 7000, 'hand', ?, 0, 0, "
                                   "?, {})",
                                   Clock()),
                       {name, ListingText({.name = name}), c.keptTicket});

        // The claim waits until the test lets it go on.
        std::function<void()> held;
        directory.SetClaim(
            [&](server::rooms::RoomDirectory::ClaimAsked asked, server::rooms::RoomDirectory::ClaimReply reply) {
                held = [=, &sharing] { sharing.Claim(asked, reply); };
            });
        const auto mail = std::make_shared<server::rooms::Mailbox>();
        std::optional<server::rooms::RoomDirectory::Reserved> reserved;
        EXPECT_FALSE(
            directory.Reserve("vta.7", name, here, here, kTicket, "10.0.0.1", mail,
                              [&](const server::rooms::RoomDirectory::Reserved& answer) { reserved = answer; }));
        ASSERT_TRUE(held);
        std::this_thread::sleep_for(std::chrono::duration<double>(4 * server::rooms::SharedRooms::kPassSeconds));
        held();
        for (const double until = SteadySeconds() + Patience(5); !reserved && SteadySeconds() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            mail->Deliver();
        }
        ASSERT_TRUE(reserved);
        EXPECT_EQ(reserved->claimed, c.claimed);
        if (c.ours) {
            directory.Publish("vta.7", name,
                              {.place = here, .listing = {.name = name, .playerCount = 1, .maxPlayers = 8}});
        }
        const auto row = [&] {
            return shared.Query("SELECT owner, reserved FROM shared_rooms WHERE name = ?", 2, {name});
        };
        const auto settled = [&] {
            const std::vector<server::tables::Database::Row> rows = row();
            return rows.size() == 1 && (c.ours ? rows[0][0] != "hand" && rows[0][1] == "0" : rows[0][0] == "hand");
        };
        for (const double until = SteadySeconds() + Patience(5); !settled() && SteadySeconds() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(2 * server::rooms::SharedRooms::kPassSeconds));
        EXPECT_TRUE(settled()) << testing::PrintToString(row());
        EXPECT_EQ(directory.Listings("vta.7").contains(name), c.ours);
        EXPECT_EQ(lost, 0);
    }
}

// The web's requests hold every connection of a server's pool for longer than the others wait for its stamp, and
// longer than a pass may be held up before its stamps stop: the stamp and the sharing thread have connections of
// their own, and the other server goes on listing the room all along.
TEST_P(SharedRooms, ABusyPoolHoldsBackNoStamp) {
    server::tables::Database hostTables(database);
    server::rooms::RoomDirectory hostDirectory;
    const server::rooms::SharedRooms host(hostTables, hostDirectory, "127.0.0.1", [](std::string_view) {});
    const server::rooms::Place here{"", 7000};
    hostDirectory.AddPlace(here);
    hostDirectory.Publish("vta.7", "r", {.place = here, .listing = {.name = "r", .playerCount = 1, .maxPlayers = 8}});
    server::tables::Database lobbyTables(database);
    server::rooms::RoomDirectory lobbyDirectory;
    const server::rooms::SharedRooms lobby(lobbyTables, lobbyDirectory, "127.0.0.1", [](std::string_view) {});
    const auto listed = [&] { return lobbyDirectory.Listings("vta.7").contains("r"); };
    for (const double until = SteadySeconds() + Patience(5); !listed() && SteadySeconds() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(listed());

    constexpr double kHeldSeconds = 2 * server::rooms::SharedRooms::kGoneSeconds + 2;
    std::vector<std::thread> holders;
    for (std::size_t i = 0; i < hostTables.ConnectionCount(); ++i) {
        holders.emplace_back([&] {
            hostTables.Transaction([&] {
                hostTables.Query("SELECT 1", 1);
                std::this_thread::sleep_for(std::chrono::duration<double>(kHeldSeconds));
            });
        });
    }
    int unlisted = 0;
    for (const double until = SteadySeconds() + kHeldSeconds; SteadySeconds() < until;) {
        if (!listed()) ++unlisted;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (std::thread& holder : holders) {
        holder.join();
    }
    EXPECT_EQ(unlisted, 0);
}

// What only a database server can do: go away and come back, and announce changes.
class SharedRoomsOnPostgres : public SharedRooms {};

// The servers lose the database for a moment: they go on sharing when it is back, read the others' rows at each pass
// meanwhile, and listen again.
TEST_P(SharedRoomsOnPostgres, SharingGoesOnWhenTheDatabaseComesBack) {
    const server::Server host(Options());
    const server::Server lobby(Options(false));
    std::this_thread::sleep_for(kSettle);
    postgres->Restart();
    std::this_thread::sleep_for(kSettle);

    RelayPeer ann(lobby.GetAddress(), "Ann");
    RelayPeer watcher(lobby.GetAddress(), "Watcher");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    EXPECT_TRUE(watcher.Await([&] { return watcher->RoomList().size() == 1; }));
    EXPECT_EQ(LogLinesWith("Cannot hear"), 2);
    EXPECT_TRUE(watcher.Await([&] { return LogLinesWith("Hearing of the other servers' changes again") == 2; }));
    ann->LeaveRoom();
    EXPECT_TRUE(watcher.Await([&] { return watcher->RoomList().empty(); }));
}

// Connections from `addresses` addresses, `connections` of each, ask to create rooms of fresh names 20 times a second
// and follow none of the hand-overs, and leave each room that they get into, while `honest` others create a room
// each, one every 0.4 s, and an honest pair plays on the first worker. With `lobby`, the flood and the honest creates
// go to a lobby of those options on the same database, and the pair plays on the server. `meanwhile` runs between the
// flood's rounds, and `afterwards` once it has stopped, while the servers still run. Returns how long the honest
// creates took, and prints it with the pair's largest gap.
struct Flood {
    int addresses = 2;
    int connections = 4;
    int honest = 5;
    std::vector<double> took;
    double largestGap = 0;
    bool pairDropped = false;
};

void FloodCreates(const server::ServerOptions& options, Flood& flood, const std::function<void()>& meanwhile = {},
                  const std::function<void()>& afterwards = {}, const server::ServerOptions* lobby = nullptr) {
    const server::Server host(options);
    std::optional<server::Server> lobbyServer;
    if (lobby != nullptr) {
        lobbyServer.emplace(*lobby);
        std::this_thread::sleep_for(kSettle);
    }
    const protocol::Address address = lobbyServer ? lobbyServer->GetAddress() : host.GetAddress();
    std::optional<HonestPair> pair;
    pair.emplace(host.GetAddress());
    ASSERT_TRUE(pair->InRoom());
    std::vector<std::unique_ptr<Transport>> flooders;
    std::vector<Transport::PeerId> peers;
    for (int a = 0; a < flood.addresses; ++a) {
        for (int c = 0; c < flood.connections; ++c) {
            flooders.push_back(Transport::Open(1, fmt::format("127.{}.1.{}", a / 250, 1 + a % 250)));
            peers.push_back(flooders.back()->Dial(address.host, address.port));
        }
    }
    std::size_t connected = 0;
    std::size_t handedOver = 0;
    std::size_t refused = 0;
    std::size_t entered = 0;
    const auto serviceAll = [&] {
        for (std::size_t i = 0; i < flooders.size(); ++i) {
            flooders[i]->Service([&](const Transport::Event& event) {
                if (event.kind == Transport::Event::Kind::Connected) ++connected;
                if (event.kind != Transport::Event::Kind::Received) return;
                const Message message = Decode(event.bytes).value();
                if (std::holds_alternative<HandOver>(message.body)) ++handedOver;
                if (std::holds_alternative<Refused>(message.body)) ++refused;
                // One that got in leaves, to ask again.
                if (std::holds_alternative<RoomEntered>(message.body)) {
                    ++entered;
                    flooders[i]->Send(peers[i], Encode({LeaveRoom{}}), true);
                }
            });
        }
    };
    ASSERT_TRUE(Eventually(serviceAll, [&] { return connected == flooders.size(); }));
    for (std::size_t i = 0; i < flooders.size(); ++i) {
        flooders[i]->Send(peers[i], Encode({Hello{.gameVersion = "vta.7"}}), true);
    }
    std::atomic<bool> flooding = true;
    std::thread flooder([&] {
        for (int round = 0; flooding && round < 20 * 60; ++round) {
            for (std::size_t i = 0; i < flooders.size(); ++i) {
                flooders[i]->Send(
                    peers[i], Encode({CreateRoom{{.name = fmt::format("f{}.{}", i, round)}, {.name = "Flood"}}}), true);
            }
            if (meanwhile) meanwhile();
            const double until = SteadySeconds() + 0.05;
            while (SteadySeconds() < until) {
                serviceAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    });
    for (int i = 0; i < flood.honest; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 100 : 400));
        Creator honest(address, fmt::format("127.0.2.{}", 1 + i));
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_THAT(honest.Create(fmt::format("honest {}", i)), testing::AnyOf("entered", "handed over"));
        flood.took.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
    flooding = false;
    flooder.join();
    if (afterwards) afterwards();
    flood.largestGap = pair->LargestGap();
    flood.pairDropped = pair->WasDropped();
    std::cout << flood.addresses << " x " << flood.connections << " connections, " << handedOver
              << " creates handed over, " << entered << " entered and " << refused
              << " refused; the pair's largest gap " << flood.largestGap << " s; the honest creates took (s):";
    for (const double seconds : flood.took) {
        std::cout << " " << seconds;
    }
    std::cout << "\n";
}

// Each create that is let through asks the database for the name, on the thread that claims. TRIAL_FLOOD=1 tries 16
// addresses of 32 connections.
TEST_P(SharedRooms, AnHonestCreateBesideAFloodOfCreates) {
    const bool trial = std::getenv("TRIAL_FLOOD") != nullptr;
    Flood flood{.addresses = trial ? 16 : 2, .connections = trial ? 32 : 4};
    server::ServerOptions options = Options();
    options.workers = 2;
    FloodCreates(options, flood);
    ASSERT_EQ(flood.took.size(), 5u);
    EXPECT_LT(*std::max_element(flood.took.begin(), flood.took.end()), 1.0);
    EXPECT_LT(flood.largestGap, 0.5);
    EXPECT_FALSE(flood.pairDropped);
}

// On a server that limits no joins, the connections of one address create and leave rooms as fast as they are
// answered: the reservation rows that they hold at any moment stay within the address's bound, none is left once they
// stop, and honest creates from other addresses go on as beside no flood. TRIAL_SWEEP=1 tries 32 connections.
TEST_P(SharedRooms, ASweepOfCreatesFromOneAddressLeavesFewRowsAndCostsItsSenderAlone) {
    const bool trial = std::getenv("TRIAL_SWEEP") != nullptr;
    Flood flood{.addresses = 1, .connections = trial ? 32 : 16};
    server::ServerOptions options = Options();
    options.workers = 2;
    options.limits.joinsPerMinute = 0;
    options.limits.joinsPerMinutePerAddress = 0;
    server::tables::Database shared(database);
    std::size_t mostRows = 0;
    const auto sweptRows = [&] {
        return shared.Query("SELECT name FROM shared_rooms WHERE name LIKE 'f%' AND reserved <> 0", 1).size();
    };
    std::size_t rowsLeft = 0;
    FloodCreates(
        options, flood, [&] { mostRows = std::max(mostRows, sweptRows()); },
        [&] {
            // The names kept for the creates that were handed over, and not followed, lapse too.
            std::this_thread::sleep_for(
                std::chrono::duration<double>(server::rooms::RoomDirectory::kReservationSeconds) + kSettle);
            rowsLeft = sweptRows();
        });
    std::cout << "At most " << mostRows << " reservation rows of the sweep at once, " << rowsLeft << " left after\n";
    EXPECT_EQ(rowsLeft, 0u);
    ASSERT_EQ(flood.took.size(), 5u);
    EXPECT_LT(*std::max_element(flood.took.begin(), flood.took.end()), 1.0);
    EXPECT_LE(mostRows, server::rooms::SharedRooms::kMostReservedPerAddress);
    EXPECT_FALSE(flood.pairDropped);
}

// 160 addresses, one connection each, ask a lobby to create rooms of fresh names 20 times a second and follow none of
// the hand-overs, so that each name stays kept until its hand-over lapses; meanwhile 16 newcomers from other addresses
// create a room each, one every 0.4 s, through the first lapse of the sweep's names. Each newcomer is handed over,
// since the sweeping addresses hold no more than their shares of the lobby's rows.
// TRIAL_SWEEPERS sets how many addresses sweep (up to 500). Under the sanitizers 16 sweep: 160 there keep this
// process too busy to answer the servers in time.
TEST_P(SharedRooms, ASweepFromManyAddressesCostsItsSendersAlone) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    constexpr int kSweepers = 16;
#else
    constexpr int kSweepers = 160;
#endif
    Flood flood{.addresses = TrialSize("TRIAL_SWEEPERS", kSweepers), .connections = 1, .honest = 16};
    server::ServerOptions lobby = Options(false);
    lobby.limits.joinsPerMinute = 0;
    lobby.limits.joinsPerMinutePerAddress = 0;
    server::tables::Database shared(database);
    std::size_t mostRows = 0;
    FloodCreates(
        Options(), flood,
        [&] {
            mostRows = std::max(
                mostRows,
                shared.Query("SELECT name FROM shared_rooms WHERE name LIKE 'f%' AND reserved <> 0", 1).size());
        },
        {}, &lobby);
    std::cout << "At most " << mostRows << " reservation rows of the sweep at once\n";
    EXPECT_EQ(flood.took.size(), 16u);
    EXPECT_FALSE(flood.pairDropped);
}

// The addresses of the claims of `queued` in the order of their answers. The names of `before` are kept first;
// then another connection holds the database while those of `queued` are made, for long enough that each claim
// thread has taken one, and lets it go. On PostgreSQL each claim's row then takes 20 ms to write, so that its claim
// threads, up to three, answer in about the order in which they took the claims.
using Claims = std::vector<std::pair<std::string, std::string>>;
std::vector<std::string> AnswersInOrder(const std::string& database, bool isPostgres, const Claims& before,
                                        const Claims& queued) {
    const auto mail = std::make_shared<server::rooms::Mailbox>();
    std::vector<std::string> answered;
    server::tables::Database holder(database);
    server::tables::Database shared(database);
    server::rooms::RoomDirectory directory;
    server::rooms::SharedRooms sharing(shared, directory, "127.0.0.1", [](std::string_view) {});
    const server::rooms::Place here{"", 7000};
    directory.AddPlace(here);
    const auto claim = [&](const Claims& claims) {
        for (const auto& [address, name] : claims) {
            sharing.Claim({.version = "vta.7", .name = name, .place = here, .ticket = 7, .address = address},
                          {.mail = mail, .answer = [&answered, address](server::rooms::RoomDirectory::Claimed) {
                               answered.push_back(address);
                           }});
        }
    };
    // Names that the directory keeps for creators on their way, whose rows stay reserved until they lapse.
    const auto keep = [&](const Claims& claims) {
        for (const auto& [address, name] : claims) {
            EXPECT_FALSE(directory.Reserve(
                "vta.7", name, here, here, 7, address, mail,
                [&answered, address](const server::rooms::RoomDirectory::Reserved&) { answered.push_back(address); }));
        }
    };
    const auto answers = [&](std::size_t count) {
        for (const double until = SteadySeconds() + Patience(5); answered.size() < count && SteadySeconds() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            mail->Deliver();
        }
        EXPECT_EQ(answered.size(), count);
        return std::exchange(answered, {});
    };
    if (isPostgres) {
        holder.Execute(
            "CREATE FUNCTION slow_claim() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(0.02); RETURN NEW; END $$ "
            "LANGUAGE plpgsql");
        holder.Execute(
            "CREATE TRIGGER slow_claim BEFORE INSERT ON shared_rooms FOR EACH ROW EXECUTE FUNCTION slow_claim()");
    }
    keep(before);
    answers(before.size());
    std::atomic<bool> held = false;
    std::atomic<bool> claimed = false;
    std::thread holding([&] {
        holder.Transaction([&] {
            holder.Execute(isPostgres ? "LOCK TABLE shared_rooms IN ACCESS EXCLUSIVE MODE"
                                      : "DELETE FROM shared_rooms WHERE name = 'none'");
            held = true;
            while (!claimed)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    claim(queued);
    claimed = true;
    holding.join();
    return answers(queued.size());
}

// 16 sweeping addresses each hold a name kept for them. While another connection holds the database, one address's
// claim waits on it, and then each sweeper asks for another name and a newcomer for its first: once the database is
// free, the newcomer's claim is asked before those of the sweepers that no thread has taken yet, as the fourth at
// the latest, and answered among the first three after those.
TEST_P(SharedRooms, ANewcomersClaimIsAskedBeforeTheClaimsOfAddressesThatHoldNames) {
    constexpr int kSweepers = 16;
    Claims won;
    Claims queued{{"10.0.0.1", "first"}};
    for (int sweeper = 0; sweeper < kSweepers; ++sweeper) {
        won.emplace_back(fmt::format("10.0.1.{}", sweeper), fmt::format("s{}-0", sweeper));
        queued.emplace_back(fmt::format("10.0.1.{}", sweeper), fmt::format("s{}-1", sweeper));
    }
    queued.emplace_back("10.0.9.9", "newcomer");
    const std::vector<std::string> answered = AnswersInOrder(database, GetParam(), won, queued);
    const auto newcomer = std::find(answered.begin(), answered.end(), "10.0.9.9") - answered.begin();
    EXPECT_LE(newcomer, 5) << testing::PrintToString(answered);
}

// Newcomers do not keep out the claims of an address that holds a name, as many players behind one address have:
// while the database is held, three newcomers' claims keep every claim thread waiting, then one address asks for two
// names, and 24 more newcomers for their first. Once the database is free the address's second claim is asked in the
// next turn after its first, the fifth, rather than after every newcomer: on a busy server they may keep coming for as
// long as it waits.
TEST_P(SharedRooms, NewcomersTakeEveryOtherTurnAndNoMore) {
    constexpr int kClaimThreads = 3;
    constexpr int kNewcomers = 24;
    Claims queued;
    for (int busy = 0; busy < kClaimThreads; ++busy) {
        queued.emplace_back(fmt::format("10.0.3.{}", busy), fmt::format("b{}", busy));
    }
    queued.insert(queued.end(), {{"10.0.2.1", "first"}, {"10.0.2.1", "second"}});
    for (int newcomer = 0; newcomer < kNewcomers; ++newcomer) {
        queued.emplace_back(fmt::format("10.0.4.{}", newcomer), fmt::format("n{}", newcomer));
    }
    const std::vector<std::string> answered = AnswersInOrder(database, GetParam(), {}, queued);
    const auto second = answered.rend() - std::find(answered.rbegin(), answered.rend(), "10.0.2.1") - 1;
    EXPECT_LE(second, kClaimThreads + 3) << testing::PrintToString(answered);
}

// Another connection holds the lock of a room's row for 5 s while the room changes: the pass that writes the change
// gives up on the lock after 2 s, with a line, rather than waiting for good; the server stays listed on the other all
// along, and once the lock goes the change is shared.
TEST_P(SharedRoomsOnPostgres, AWriteThatWaitsOnALockGivesUpAndTheServerStaysLive) {
    const server::Server host(Options());
    const server::Server lobby(Options(false));
    RelayPeer ann(host.GetAddress(), "Ann");
    RelayPeer bob(host.GetAddress(), "Bob");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    const auto listings = [&] { return lobby.Directory().Listings("vta.7"); };
    ASSERT_TRUE(ann.Await([&] { return listings().contains("r"); }));
    std::this_thread::sleep_for(kSettle);
    server::tables::Database holder(database);
    int unlisted = 0;
    std::size_t failures = 0;
    holder.Transaction([&] {
        holder.Query("SELECT name FROM shared_rooms WHERE name = 'r' FOR UPDATE", 1);
        bob.Join("r");
        ASSERT_TRUE(ann.AwaitHeard("arrived Bob"));
        for (const double until = SteadySeconds() + 5; SteadySeconds() < until;) {
            if (!listings().contains("r")) ++unlisted;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        failures = LogLinesWith("host: Cannot share rooms");
    });
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(unlisted, 0);
    EXPECT_TRUE(ann.Await([&] {
        const auto listed = listings();
        return listed.contains("r") && listed.at("r").playerCount == 2;
    }));
}

// Another connection holds the table of counts for 10 s, and each server's read of the others' rows, set off by an
// announcement, waits on it: once a read has been held up for 3 s the servers stop stamping, with a line, and every
// stamp grows older than the 3 s after which any other server takes its owner for gone, rather than keep rows that
// nobody writes; once the lock goes they stamp again, and the rooms are shared as before.
TEST_P(SharedRoomsOnPostgres, AServerHeldUpInOnePassStopsStampingUntilItGoesOn) {
    const server::Server host(Options());
    const server::Server lobby(Options(false));
    RelayPeer ann(host.GetAddress(), "Ann");
    ann.Create({.name = "r", .maxPlayers = 8});
    ASSERT_TRUE(ann->InRoom());
    const auto listed = [&] { return lobby.Directory().Listings("vta.7").contains("r"); };
    ASSERT_TRUE(ann.Await(listed));
    server::tables::Database watcher(database);
    const auto freshest = [&] {
        const auto rows = watcher.Query(fmt::format("SELECT {} - MAX(seen) FROM room_servers", Clock()), 1);
        return std::stod(rows.at(0).at(0)) / 1000;
    };
    std::atomic<bool> locked = false;
    std::thread holding([&] {
        server::tables::Database holder(database);
        holder.Transaction([&] {
            holder.Execute("LOCK TABLE room_counts IN ACCESS EXCLUSIVE MODE");
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10'000));
        });
    });
    while (!locked) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    watcher.Announce("vantorra_rooms", "hand");
    double stalest = 0;
    for (const double until = SteadySeconds() + 9.5; SteadySeconds() < until;) {
        stalest = std::max(stalest, freshest());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    holding.join();
    EXPECT_GT(stalest, server::rooms::SharedRooms::kGoneSeconds);
    EXPECT_EQ(LogLinesWith("host: Sharing rooms has been held up in one pass"), 1);
    EXPECT_TRUE(ann.Await([&] { return LogLinesWith("host: Sharing rooms goes on") == 1; }));
    EXPECT_TRUE(ann.Await([&] { return freshest() < 1.0; }));
    EXPECT_TRUE(ann.Await(listed));
}

// A read of the others' rows that fails on an announcement is a failure to share, not a lost listener.
TEST_P(SharedRoomsOnPostgres, AFailedReadOnAnAnnouncementKeepsTheListener) {
    const server::Server host(Options());
    std::this_thread::sleep_for(kSettle);
    server::tables::Database shared(database);
    shared.Execute("ALTER TABLE room_counts RENAME TO room_counts_away");
    shared.Announce("vantorra_rooms", "hand");
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(LogLinesWith("Cannot share rooms"), 1);
    shared.Execute("ALTER TABLE room_counts_away RENAME TO room_counts");
    RelayPeer watcher(host.GetAddress(), "Watcher");
    EXPECT_TRUE(watcher.Await([&] { return LogLinesWith("Sharing rooms again") == 1; }));
    EXPECT_EQ(LogLinesWith("Cannot hear"), 0);
}

// However many announcements come, the others' rows are read at most once a pass, and the last is read too.
TEST_P(SharedRoomsOnPostgres, AnnouncementsAreReadTogether) {
    server::tables::Database own(database);
    server::rooms::RoomDirectory directory;
    const server::rooms::SharedRooms sharing(own, directory, "127.0.0.1", [](std::string_view) {});
    server::tables::Database shared(database);
    std::this_thread::sleep_for(kSettle);
    const std::uint64_t before = sharing.Reads();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        shared.Announce("vantorra_rooms", "hand");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t during = sharing.Reads() - before;
    EXPECT_LE(during, static_cast<std::uint64_t>(seconds / server::rooms::SharedRooms::kPassSeconds) + 2);
    EXPECT_GE(during, 2u);
    for (const double until = SteadySeconds() + Patience(0.5);
         sharing.Reads() - before == during && SteadySeconds() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(sharing.Reads() - before, during);
}

// PostgreSQL tells listeners of a change once its transaction has taken effect; SQLite has nobody to tell.
TEST_P(SharedRooms, AChangeIsAnnouncedToTheListenersWhenItTakesEffect) {
    server::tables::Database shared(database);
    std::unique_ptr<server::tables::Database::Listener> listener = shared.Listen("rooms");
    if (!GetParam()) {
        EXPECT_EQ(listener, nullptr);
        EXPECT_NO_THROW(shared.Announce("rooms", "a"));
        return;
    }
    ASSERT_NE(listener, nullptr);
    EXPECT_THROW(shared.Listen("rooms; DROP TABLE x"), std::invalid_argument);
    EXPECT_TRUE(listener->Wait(0).empty());
    shared.Transaction([&] {
        shared.Announce("rooms", "a");
        EXPECT_TRUE(listener->Wait(0.2).empty());
    });
    EXPECT_THAT(listener->Wait(5), testing::ElementsAre("a"));
    // A signal that interrupts the wait is no lost connection.
    struct sigaction handler {};
    handler.sa_handler = [](int) {};
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGUSR2, &handler, &before), 0);
    const pthread_t waiting = pthread_self();
    std::thread interrupter([waiting] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pthread_kill(waiting, SIGUSR2);
    });
    std::vector<std::string> heard{"unset"};
    EXPECT_NO_THROW(heard = listener->Wait(0.4));
    EXPECT_TRUE(heard.empty());
    interrupter.join();
    sigaction(SIGUSR2, &before, nullptr);
    shared.Announce("rooms", "c");
    EXPECT_THAT(listener->Wait(5), testing::ElementsAre("c"));

    shared.Announce("elsewhere", "b");
    listener->Wake();
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_TRUE(listener->Wait(5).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
}

const auto kDatabaseName = [](const auto& given) { return given.param ? "PostgreSQL" : "SQLite"; };
INSTANTIATE_TEST_SUITE_P(On, SharedRooms, testing::Bool(), kDatabaseName);
INSTANTIATE_TEST_SUITE_P(On, SharedRoomsOnPostgres, testing::Values(true), kDatabaseName);

}  // namespace
}  // namespace vantorra
