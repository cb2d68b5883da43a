/*
 * Sends one NTP request on a thread of its own and hands the reply to the frame loop. The thread
 * works on its own copies of host, port and time-out and delivers an Outcome through a future.
 * AdvanceTimeQueries collects it into the shared state, and only then does IsDone turn true. Until
 * that moment runningQueries keeps the state alive, even if the TimeQuery is gone.
 */
#include "platform/web/time_query.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/web/exchanges.h"
#include "protocol/web.h"

namespace vantorra::web {
namespace {

// No leap warning, version 3, client mode.
constexpr char kRequestHeader = 0x1B;

struct Outcome {
    std::string error;
    std::string reply;
};

Outcome Ask(int udp, const addrinfo& server, float timeout) {
    std::string packet(protocol::kNtpPacketBytes, '\0');
    packet[0] = kRequestHeader;
    // On a UDP socket, connect sends nothing. It fixes the peer, so datagrams from elsewhere are
    // not received and a refused port shows up as an error.
    if (connect(udp, server.ai_addr, server.ai_addrlen) != 0 || send(udp, packet.data(), packet.size(), 0) < 0) {
        return {"The time server cannot be reached"};
    }
    pollfd source{udp, POLLIN, 0};
    // A time-out of 2.5 s becomes 2500 ms. Zero means that it ran out, less than zero that poll
    // failed.
    if (poll(&source, 1, static_cast<int>(timeout * 1000)) <= 0) return {"The time server did not answer"};
    // A datagram that poll reported may still be dropped, so this read must not block.
    const ssize_t received = recv(udp, packet.data(), packet.size(), MSG_DONTWAIT);
    if (received < 0) return {"The time server refused the request"};
    packet.resize(received);
    return {"", packet};
}

// Blocks for the name look-up and for the reply.
Outcome Exchange(const std::string& host, int port, float timeout) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0) {
        return {"The time server's name is unknown"};
    }
    const int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Only the first address found is asked.
    Outcome outcome = Ask(udp, *found, timeout);
    close(udp);
    freeaddrinfo(found);
    return outcome;
}

}  // namespace

struct TimeQuery::State {
    std::future<Outcome> pending;
    Outcome outcome;
};

namespace {

std::vector<std::shared_ptr<TimeQuery::State>> runningQueries;

}  // namespace

TimeQuery::TimeQuery(std::string_view host, int port, float timeout) : _state(std::make_shared<State>()) {
    std::packaged_task<Outcome()> task(
        [host = std::string(host), port, timeout] { return Exchange(host, port, timeout); });
    _state->pending = task.get_future();
    // Detached, because a name look-up cannot be interrupted and must not hold up quitting.
    std::thread(std::move(task)).detach();
    runningQueries.push_back(_state);
}

bool TimeQuery::IsDone() const {
    // Collecting the outcome with get() leaves the future invalid, so an answer that has arrived
    // but is not yet collected counts as not done.
    return !_state->pending.valid();
}

const std::string& TimeQuery::Error() const {
    return _state->outcome.error;
}

const std::string& TimeQuery::Reply() const {
    return _state->outcome.reply;
}

bool AdvanceTimeQueries(int patienceMilliseconds) {
    std::erase_if(runningQueries, [=](const std::shared_ptr<TimeQuery::State>& query) {
        // The patience applies to each query in turn: three unanswered ones at 50 ms take 150 ms.
        if (query->pending.wait_for(std::chrono::milliseconds(patienceMilliseconds)) != std::future_status::ready) {
            return false;
        }
        query->outcome = query->pending.get();
        return true;
    });
    return !runningQueries.empty();
}

}  // namespace vantorra::web
