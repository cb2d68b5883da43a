#pragma once

// Every field of the library's own structures that the transport reads or writes, in one place. The library keeps
// them so in the versions 1.3.0 to 1.3.17, for which this was written; a later version may keep them otherwise. The
// walk of the taken seats also relies on the library seating a newcomer in the lowest free seat below its count of
// seats, the count of what is queued on the lists of commands that a peer keeps, and the layout of the commands
// that a datagram carries. Only the transport includes this.
#include <enet/enet.h>

static_assert(
    ENET_VERSION >= ENET_VERSION_CREATE(1, 3, 0) && ENET_VERSION <= ENET_VERSION_CREATE(1, 3, 17),
    "the transport reads the library's internals: check its lists of commands and its seats for this version");

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace vantorra::protocol::library {

// The peer field of a datagram's header: whose connection it is, and of which session.
struct PeerField {
    enet_uint16 id;
    enet_uint16 session;
};

inline PeerField ReadPeerField(const enet_uint8* bytes) {
    enet_uint16 field = 0;
    std::memcpy(&field, bytes, sizeof field);
    field = ENET_NET_TO_HOST_16(field);
    return {
        static_cast<enet_uint16>(field & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK)),
        static_cast<enet_uint16>((field & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT)};
}

// A field that names no connection: the sender asks for a new one.
inline bool NamesNoConnection(PeerField named) {
    return named.id == ENET_PROTOCOL_MAXIMUM_PEER_ID;
}

// Whether a datagram that names no connection carries a request to connect, the only command that the library takes
// from a stranger.
inline bool AsksToConnect(std::span<const enet_uint8> bytes) {
    if (bytes.size() < 2) return false;
    enet_uint16 field = 0;
    std::memcpy(&field, bytes.data(), sizeof field);
    const std::size_t header =
        (ENET_NET_TO_HOST_16(field) & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : 2;
    return bytes.size() >= header + sizeof(ENetProtocolConnect) &&
           (bytes[header] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

// The most that a datagram for a connection may add to what its peer holds waiting to be put together or handed on:
// the whole length of each packet that one of its commands carries or has a fragment of. The commands are read as the
// library reads them, and where it would stop, this stops.
inline std::size_t MostHeldBy(std::span<const enet_uint8> bytes) {
    if (bytes.size() < 2) return 0;
    enet_uint16 field = 0;
    std::memcpy(&field, bytes.data(), sizeof field);
    field = ENET_NET_TO_HOST_16(field);
    // A listener has no means to decompress, and drops such a datagram.
    if ((field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) return 0;
    std::size_t at = (field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : 2;
    const auto read16 = [&](std::size_t offset) {
        enet_uint16 value = 0;
        std::memcpy(&value, bytes.data() + at + offset, sizeof value);
        return static_cast<std::size_t>(ENET_NET_TO_HOST_16(value));
    };
    const auto read32 = [&](std::size_t offset) {
        enet_uint32 value = 0;
        std::memcpy(&value, bytes.data() + at + offset, sizeof value);
        return static_cast<std::size_t>(ENET_NET_TO_HOST_32(value));
    };
    std::size_t most = 0;
    while (at + sizeof(ENetProtocolCommandHeader) <= bytes.size()) {
        const enet_uint8 command = bytes[at] & ENET_PROTOCOL_COMMAND_MASK;
        if (command >= ENET_PROTOCOL_COMMAND_COUNT) break;
        const std::size_t size = enet_protocol_command_size(command);
        if (size == 0 || at + size > bytes.size()) break;
        std::size_t data = 0;
        switch (command) {
            case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
                data = read16(offsetof(ENetProtocolSendReliable, dataLength));
                most += data;
                break;
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
                data = read16(offsetof(ENetProtocolSendUnreliable, dataLength));
                most += data;
                break;
            case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
                data = read16(offsetof(ENetProtocolSendUnsequenced, dataLength));
                most += data;
                break;
            case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
                data = read16(offsetof(ENetProtocolSendFragment, dataLength));
                most += read32(offsetof(ENetProtocolSendFragment, totalLength));
                break;
            default: break;
        }
        at += size + data;
    }
    return most;
}

// --- Seats: the peers that a host keeps, taken or not.

inline std::span<ENetPeer> Seats(ENetHost* host) {
    return {host->peers, host->peerCount};
}
inline std::span<const ENetPeer> Seats(const ENetHost* host) {
    return {host->peers, host->peerCount};
}
inline std::size_t SeatOf(const ENetHost* host, const ENetPeer* peer) {
    return static_cast<std::size_t>(peer - host->peers);
}
// The library walks, and seats newcomers in, only the first `count` seats.
inline void WalkSeats(ENetHost* host, std::size_t count) {
    host->peerCount = count;
}
inline bool IsFree(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_DISCONNECTED;
}
inline bool IsLive(const ENetPeer& peer) {
    return peer.state != ENET_PEER_STATE_DISCONNECTED && peer.state != ENET_PEER_STATE_ZOMBIE;
}
inline bool IsConnected(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_CONNECTED;
}
// A listener's seat given to a request to connect, whose sender has not yet confirmed the answer.
inline bool IsHalfOpen(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
}
// A client's seat that asks a server to connect and has had no answer yet.
inline bool IsDialling(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_CONNECTING;
}
// Tells one request to connect from the next that takes the same seat.
inline enet_uint32 ConnectIdOf(const ENetPeer& peer) {
    return peer.connectID;
}

// --- The datagram that a host has just read, as its intercept sees it.

inline std::span<const enet_uint8> Received(const ENetHost* host) {
    return {host->receivedData, host->receivedDataLength};
}

inline const ENetAddress& SenderOf(const ENetHost* host) {
    return host->receivedAddress;
}

inline bool IsFromSender(const ENetHost* host, const ENetPeer& peer) {
    return (host->receivedAddress.host == peer.address.host && host->receivedAddress.port == peer.address.port) ||
           peer.address.host == ENET_HOST_BROADCAST;
}

// The same test by which the library accepts a datagram for one of its connections.
inline bool Knows(const ENetHost* host, PeerField named) {
    if (named.id >= host->peerCount) return false;
    const ENetPeer& peer = host->peers[named.id];
    return IsLive(peer) && IsFromSender(host, peer) &&
           (peer.outgoingPeerID >= ENET_PROTOCOL_MAXIMUM_PEER_ID || named.session == peer.incomingSessionID);
}

// The live connection to the datagram's sender that the sender knows by that field, or null.
inline ENetPeer* ConnectionNamed(ENetHost* host, PeerField named) {
    for (ENetPeer& peer : Seats(host)) {
        if (IsLive(peer) && IsFromSender(host, peer) && peer.outgoingPeerID == named.id &&
            peer.outgoingSessionID == named.session) {
            return &peer;
        }
    }
    return nullptr;
}

// Sends the bytes to the datagram's sender alone, outside any connection.
inline void AnswerSender(ENetHost* host, std::span<const enet_uint8> bytes) {
    ENetBuffer buffer{.data = const_cast<enet_uint8*>(bytes.data()), .dataLength = bytes.size()};
    enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
}

inline void Intercept(ENetHost* host, ENetInterceptCallback intercept) {
    host->intercept = intercept;
}

// --- The host's settings and counts.

inline ENetSocket SocketOf(const ENetHost* host) {
    return host->socket;
}
inline int PortOf(const ENetHost* host) {
    return host->address.port;
}
inline enet_uint32 DatagramsReceived(const ENetHost* host) {
    return host->totalReceivedPackets;
}
// The library draws the ids of its requests to connect from a seed made of the host's address in memory and the
// second: two hosts made one after another in a process often share both, and a request from the port of a
// connection that the other side still holds, with the same id, is taken for that connection's and never answered.
// The seed is mixed with `random` bits.
inline void Reseed(ENetHost* host, enet_uint32 random) {
    host->randomSeed ^= random;
}
// What one address may hold of a listener's seats, in any state but free, before it is refused another.
inline void LimitSeatsPerAddress(ENetHost* host, std::size_t seats) {
    host->duplicatePeers = seats;
}
// The library has one size limit for packets in both directions, and another for what waits to be put together.
inline std::size_t PacketLimit(const ENetHost* host) {
    return host->maximumPacketSize;
}
inline void SetPacketLimit(ENetHost* host, std::size_t bytes) {
    host->maximumPacketSize = bytes;
}
inline void SetWaitingLimit(ENetHost* host, std::size_t bytes) {
    host->maximumWaitingData = bytes;
}

// --- A packet.

// A packet that no peer took, because it went to none or each refused it, is the sender's to free.
inline void FreeIfUnsent(ENetPacket* packet) {
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// --- A peer.

inline const ENetAddress& AddressOf(const ENetPeer& peer) {
    return peer.address;
}
inline int PortOf(const ENetPeer& peer) {
    return peer.address.port;
}
inline int RoundTripMilliseconds(const ENetPeer& peer) {
    return static_cast<int>(peer.roundTripTime);
}
// How long ago, on the host's clock of its last service, the peer last confirmed anything.
inline std::int32_t MillisecondsSinceHeard(const ENetHost* host, const ENetPeer& peer) {
    return static_cast<std::int32_t>(host->serviceTime - peer.lastReceiveTime);
}
// A reliable command on its way, whose acknowledgement will show that the peer is there.
inline bool AwaitsAcknowledgement(const ENetPeer& peer) {
    return !enet_list_empty(&peer.sentReliableCommands);
}
// The bytes that wait to be sent to the peer or to be confirmed by it.
inline std::size_t QueuedBytes(const ENetPeer& peer) {
    std::size_t bytes = 0;
    for (const ENetList* list : {&peer.outgoingCommands, &peer.sentReliableCommands}) {
        for (auto* node = enet_list_begin(list); node != enet_list_end(list); node = enet_list_next(node)) {
            bytes += reinterpret_cast<const ENetOutgoingCommand*>(node)->fragmentLength;
        }
    }
    return bytes;
}
// What the peer holds of what it was sent: packets being put together, and those waiting to be handed on.
inline std::size_t WaitingBytes(const ENetPeer& peer) {
    return peer.totalWaitingData;
}
// A dialling peer's request to connect that has gone once and not been answered goes again with the next send, as the
// library sends it when its time is up, but without counting it lost or waiting longer for its answer. True if it goes.
inline bool SendRequestAgain(ENetPeer& peer) {
    ENetList* sent = &peer.sentReliableCommands;
    for (auto* node = enet_list_begin(sent); node != enet_list_end(sent); node = enet_list_next(node)) {
        auto* command = reinterpret_cast<ENetOutgoingCommand*>(node);
        if ((command->command.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT ||
            command->sendAttempts != 1) {
            continue;
        }
        enet_list_insert(enet_list_begin(&peer.outgoingCommands), enet_list_remove(node));
        if (!enet_list_empty(sent)) {
            const auto* first = reinterpret_cast<const ENetOutgoingCommand*>(enet_list_begin(sent));
            peer.nextTimeout = first->sentTime + first->roundTripTimeout;
        }
        return true;
    }
    return false;
}
// Left alone, the throttle answers every rise of the round trip by throwing unreliable packets away.
inline void KeepUnreliablePackets(ENetPeer* peer) {
    peer->packetThrottleDeceleration = 0;
}

}  // namespace vantorra::protocol::library
