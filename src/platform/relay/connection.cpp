#include "platform/relay/connection.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "protocol/transport.h"

namespace vantorra::relay {
namespace {

using namespace protocol;

constexpr int kIdleMilliseconds = 20;
constexpr double kConnectSeconds = 3;
constexpr double kSilenceSeconds = 8;
constexpr double kGoodbyeSeconds = 1;
constexpr double kClockQuerySeconds = 2;
// While nobody takes them, state packets stop being queued long before anything that matters.
constexpr std::size_t kMaxQueueForStates = 512;
constexpr std::size_t kMaxQueue = 200'000;
// A request that is handed on more often than this finds nothing.
constexpr int kMaxHandOvers = 4;

bool IsRoomRequest(const Message& message) {
    return std::holds_alternative<CreateRoom>(message.body) || std::holds_alternative<JoinRoom>(message.body) ||
           std::holds_alternative<JoinRandomRoom>(message.body);
}

ConnectionStatus StatusAfter(Farewell farewell) {
    switch (farewell) {
        case Farewell::ShuttingDown: return ConnectionStatus::ClosedByServer;
        case Farewell::Misbehaviour: return ConnectionStatus::RejectedByServer;
        case Farewell::ServerFull: return ConnectionStatus::ServerFull;
        case Farewell::Forgotten: return ConnectionStatus::Forgotten;
        default: return ConnectionStatus::TimedOut;
    }
}

}  // namespace

class Connection::Worker {
public:
    Worker(Address server, std::string gameVersion)
        : _server(std::move(server)), _gameVersion(std::move(gameVersion)), _thread([this] { Run(); }) {}

    ~Worker() {
        _abandoned = true;
        _transport->Wake();
        _thread.join();
    }

    void Send(Message message) {
        const bool reliable = message.IsReliable();
        std::optional<Message> request;
        if (IsRoomRequest(message)) request = message;
        Outgoing packet{Encode(std::move(message)), reliable, std::move(request)};
        const std::scoped_lock lock(_mutex);
        _outgoing.push_back(std::move(packet));
        if (_outgoing.size() == 1) _transport->Wake();
    }

    void Close() {
        _closeWanted = true;
        _transport->Wake();
    }

    std::optional<Arrival> Take(double patienceSeconds) {
        std::unique_lock lock(_mutex);
        if (patienceSeconds > 0) {
            _arrived.wait_for(lock, std::chrono::duration<double>(patienceSeconds), [&] { return !_arrivals.empty(); });
        }
        if (_arrivals.empty()) return std::nullopt;
        Arrival arrival = std::move(_arrivals.front());
        _arrivals.pop_front();
        return arrival;
    }

    int Ping() const { return _ping; }
    double ServerTime() const { return SteadySeconds() + _clockOffset; }

private:
    struct Outgoing {
        std::string bytes;
        bool reliable;
        // A request for a room, kept in case the server hands it on.
        std::optional<Message> request;
    };

    enum class Phase { Dialling, Open, Closing, Ended };

    void Run() {
        try {
            _peer = _transport->Dial(_server.host, _server.port);
        } catch (const std::runtime_error&) {
            return Report(ConnectionStatus::Unreachable);
        }
        _deadline = SteadySeconds() + kConnectSeconds;
        while (_phase != Phase::Ended) {
            // Read first: whatever was queued before the wish to end must still go out.
            const bool abandoned = _abandoned;
            const bool closeWanted = _closeWanted;
            SendQueued();
            _transport->Service([this](const Transport::Event& event) { OnEvent(event); });
            if (abandoned) break;
            Supervise(closeWanted);
            if (_phase != Phase::Ended) _transport->Wait(kIdleMilliseconds);
        }
        _transport->Drop(_peer, Farewell::Leaving);
    }

