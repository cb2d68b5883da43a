// Clients in rooms of 8 each send 10 state packets a second through a server held to cores of its own, which the load
// keeps away from. On one core the server is measured against a bare relay on the same transport, in turns on the
// same load; then 2,000 clients a worker run on as many workers as the load leaves cores for.
#include <fmt/core.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <unordered_map>

#include "bench.h"
#include "protocol/messages.h"
#include "server/server.h"

namespace vantorra::bench {
namespace {

using namespace protocol;

constexpr int kClientsPerWorker = 2000;
constexpr int kRoomSize = 8;
constexpr int kClientsPerSocket = 40;
// Threads of the load for 2,000 clients, and the cores it needs for them beside a worker's one.
constexpr int kThreadsPerWorker = 2;
constexpr double kTickSeconds = 0.1;
constexpr double kSetUpSeconds = 60;
// The bare relay and ours take turns, so that both meet the same spells of a busy machine.
constexpr int kTurns = 2;
constexpr double kTurnSeconds = 10;
constexpr double kMeasuredSeconds = 20;
constexpr double kSettleSeconds = 1;

using Cores = std::vector<int>;

Cores AllowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof(allowed), &allowed);
    Cores cores;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &allowed)) cores.push_back(core);
    }
    return cores;
}

void KeepTo(const Cores& cores) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int core : cores) {
        CPU_SET(core, &set);
    }
    sched_setaffinity(0, sizeof(set), &set);
}

// Opens a socket, writes its port to the channel and serves until killed.
using Serve = std::function<void(int channel)>;

// In a process of its own, so that its memory and processor time can be told from the load's.
class ServerProcess {
public:
    ServerProcess(const Cores& cores, const Serve& serve) {
        int channel[2];
        if (pipe(channel) != 0 || (_id = fork()) < 0) throw std::runtime_error("cannot start the server");
        if (_id == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            KeepTo(cores);
            serve(channel[1]);
            _exit(1);
        }
        close(channel[1]);
        if (read(channel[0], &_port, sizeof(_port)) != sizeof(_port))
            throw std::runtime_error("the server did not start");
        close(channel[0]);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        kill(_id, SIGKILL);
        waitpid(_id, nullptr, 0);
    }

    int Id() const { return _id; }
    int Port() const { return _port; }

    double ProcessorSeconds() const {
        clockid_t clock{};
        timespec used{};
        clock_getcpuclockid(_id, &clock);
        clock_gettime(clock, &used);
        return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
    }

private:
    pid_t _id = 0;
    int _port = 0;
};

void Announce(int channel, int port) {
    if (write(channel, &port, sizeof(port)) != sizeof(port)) _exit(1);
}

Serve Ours(int workers) {
    return [workers](int channel) {
        // All the load comes from one address.
        const server::Server server(
            {.limits = {.connectionsPerAddress = 0, .joinsPerMinutePerAddress = 0}, .workers = workers, .web = false});
        Announce(channel, server.GetAddress().port);
        pause();
    };
}

// The least that a relay does with the same transport: it seats the clients in the rooms that they name and passes
// each state, as it came, to the other members. It answers nothing else.
void ServeBare(int channel) {
    const std::unique_ptr<Transport> transport = Transport::Listen("127.0.0.1", 0, Transport::kMaxPeers);
    Announce(channel, transport->Port());
    std::map<std::string, std::vector<Transport::PeerId>> rooms;
    std::unordered_map<Transport::PeerId, const std::vector<Transport::PeerId>*> roomOf;
    std::vector<Transport::PeerId> others;
    const auto handle = [&](const Transport::Event& event) {
        if (event.kind != Transport::Event::Kind::Received) return;
        if (const auto seated = roomOf.find(event.peer); seated != roomOf.end()) {
            others.clear();
            for (const Transport::PeerId member : *seated->second) {
                if (member != event.peer) others.push_back(member);
            }
            return transport->Send(others, event.bytes, false);
        }
        const std::optional<Message> message = Decode(event.bytes);
        if (!message) return;
        if (std::holds_alternative<Hello>(message->body)) {
            transport->Send(event.peer, Encode({LobbyEntered{}}), true);
            return;
        }
        const auto* create = std::get_if<CreateRoom>(&message->body);
        const auto* join = std::get_if<JoinRoom>(&message->body);
        if (create || join) {
            std::vector<Transport::PeerId>& room = rooms[create ? create->settings.name : join->name];
            room.push_back(event.peer);
            roomOf[event.peer] = &room;
            transport->Send(event.peer, Encode({RoomEntered{}}), true);
        }
    };
    for (;;) {
        transport->Wait(20);
        transport->Service(handle);
    }
}

