/*
 * Stands between the game and a server on this machine as a UDP relay on the loopback address, and
 * delays, reorders and drops datagrams both ways. The command builds a BadLine and points the
 * relay client at it. From then on the line's own thread takes in what has arrived and sends what
 * is due, in turns.
 */
#include "drive/bad_line.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>

#include "drive/driver.h"
#include "platform/relay/client.h"
#include "platform/web/back_end.h"
#include "protocol/transport.h"

namespace vantorra::drive {
namespace {

// A datagram may leave about this much late, and the destructor may wait as long for the thread.
constexpr int kPollMilliseconds = 2;
constexpr std::size_t kLargestDatagram = 65536;

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// Whether a UDP socket of this process holds the port: the line's client is the game of this process, and whatever
// else reaches the line's port, such as another host's resends to whoever held it before, is no client of it.
bool IsOwnUdpPort(int port) {
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", unreadable)) {
        const std::string name = entry.path().filename().string();
        int descriptor = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), descriptor).ec != std::errc()) continue;
        sockaddr_in address{};
        socklen_t size = sizeof address;
        int type = 0;
        socklen_t typeSize = sizeof type;
        // Descriptors that are no sockets fail the first test. A TCP socket may hold the same port
        // number, hence the check of the type.
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
            getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &typeSize) == 0 && type == SOCK_DGRAM) {
            return true;
        }
    }
    return false;
}

void UseBadLine(Driver&, const Words& words) {
    // Static, as the line must outlive the command. A second call ends the old line before it
    // opens the new one.
    static std::optional<BadLine> line;
    // "100 20 5" means 0.08 to 0.12 seconds each way and about 1 datagram in 20 lost.
    line.emplace(web::Server().port,
                 BadLine::Flaws{words.Number(0) / 1000, words.Number(1) / 1000, words.Number(2) / 100});
    Relay().SetServer(line->GetAddress());
}

const bool kAdded = AddCommands({
    {"bad line", "DELAY_MS JITTER_MS LOSS_PERCENT: each way, for the rooms of a server on this machine", UseBadLine,
     false},
});

}  // namespace

BadLine::BadLine(int serverPort, Flaws flaws)
    : _serverPort(serverPort), _flaws(flaws), _socket(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    // Port 0 lets the system choose; getsockname then tells which port it was.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    auto* general = reinterpret_cast<sockaddr*>(&address);
    if (bind(_socket, general, size) != 0 || getsockname(_socket, general, &size) != 0) Fail("there is no free port");
    _ownPort = ntohs(address.sin_port);
    _random = RandomSource(_ownPort);
    // Started last, since the thread uses what is set above.
    _thread = std::thread(&BadLine::Run, this);
}

BadLine::~BadLine() {
    _isStopping = true;
    // The thread uses the socket until it ends, so the socket is closed only after this.
    _thread.join();
    close(_socket);
}

void BadLine::Run() {
    while (!_isStopping) {
        pollfd waiting{.fd = _socket, .events = POLLIN};
        poll(&waiting, 1, kPollMilliseconds);
        TakeArrivals();
        SendDue();
    }
}

void BadLine::TakeArrivals() {
    for (std::array<char, kLargestDatagram> buffer;;) {
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t count =
            recvfrom(_socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        // The socket does not block, so this ends the loop once nothing more waits.
        if (count < 0) return;
        const int fromPort = ntohs(from.sin_port);
        if (from.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) continue;
        const bool isFromServer = fromPort == _serverPort;
        // The game dials again from a new port after a lost connection.
        if (!isFromServer && fromPort != _clientPort) {
            // The line's own socket belongs to this process too, so it is ruled out by its port.
            if (fromPort == _ownPort || !IsOwnUdpPort(fromPort)) continue;
            _clientPort = fromPort;
        }
        if (isFromServer && _clientPort == 0) continue;
        if (_random.Fraction() < _flaws.lostShare) continue;
        const float delay = _flaws.delaySeconds + _random.Range(-_flaws.jitterSeconds, _flaws.jitterSeconds);
        // Keyed by the time it is due, so datagrams can overtake: at 100 ms with 20 of jitter, one
        // that comes 10 ms later can leave up to 30 ms earlier.
        _underWay.emplace(protocol::SteadySeconds() + delay,
                          Datagram{isFromServer ? _clientPort : _serverPort, std::string(buffer.data(), count)});
    }
}

void BadLine::SendDue() {
    // The earliest comes first, so the first that is not yet due ends the round.
    while (!_underWay.empty() && _underWay.begin()->first <= protocol::SteadySeconds()) {
        const Datagram datagram = std::move(_underWay.extract(_underWay.begin()).mapped());
        const sockaddr_in to = Loopback(datagram.toPort);
        sendto(_socket, datagram.bytes.data(), datagram.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
    }
}

}  // namespace vantorra::drive
