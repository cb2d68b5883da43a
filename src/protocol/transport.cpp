#include "protocol/transport.h"

#include <enet/enet.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace vantorra::protocol {
namespace {

constexpr std::size_t kChannels = 1;
constexpr int kServerSocketBufferBytes = 8 * 1024 * 1024;
constexpr enet_uint32 kPingMilliseconds = 1000;
// Both sides watch SilentSeconds, which is exact; the library's own time-out only backs them up.
constexpr enet_uint32 kBackstopMilliseconds = 60'000;
// Above the protocol's limit, so that an oversized packet is seen and its sender dropped, not left to retry for ever.
constexpr std::size_t kServerReassemblyBytes = 8 * kMaxClientPacketBytes;

ENetAddress Resolve(const std::string& host, int port) {
    ENetAddress address{ENET_HOST_ANY, static_cast<enet_uint16>(port)};
    if (enet_address_set_host(&address, host.c_str()) != 0) {
        throw std::runtime_error(fmt::format("the host name \"{}\" is unknown", host));
    }
    return address;
}

void Configure(ENetPeer* peer) {
    enet_peer_ping_interval(peer, kPingMilliseconds);
    enet_peer_timeout(peer, 0, kBackstopMilliseconds, kBackstopMilliseconds);
    // Left alone, the throttle answers every rise of the round trip by throwing state packets away.
    peer->packetThrottleDeceleration = 0;
}

}  // namespace

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Transport::Host {
    Host(const ENetAddress* address, int maxPeers) : enet(enet_host_create(address, maxPeers, kChannels, 0, 0)) {
        if (!enet) throw std::runtime_error("the UDP port cannot be opened");
        wakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() {
        enet_host_destroy(enet);
        close(wakeUp);
    }

    ENetPeer* Peer(PeerId id) const { return &enet->peers[id]; }
    PeerId IdOf(const ENetPeer* peer) const { return static_cast<PeerId>(peer - enet->peers); }

    ENetHost* enet;
    int wakeUp = -1;
};

Transport::Transport(std::unique_ptr<Host> host) : _host(std::move(host)) {}

Transport::~Transport() = default;

std::unique_ptr<Transport> Transport::Listen(const std::string& host, int port, int maxPeers) {
    const ENetAddress address = Resolve(host, port);
    auto listener = std::make_unique<Host>(&address, maxPeers);
    listener->enet->maximumPacketSize = kServerReassemblyBytes;
    listener->enet->maximumWaitingData = 2 * kServerReassemblyBytes;
    enet_socket_set_option(listener->enet->socket, ENET_SOCKOPT_RCVBUF, kServerSocketBufferBytes);
    enet_socket_set_option(listener->enet->socket, ENET_SOCKOPT_SNDBUF, kServerSocketBufferBytes);
    return std::unique_ptr<Transport>(new Transport(std::move(listener)));
}

std::unique_ptr<Transport> Transport::Open(int maxPeers) {
    auto host = std::make_unique<Host>(nullptr, maxPeers);
    host->enet->maximumPacketSize = kMaxServerPacketBytes;
    return std::unique_ptr<Transport>(new Transport(std::move(host)));
}

int Transport::Port() const {
    return _host->enet->address.port;
}

Transport::PeerId Transport::Dial(const std::string& host, int port) {
    const ENetAddress address = Resolve(host, port);
    ENetPeer* peer = enet_host_connect(_host->enet, &address, kChannels, 0);
    if (!peer) throw std::runtime_error("no room for another connection");
    return _host->IdOf(peer);
}

void Transport::Wait(int milliseconds) {
    std::array<pollfd, 2> sources{{{_host->enet->socket, POLLIN, 0}, {_host->wakeUp, POLLIN, 0}}};
    poll(sources.data(), sources.size(), milliseconds);
    eventfd_t calls = 0;
    if (sources[1].revents != 0) eventfd_read(_host->wakeUp, &calls);
}

void Transport::Wake() {
    eventfd_write(_host->wakeUp, 1);
}

void Transport::Service(const std::function<void(const Event&)>& handle) {
    // A full service walks every peer, so it is done once and the events that it has queued are then drained.
    ENetEvent event;
    for (int found = enet_host_service(_host->enet, &event, 0); found > 0;
         found = enet_host_check_events(_host->enet, &event)) {
        const PeerId peer = _host->IdOf(event.peer);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            Configure(event.peer);
            handle({Event::Kind::Connected, peer, {}, Farewell::Silence});
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            handle({Event::Kind::Disconnected, peer, {}, static_cast<Farewell>(event.data)});
        } else {
            const std::unique_ptr<ENetPacket, void (*)(ENetPacket*)> packet(event.packet, enet_packet_destroy);
            const std::string_view bytes(reinterpret_cast<const char*>(packet->data), packet->dataLength);
            handle({Event::Kind::Received, peer, bytes, Farewell::Silence});
        }
    }
    enet_host_flush(_host->enet);
}

void Transport::Send(std::span<const PeerId> peers, std::string_view bytes, bool reliable) {
    const enet_uint32 flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) throw std::bad_alloc();
    // The library has one size limit for both directions, and the one that matters is for what comes in.
    const std::size_t incomingLimit = std::exchange(_host->enet->maximumPacketSize, kMaxServerPacketBytes);
    for (const PeerId peer : peers) {
        enet_peer_send(_host->Peer(peer), 0, packet);
    }
    _host->enet->maximumPacketSize = incomingLimit;
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void Transport::Close(PeerId peer, Farewell farewell) {
    enet_peer_disconnect_later(_host->Peer(peer), static_cast<enet_uint32>(farewell));
}

void Transport::Drop(PeerId peer, Farewell farewell) {
    enet_peer_disconnect_now(_host->Peer(peer), static_cast<enet_uint32>(farewell));
}

int Transport::RoundTripMilliseconds(PeerId peer) const {
    return static_cast<int>(_host->Peer(peer)->roundTripTime);
}

double Transport::SilentSeconds(PeerId peer) const {
    const auto milliseconds = static_cast<std::int32_t>(_host->enet->serviceTime - _host->Peer(peer)->lastReceiveTime);
    return milliseconds / 1000.0;
}

std::string Transport::AddressOf(PeerId peer) const {
    const ENetAddress& address = _host->Peer(peer)->address;
    std::array<char, 64> host{};
    enet_address_get_host_ip(&address, host.data(), host.size());
    return fmt::format("{}:{}", host.data(), address.port);
}

}  // namespace vantorra::protocol