// The time of a state as the relays pass it on, read without decoding the rest, so that the load can keep up with
// many workers: a list of four, the number of State, the sender, and the time as a double.
std::optional<double> SentAt(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    constexpr auto kStateNumber = static_cast<unsigned char>(Message::Body(State{}).index());
    if (bytes.size() < 14 || at(0) != 0x94 || at(1) != kStateNumber) return std::nullopt;
    const std::size_t senderBytes = at(2) <= 0x7F ? 1 : at(2) == 0xCD ? 3 : 0;
    if (senderBytes == 0 || at(2 + senderBytes) != 0xCB || bytes.size() < 3 + senderBytes + sizeof(double)) {
        return std::nullopt;
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < sizeof(double); ++i) {
        word = word << 8 | at(3 + senderBytes + i);
    }
    return std::bit_cast<double>(word);
}

// Whether the bytes are lobby news, which the crowds do not read. Each newcomer is sent the whole list of rooms, which
// grows with every room seated, and decoding it took most of the one thread that seats the crowds: a message is a
// list whose first item is its number.
bool IsNews(std::string_view bytes) {
    constexpr auto kNewsNumber = static_cast<unsigned char>(Message::Body(LobbyNews{}).index());
    static_assert(kNewsNumber <= 0x7F, "the number is one byte");
    return bytes.size() >= 2 && (static_cast<unsigned char>(bytes[0]) & 0xF0) == 0x90 &&
           static_cast<unsigned char>(bytes[1]) == kNewsNumber;
}

// Whole rooms of clients that share a socket. Each sends at a moment of its own, as players do. A client that is
// handed to another port goes there and asks again.
class Crowd {
public:
    Crowd(int number, int port) : _number(number), _port(port) {
        std::mt19937 random(number);
        for (int client = 0; client < kClientsPerSocket; ++client) {
            _phases[client] = std::uniform_real_distribution(0.0, kTickSeconds)(random);
            if (client % kRoomSize == 0) Dial(client, port);
        }
    }

    bool IsSeated() const { return _seated == kClientsPerSocket; }

    void StartSending(double start) {
        for (int client = 0; client < kClientsPerSocket; ++client) {
            _nextSend[client] = start + _phases[client];
        }
    }

    void SendDue(double now) {
        for (int client = 0; client < kClientsPerSocket; ++client) {
            if (now < _nextSend[client]) continue;
            _nextSend[client] += kTickSeconds;
            const ValueList vehicle{0, true, false, 100.0F, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0)};
            _transport->Send(_peers[client],
                             Encode({State{0, SteadySeconds(), {{kViewIdsPerActor, {Value(vehicle)}}}}}), false);
            ++sent;
        }
    }

    void Service() {
        _transport->Service([this](const Transport::Event& event) {
            const auto client = _clients.find(event.peer);
            if (client == _clients.end()) return;
            if (event.kind == Transport::Event::Kind::Connected) Send(client->second, {Hello{.gameVersion = "bench"}});
            if (event.kind != Transport::Event::Kind::Received) return;
            if (const std::optional<double> sent = SentAt(event.bytes)) {
                delays.push_back((SteadySeconds() - *sent) * 1000);
            } else if (!IsNews(event.bytes)) {
                Receive(client->second, Decode(event.bytes).value());
            }
        });
    }

    // Drops what was measured so far.
    void Restart() {
        sent = 0;
        delays.clear();
    }

    std::int64_t sent = 0;
    std::vector<double> delays;

