#include "server/web/time_responder.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "protocol/web.h"
#include "server/thread_name.h"

namespace vantorra::server::web {
namespace {

using Packet = std::array<std::uint8_t, protocol::kNtpPacketBytes>;

constexpr std::uint8_t kModeMask = 0x07;
constexpr std::uint8_t kVersionMask = 0x38;
constexpr std::uint8_t kClientMode = 3;
constexpr std::uint8_t kServerMode = 4;
// The customary stratum and source of a server that has only its own clock to go by.
constexpr std::uint8_t kLocalStratum = 10;
constexpr std::array<std::uint8_t, 4> kLocalSource{127, 127, 1, 1};
constexpr std::int8_t kPrecisionLog2 = -20;

constexpr std::size_t kSourceOffset = 12;
constexpr std::size_t kReferenceOffset = 16;
constexpr std::size_t kOriginOffset = 24;
constexpr std::size_t kReceiveOffset = 32;
constexpr std::size_t kStampBytes = 8;

int BindUdp(const std::string& host, int port) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0) {
        throw std::runtime_error("the host name is unknown");
    }
    const int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool bound = bind(udp, found->ai_addr, found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (bound) return udp;
    close(udp);
    throw std::runtime_error("the time port cannot be opened");
}

void WriteStamp(Packet& packet, std::size_t offset, double unixSeconds) {
    const double whole = std::floor(unixSeconds);
    const auto seconds = static_cast<std::uint64_t>(static_cast<std::int64_t>(whole) + protocol::kNtpSecondsBeforeUnix);
    const std::uint64_t stamp = seconds << 32 | static_cast<std::uint32_t>(std::ldexp(unixSeconds - whole, 32));
    for (std::size_t i = 0; i < kStampBytes; ++i) {
        packet[offset + i] = static_cast<std::uint8_t>(stamp >> (8 * (kStampBytes - 1 - i)));
    }
}

Packet ReplyTo(const Packet& request, double now) {
    Packet reply{};
    reply[0] = (request[0] & kVersionMask) | kServerMode;
    reply[1] = kLocalStratum;
    reply[2] = request[2];  // the polling interval
    reply[3] = static_cast<std::uint8_t>(kPrecisionLog2);
    std::copy(kLocalSource.begin(), kLocalSource.end(), reply.begin() + kSourceOffset);
    std::copy_n(request.begin() + protocol::kNtpTransmitOffset, kStampBytes, reply.begin() + kOriginOffset);
    for (const std::size_t offset : {kReferenceOffset, kReceiveOffset, protocol::kNtpTransmitOffset}) {
        WriteStamp(reply, offset, now);
    }
    return reply;
}

}  // namespace

TimeResponder::TimeResponder(const std::string& host, int port, const Clock& clock)
    : _clock(clock), _socket(BindUdp(host, port)), _stopSignal(eventfd(0, EFD_CLOEXEC)), _thread([this] { Run(); }) {}

TimeResponder::~TimeResponder() {
    eventfd_write(_stopSignal, 1);
    _thread.join();
    close(_stopSignal);
    close(_socket);
}

void TimeResponder::Run() const {
    NameThisThread("time");
    std::array<pollfd, 2> sources{{{_socket, POLLIN, 0}, {_stopSignal, POLLIN, 0}}};
    while (sources[1].revents == 0) {
        if (poll(sources.data(), sources.size(), -1) > 0 && sources[0].revents != 0) AnswerOne();
    }
}

void TimeResponder::AnswerOne() const {
    Packet request{};
    sockaddr_storage client{};
    socklen_t length = sizeof(client);
    auto* address = reinterpret_cast<sockaddr*>(&client);
    // A reply is never longer than its request, so the port is of no use for amplifying an attack.
    const ssize_t received = recvfrom(_socket, request.data(), request.size(), 0, address, &length);
    if (received != std::ssize(request) || (request[0] & kModeMask) != kClientMode) return;
    const Packet reply = ReplyTo(request, _clock.UnixSeconds());
    sendto(_socket, reply.data(), reply.size(), 0, address, length);
}

}  // namespace vantorra::server::web