    void SendQueued() {
        if (_phase != Phase::Open) return;
        std::vector<Outgoing> packets;
        {
            const std::scoped_lock lock(_mutex);
            packets.swap(_outgoing);
        }
        for (Outgoing& packet : packets) {
            if (packet.request) {
                _request = std::move(packet.request);
                _handOvers = 0;
                _randomJoin = false;
            }
            _transport->Send(_peer, packet.bytes, packet.reliable);
        }
        if (SteadySeconds() < _nextClockQuery) return;
        _nextClockQuery = SteadySeconds() + kClockQuerySeconds;
        _transport->Send(_peer, Encode({ClockQuery{SteadySeconds()}}), true);
    }

    void Supervise(bool closeWanted) {
        const bool overdue = SteadySeconds() > _deadline;
        if (_phase == Phase::Dialling && overdue && !closeWanted && _handingOver && _request) {
            ReturnHome();
        } else if (_phase == Phase::Dialling && (closeWanted || overdue)) {
            const ConnectionStatus failure = _handingOver ? ConnectionStatus::TimedOut : ConnectionStatus::Unreachable;
            End(closeWanted ? ConnectionStatus::Closed : failure);
        } else if (_phase == Phase::Closing && overdue) {
            End(ConnectionStatus::Closed);
        } else if (_phase == Phase::Open && closeWanted) {
            _phase = Phase::Closing;
            _deadline = SteadySeconds() + kGoodbyeSeconds;
            _transport->Close(_peer, Farewell::Leaving);
        } else if (_phase == Phase::Open && _transport->SilentSeconds(_peer) > kSilenceSeconds) {
            End(ConnectionStatus::TimedOut);
        }
    }

    void OnEvent(const Transport::Event& event) {
        if (_phase == Phase::Ended) return;
        switch (event.kind) {
            case Transport::Event::Kind::Connected:
                _phase = Phase::Open;
                _transport->Send(_peer, Encode({Hello{.gameVersion = _gameVersion}}), true);
                if (!std::exchange(_handingOver, false)) {
                    Report(ConnectionStatus::Connected);
                } else if (_request) {
                    _transport->Send(_peer, Encode(*_request), true);
                }
                break;
            case Transport::Event::Kind::Received: OnPacket(event.bytes); break;
            case Transport::Event::Kind::Disconnected:
                End(_phase == Phase::Closing ? ConnectionStatus::Closed : StatusAfter(event.farewell));
                break;
        }
    }

    void OnPacket(std::string_view bytes) {
        std::optional<Message> message = Decode(bytes);
        if (!message) return;
        if (const auto* reply = std::get_if<ClockReply>(&message->body)) return SetClock(*reply);
        if (const auto* handOver = std::get_if<HandOver>(&message->body)) return Follow(*handOver);
        if (auto* refused = std::get_if<Refused>(&message->body)) {
            // The room that a random join was sent to has filled or gone meanwhile.
            if (std::exchange(_randomJoin, false)) refused->reason = Refusal::NoMatch;
            _request.reset();
        }
        if (std::holds_alternative<RoomEntered>(message->body)) _request.reset();
        if (const auto* welcome = std::get_if<Welcome>(&message->body)) {
            _clockOffset = welcome->serverTime - SteadySeconds();
        }
        if (!Queue({std::nullopt, std::move(*message)})) End(ConnectionStatus::TimedOut);
    }

    // The room asked for is at another port: the connection moves there and asks again. The game sees one server.
    // A hand-over without a room, in answer to the hello, moves a newcomer to a worker with more free seats; a request
    // that was sent meanwhile goes with it as it was, the ticket of a create included.
    void Follow(const HandOver& handOver) {
        const bool newcomer = !_request && handOver.room.empty();
        if (!_request && !newcomer) return;
        if (++_handOvers > kMaxHandOvers) {
            if (newcomer) return End(ConnectionStatus::ServerFull);
            Queue({std::nullopt, {Refused{RefusalWhenLost()}}});
            _request.reset();
            return;
        }
        if (_request && !handOver.room.empty()) {
            if (auto* create = std::get_if<CreateRoom>(&_request->body)) create->ticket = handOver.ticket;
            if (std::holds_alternative<JoinRandomRoom>(_request->body)) {
                PlayerRecord player = std::get<JoinRandomRoom>(_request->body).player;
                _request = Message{JoinRoom{handOver.room, "", std::move(player)}};
                _randomJoin = true;
            }
        }
        Move(handOver.host.empty() ? _server.host : handOver.host, handOver.port);
    }