private:
    void Dial(int client, int port) {
        _peers[client] = _transport->Dial("127.0.0.1", port);
        _clients[_peers[client]] = client;
    }

    // The first of each room makes it; the others come once it is there.
    void Receive(int client, const Message& message) {
        const std::string room = fmt::format("{}-{}", _number, client / kRoomSize);
        if (const auto* state = std::get_if<State>(&message.body)) {
            delays.push_back((SteadySeconds() - state->time) * 1000);
        } else if (std::holds_alternative<LobbyEntered>(message.body)) {
            // A create handed to another worker brings the ticket of its hand-over there.
            Send(client, client % kRoomSize == 0
                             ? Message{CreateRoom{{.name = room, .maxPlayers = kRoomSize}, {}, _tickets[client]}}
                             : Message{JoinRoom{room}});
        } else if (const auto* handOver = std::get_if<HandOver>(&message.body)) {
            _tickets[client] = handOver->ticket;
            _clients.erase(_peers[client]);
            _transport->Drop(_peers[client], Farewell::Leaving);
            Dial(client, handOver->port);
        } else if (std::holds_alternative<RoomEntered>(message.body)) {
            ++_seated;
            for (int follower = client + 1; client % kRoomSize == 0 && follower < client + kRoomSize; ++follower) {
                Dial(follower, _port);
            }
        } else if (const auto* refused = std::get_if<Refused>(&message.body)) {
            throw std::runtime_error(fmt::format("a client was refused: {}", Describe(refused->reason)));
        }
    }

    void Send(int client, Message message) { _transport->Send(_peers[client], Encode(std::move(message)), true); }

    int _number;
    int _port;
    std::unordered_map<int, std::string> _tickets;
    std::unique_ptr<Transport> _transport = Transport::Open(kClientsPerSocket);
    // Each client's moment within a tick, and when it sends next.
    std::array<double, kClientsPerSocket> _phases{};
    std::array<double, kClientsPerSocket> _nextSend{};
    std::array<Transport::PeerId, kClientsPerSocket> _peers{};
    std::unordered_map<Transport::PeerId, int> _clients;
    int _seated = 0;
};

// A few crowds at a time, so that the server's lobby is not swamped.
std::vector<Crowd> SeatEverybody(int clients, int port) {
    constexpr int kCrowdsAtOnce = 25;
    const double deadline = SteadySeconds() + kSetUpSeconds;
    std::vector<Crowd> crowds;
    crowds.reserve(clients / kClientsPerSocket);
    while (std::ssize(crowds) < clients / kClientsPerSocket) {
        const std::size_t first = crowds.size();
        while (crowds.size() < first + kCrowdsAtOnce && std::ssize(crowds) < clients / kClientsPerSocket) {
            crowds.emplace_back(static_cast<int>(crowds.size()), port);
        }
        while (!std::all_of(crowds.begin() + first, crowds.end(), std::mem_fn(&Crowd::IsSeated))) {
            if (SteadySeconds() > deadline) throw std::runtime_error("not every client got into its room");
            std::for_each(crowds.begin(), crowds.end(), std::mem_fn(&Crowd::Service));
        }
    }
    return crowds;
}

