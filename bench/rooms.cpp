// 2,000 clients in rooms of 8 each send 10 state packets a second through a server that is held to one core, which
// the load keeps away from.
#include <fmt/core.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "bench.h"
#include "protocol/messages.h"
#include "server/server.h"

namespace vantorra::bench {
namespace {

using namespace protocol;

constexpr int kClients = 2000;
constexpr int kRoomSize = 8;
constexpr int kClientsPerSocket = 40;
constexpr int kThreads = 2;
constexpr double kTickSeconds = 0.1;
constexpr double kSetUpSeconds = 60;
constexpr double kMeasuredSeconds = 20;
constexpr double kSettleSeconds = 1;

// In a process of its own, so that its memory and processor time can be told from the load's.
class ServerProcess {
public:
    ServerProcess() {
        int channel[2];
        const int core = sched_getcpu();
        if (pipe(channel) != 0 || (_id = fork()) < 0) throw std::runtime_error("cannot start the server");
        if (_id == 0) Serve(channel[1], core);
        cpu_set_t others;
        CPU_ZERO(&others);
        for (int other = 0; other < CPU_SETSIZE; ++other) {
            if (other != core) CPU_SET(other, &others);
        }
        sched_setaffinity(0, sizeof(others), &others);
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
    [[noreturn]] static void Serve(int channel, int core) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        cpu_set_t oneCore;
        CPU_ZERO(&oneCore);
        CPU_SET(core, &oneCore);
        sched_setaffinity(0, sizeof(oneCore), &oneCore);
        // All the load comes from one address.
        const server::Server server(
            {.limits = {.connectionsPerAddress = 0, .joinsPerMinutePerAddress = 0}, .web = false});
        if (write(channel, &server.GetAddress().port, sizeof(int)) == sizeof(int)) pause();
        _exit(1);
    }

    pid_t _id = 0;
    int _port = 0;
};

// Whole rooms of clients that share a socket. Each sends at a moment of its own, as players do.
class Crowd {
public:
    Crowd(int number, int port) : _number(number) {
        std::mt19937 random(number);
        for (double& phase : _nextSend) {
            phase = std::uniform_real_distribution(0.0, kTickSeconds)(random);
            _transport->Dial("127.0.0.1", port);
        }
    }

    bool IsSeated() const { return _seated == kClientsPerSocket; }

    void StartSending(double start) {
        for (double& moment : _nextSend) {
            moment += start;
        }
    }

    void SendDue(double now) {
        for (int client = 0; client < kClientsPerSocket; ++client) {
            if (now < _nextSend[client]) continue;
            _nextSend[client] += kTickSeconds;
            const ValueList vehicle{0, true, false, 100.0F, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0)};
            _transport->Send(client, Encode({State{0, SteadySeconds(), {{kViewIdsPerActor, {Value(vehicle)}}}}}),
                             false);
            ++sent;
        }
    }

    void Service() {
        _transport->Service([this](const Transport::Event& event) {
            if (event.kind == Transport::Event::Kind::Connected) Send(event.peer, {Hello{.gameVersion = "bench"}});
            if (event.kind == Transport::Event::Kind::Received) Receive(event.peer, Decode(event.bytes).value());
        });
    }

    std::int64_t sent = 0;
    std::vector<double> delays;

private:
    // Whoever is first makes the room; the others are refused and join it.
    void Receive(int client, const Message& message) {
        const auto room = [&] { return fmt::format("{}-{}", _number, client / kRoomSize); };
        if (const auto* state = std::get_if<State>(&message.body)) {
            delays.push_back((SteadySeconds() - state->time) * 1000);
        } else if (std::holds_alternative<LobbyEntered>(message.body)) {
            Send(client, {CreateRoom{{.name = room(), .maxPlayers = kRoomSize}}});
        } else if (std::holds_alternative<Refused>(message.body)) {
            Send(client, {JoinRoom{room()}});
        } else if (std::holds_alternative<RoomEntered>(message.body)) {
            ++_seated;
        }
    }

    void Send(int client, Message message) { _transport->Send(client, Encode(std::move(message)), true); }

    int _number;
    std::unique_ptr<Transport> _transport = Transport::Open(kClientsPerSocket);
    std::array<double, kClientsPerSocket> _nextSend{};
    int _seated = 0;
};

std::vector<Crowd> SeatEverybody(int port) {
    const double deadline = SteadySeconds() + kSetUpSeconds;
    std::vector<Crowd> crowds;
    while (std::ssize(crowds) < kClients / kClientsPerSocket) {
        crowds.emplace_back(static_cast<int>(crowds.size()), port);
        while (!crowds.back().IsSeated()) {
            if (SteadySeconds() > deadline) throw std::runtime_error("not every client got into its room");
            std::for_each(crowds.begin(), crowds.end(), std::mem_fn(&Crowd::Service));
        }
    }
    return crowds;
}

void Play(std::span<Crowd> crowds, double end) {
    while (SteadySeconds() < end + kSettleSeconds) {
        for (Crowd& crowd : crowds) {
            crowd.SendDue(std::min(SteadySeconds(), end));
            crowd.Service();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

void Run() {
    const ServerProcess server;
    std::vector<Crowd> crowds = SeatEverybody(server.Port());
    const double start = SteadySeconds();
    const double processorBefore = server.ProcessorSeconds();
    for (Crowd& crowd : crowds) {
        crowd.StartSending(start);
    }
    {
        std::vector<std::jthread> threads;
        const std::size_t share = crowds.size() / kThreads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back(Play, std::span(crowds).subspan(i * share, share), start + kMeasuredSeconds);
        }
    }

    std::int64_t expected = 0;
    std::vector<double> delays;
    for (const Crowd& crowd : crowds) {
        expected += crowd.sent * (kRoomSize - 1);
        delays.insert(delays.end(), crowd.delays.begin(), crowd.delays.end());
    }
    Report("delivered_percent", 100.0 * static_cast<double>(delays.size()) / static_cast<double>(expected));
    Report("relay_median_ms", Percentile(delays, 0.5));
    Report("relay_p99_ms", Percentile(delays, 0.99));
    Report("server_rss_mb", PeakMegabytes(server.Id()));
    Report("server_core_percent", 100 * (server.ProcessorSeconds() - processorBefore) / kMeasuredSeconds);
}

const bool kAdded = AddBenchmark("rooms", Run);

}  // namespace
}  // namespace vantorra::bench