    // A request that was handed to a place that does not answer, such as a server that has just died, finds nothing
    // there: the connection goes back to its own server, which is as good a lobby as any.
    void ReturnHome() {
        Queue({std::nullopt, {Refused{RefusalWhenLost()}}});
        _request.reset();
        Move(_server.host, _server.port);
    }

    Refusal RefusalWhenLost() const {
        const bool random = std::holds_alternative<JoinRandomRoom>(_request->body) || _randomJoin;
        return random ? Refusal::NoMatch : Refusal::NoSuchRoom;
    }

    // One that brings a request says so as it dials, so that the worker does not send it on as a newcomer.
    void Move(const std::string& host, int port) {
        _transport->Drop(_peer, Farewell::Leaving);
        try {
            _peer = _transport->Dial(host, port, _request ? kDialForRoom : 0);
        } catch (const std::runtime_error&) {
            return End(ConnectionStatus::TimedOut);
        }
        _phase = Phase::Dialling;
        _handingOver = true;
        _deadline = SteadySeconds() + kConnectSeconds;
        // The new host's clock may differ.
        _bestRoundTrip = kSilenceSeconds;
        _nextClockQuery = 0;
    }

    // The quicker a reply, the less doubt about the moment at which the server read its clock.
    void SetClock(const ClockReply& reply) {
        const double now = SteadySeconds();
        const double roundTrip = now - reply.clientTime;
        if (roundTrip < 0 || roundTrip > kSilenceSeconds) return;
        _ping = static_cast<int>(std::lround(roundTrip * 1000));
        if (roundTrip > _bestRoundTrip) return;
        _bestRoundTrip = roundTrip;
        _clockOffset = reply.serverTime + roundTrip / 2 - now;
    }

    // False when the queue has overflowed.
    bool Queue(Arrival arrival) {
        const std::scoped_lock lock(_mutex);
        if (arrival.message.IsReliable() || _arrivals.size() < kMaxQueueForStates) {
            _arrivals.push_back(std::move(arrival));
            _arrived.notify_one();
        }
        return _arrivals.size() < kMaxQueue;
    }

    void Report(ConnectionStatus status) { Queue({status, {}}); }

    void End(ConnectionStatus status) {
        _phase = Phase::Ended;
        Report(status);
    }

    const Address _server;
    const std::string _gameVersion;
    const std::unique_ptr<Transport> _transport = Transport::Open();

    // Shared with the main thread.
    std::mutex _mutex;
    std::condition_variable _arrived;
    std::vector<Outgoing> _outgoing;
    std::deque<Arrival> _arrivals;
    std::atomic<bool> _closeWanted = false;
    std::atomic<bool> _abandoned = false;
    std::atomic<int> _ping = 0;
    std::atomic<double> _clockOffset = 0;

    // The worker's own.
    Transport::PeerId _peer = 0;
    Phase _phase = Phase::Dialling;
    double _deadline = 0;
    double _nextClockQuery = 0;
    double _bestRoundTrip = kSilenceSeconds;
    // The last request for a room that is not yet answered, and whether it was a random join handed on by name.
    std::optional<Message> _request;
    int _handOvers = 0;
    bool _randomJoin = false;
    bool _handingOver = false;

    std::thread _thread;
};

Connection::Connection(const Address& server, std::string gameVersion)
    : _worker(std::make_unique<Worker>(server, std::move(gameVersion))) {}

Connection::~Connection() = default;

void Connection::Send(Message message) {
    _worker->Send(std::move(message));
}

void Connection::Close() {
    _worker->Close();
}

std::optional<Connection::Arrival> Connection::Take(double patienceSeconds) {
    return _worker->Take(patienceSeconds);
}

int Connection::Ping() const {
    return _worker->Ping();
}

double Connection::ServerTime() const {
    return _worker->ServerTime();
}

}  // namespace vantorra::relay