// The idle crowds only keep their connections.
void Play(std::span<Crowd> crowds, std::span<Crowd> idle, double end) {
    while (SteadySeconds() < end + kSettleSeconds) {
        for (Crowd& crowd : crowds) {
            crowd.SendDue(std::min(SteadySeconds(), end));
            crowd.Service();
        }
        std::for_each(idle.begin(), idle.end(), std::mem_fn(&Crowd::Service));
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

struct Measured {
    std::int64_t expected = 0;
    std::vector<double> delays;
    double processorSeconds = 0;
};

// The crowds send for that long, shared among that many threads, which keep the idle ones too.
void Measure(const ServerProcess& server, std::vector<Crowd>& crowds, std::vector<Crowd>& idle, int threads,
             double seconds, Measured& into) {
    const double start = SteadySeconds();
    const double processorBefore = server.ProcessorSeconds();
    for (Crowd& crowd : crowds) {
        crowd.Restart();
        crowd.StartSending(start);
    }
    {
        std::vector<std::jthread> players;
        const auto part = [threads](std::vector<Crowd>& all, int thread) {
            const std::size_t share = (all.size() + threads - 1) / threads;
            const std::size_t first = std::min(all.size(), thread * share);
            return std::span(all).subspan(first, std::min(share, all.size() - first));
        };
        for (int thread = 0; thread < threads; ++thread) {
            players.emplace_back(Play, part(crowds, thread), part(idle, thread), start + seconds);
        }
    }
    into.processorSeconds += server.ProcessorSeconds() - processorBefore;
    for (const Crowd& crowd : crowds) {
        into.expected += crowd.sent * (kRoomSize - 1);
        into.delays.insert(into.delays.end(), crowd.delays.begin(), crowd.delays.end());
    }
}

double DeliveredPercent(const Measured& measured) {
    return 100.0 * static_cast<double>(measured.delays.size()) / static_cast<double>(measured.expected);
}

// Each relay keeps its clients seated while the other one's send.
void OnOneCore(const Cores& cores) {
    const Cores server{cores.front()};
    const Cores load(cores.begin() + 1, cores.end());
    const ServerProcess bare(server, ServeBare);
    const ServerProcess ours(server, Ours(1));
    KeepTo(load);
    std::vector<Crowd> bareCrowds = SeatEverybody(kClientsPerWorker, bare.Port());
    std::vector<Crowd> ourCrowds = SeatEverybody(kClientsPerWorker, ours.Port());
    Measured bareMeasured;
    Measured ourMeasured;
    for (int turn = 0; turn < kTurns; ++turn) {
        Measure(bare, bareCrowds, ourCrowds, kThreadsPerWorker, kTurnSeconds, bareMeasured);
        Measure(ours, ourCrowds, bareCrowds, kThreadsPerWorker, kTurnSeconds, ourMeasured);
    }
    const double bareP99 = Percentile(bareMeasured.delays, 0.99);
    const double ourP99 = Percentile(ourMeasured.delays, 0.99);
    Report("delivered_percent", DeliveredPercent(ourMeasured));
    Report("relay_median_ms", Percentile(ourMeasured.delays, 0.5));
    Report("relay_p99_ms", ourP99);
    Report("bare_relay_delivered_percent", DeliveredPercent(bareMeasured));
    Report("bare_relay_p99_ms", bareP99);
    Report("relay_p99_ratio", ourP99 / bareP99);
    Report("server_rss_mb", PeakMegabytes(ours.Id()));
    Report("server_core_percent", 100 * ourMeasured.processorSeconds / (kTurns * kTurnSeconds));
    Report("bare_relay_core_percent", 100 * bareMeasured.processorSeconds / (kTurns * kTurnSeconds));
}

// The load takes about a core for each worker's clients, so each worker gets one core and the load the rest; never
// fewer than two workers.
void OnEveryCore(const Cores& cores) {
    const int workers = std::max(2, static_cast<int>(cores.size()) / 2);
    const Cores server(cores.begin(), cores.begin() + std::min<std::ptrdiff_t>(workers, std::ssize(cores) - 1));
    const Cores load(cores.begin() + std::ssize(server), cores.end());
    const ServerProcess ours(server, Ours(workers));
    KeepTo(load);
    const double seating = SteadySeconds();
    std::vector<Crowd> crowds = SeatEverybody(workers * kClientsPerWorker, ours.Port());
    const double seated = SteadySeconds();
    Measured measured;
    std::vector<Crowd> none;
    Measure(ours, crowds, none, workers * kThreadsPerWorker, kMeasuredSeconds, measured);
    Report("workers_n", workers);
    Report("clients_n", workers * kClientsPerWorker);
    Report("seating_seconds_n", seated - seating);
    Report("delivered_percent_n", DeliveredPercent(measured));
    Report("relay_p99_ms_n", Percentile(measured.delays, 0.99));
    Report("server_core_percent_n", 100 * measured.processorSeconds / kMeasuredSeconds);
}

Cores CoresForLoad() {
    Cores cores = AllowedCores();
    if (cores.size() < 2) throw std::runtime_error("the load needs a core beside the server's");
    return cores;
}

void Run() {
    const Cores cores = CoresForLoad();
    OnOneCore(cores);
    OnEveryCore(cores);
}

const bool kAdded = AddBenchmark("rooms", Run);
// Each part alone.
const bool kOneCoreAdded = AddBenchmark("rooms-one-core", [] { OnOneCore(CoresForLoad()); });
const bool kEveryCoreAdded = AddBenchmark("rooms-every-core", [] { OnEveryCore(CoresForLoad()); });

}  // namespace
}  // namespace vantorra::bench
