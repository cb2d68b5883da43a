#include "protocol/transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/patience.h"
#include "support/relay_peer.h"

namespace vantorra::protocol {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kPeers = 4;
// Long enough for an answer on loopback, and the time a test waits for one that must not come.
constexpr double kPatienceSeconds = 1;

// One side of a connection, with what it has heard.
struct Side {
    void Service() {
        transport->Service([this](const Transport::Event& event) {
            if (event.kind == Transport::Event::Kind::Connected) connected = event.peer;
            if (event.kind == Transport::Event::Kind::Received) received.emplace_back(event.bytes);
            if (event.kind == Transport::Event::Kind::Disconnected) farewell = event.farewell;
        });
    }

    std::unique_ptr<Transport> transport;
    std::optional<Transport::PeerId> connected;
    std::vector<std::string> received;
    std::optional<Farewell> farewell;
};

// A bare UDP socket on loopback, for datagrams that no transport would send.
class Stranger {
public:
    Stranger() : _socket(socket(AF_INET, SOCK_DGRAM, 0)) {}
    Stranger(const Stranger&) = delete;
    Stranger& operator=(const Stranger&) = delete;
    ~Stranger() { close(_socket); }

    void SendTo(int port, const std::vector<std::uint8_t>& bytes) const {
        const sockaddr_in address{.sin_family = AF_INET,
                                  .sin_port = htons(static_cast<std::uint16_t>(port)),
                                  .sin_addr = {htonl(INADDR_LOOPBACK)}};
        sendto(_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

    // What has come from the port on loopback, empty when nothing has. Datagrams from anywhere else, such as another
    // host's resends to a peer that had this port before, are passed over.
    std::vector<std::uint8_t> ReceiveFrom(int port) const {
        for (;;) {
            std::array<std::uint8_t, 64> bytes{};
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t count =
                recvfrom(_socket, bytes.data(), bytes.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &size);
            if (count < 0) return {};
            if (from.sin_addr.s_addr == htonl(INADDR_LOOPBACK) && ntohs(from.sin_port) == port) {
                return {bytes.begin(), bytes.begin() + count};
            }
        }
    }

private:
    int _socket;
};

class Strangers : public testing::Test {
protected:
    void SetUp() override {
        server.transport = Transport::Listen(kLoopback, 0, kPeers);
        port = server.transport->Port();
        client.transport = Transport::Open();
        peer = client.transport->Dial(kLoopback, port);
        ASSERT_TRUE(Serve([this] { return server.connected && client.connected; }));
    }

    bool Serve(const std::function<bool()>& condition) {
        return Eventually(
            [this] {
                server.Service();
                client.Service();
            },
            condition);
    }

    // What the stranger hears from the server while both sides are served for a while, which is empty when nothing
    // came.
    std::vector<std::uint8_t> AnswerTo(const Stranger& stranger) {
        std::vector<std::uint8_t> answer;
        const double deadline = SteadySeconds() + Patience(kPatienceSeconds);
        while (answer.empty() && SteadySeconds() < deadline) {
            server.Service();
            client.Service();
            answer = stranger.ReceiveFrom(port);
        }
        return answer;
    }

    int ClientPort() const {
        const std::string address = server.transport->AddressOf(*server.connected);
        return std::stoi(address.substr(address.rfind(':') + 1));
    }

    Side server;
    Side client;
    int port = 0;
    Transport::PeerId peer = 0;
};

TEST_F(Strangers, AServerRestartedAtTheSameAddressTellsAnOldConnectionAtOnce) {
    // Gone without a word, as when it is killed.
    server = {};
    server.transport = Transport::Listen(kLoopback, port, kPeers);
    client.transport->Send(peer, "after the restart", true);

    ASSERT_TRUE(Serve([this] { return client.farewell.has_value(); }));
    EXPECT_EQ(client.farewell, Farewell::Forgotten);
    EXPECT_FALSE(server.connected);
    EXPECT_TRUE(server.received.empty());
}

TEST_F(Strangers, OnlyTheSenderHearsTheAnswerAndAClientBelievesOnlyItsServer) {
    const Stranger stranger;
    // A datagram's header names the connection and its session, which is no stranger's to know.
    for (int session = 0; session < 4; ++session) {
        const int field = session << 12 | *server.connected;
        const std::vector<std::uint8_t> named{static_cast<std::uint8_t>(field >> 8), static_cast<std::uint8_t>(field)};
        stranger.SendTo(port, {named[0], named[1], 0, 0});
        EXPECT_EQ(AnswerTo(stranger), (std::vector<std::uint8_t>{0xFF, 0xFF, named[0], named[1]}));
        stranger.SendTo(ClientPort(), {0xFF, 0xFF, named[0], named[1]});
    }
    stranger.SendTo(port, {0, 0});
    EXPECT_TRUE(AnswerTo(stranger).empty());

    client.transport->Send(peer, "still here", true);
    ASSERT_TRUE(Serve([this] { return !server.received.empty(); }));
    EXPECT_EQ(server.received, std::vector<std::string>{"still here"});
    EXPECT_FALSE(client.farewell);
    EXPECT_FALSE(server.farewell);
}

// A pass reads at most 256 datagrams. One that leaves more waiting holds what its handlers send, and the pass that
// catches up sends it all, in the order in which it was sent. The stranger's datagrams keep two passes behind.
TEST_F(Strangers, AListenerThatFallsBehindHoldsWhatItSendsUntilItHasCaughtUp) {
    server.transport->Gather(100 * kPatienceSeconds);
    client.transport->Send(peer, "one", true);
    client.Service();
    const Stranger stranger;
    for (int datagram = 0; datagram < 600; ++datagram) {
        stranger.SendTo(port, {0, 0});
    }
    const auto echo = [this](const Transport::Event& event) {
        if (event.kind != Transport::Event::Kind::Received) return;
        server.transport->Send(*server.connected, "unreliable " + std::string(event.bytes), false);
        server.transport->Send(*server.connected, "reliable " + std::string(event.bytes), true);
    };
    server.transport->Service(echo);
    const double until = SteadySeconds() + kPatienceSeconds / 4;
    while (SteadySeconds() < until) {
        client.Service();
    }
    EXPECT_TRUE(client.received.empty());
    // What is held counts as queued for its peer, and asking sends nothing of it: the next pass, still behind, holds
    // it as before.
    const std::size_t queued = server.transport->QueuedBytes(*server.connected);
    EXPECT_GE(queued, std::string("reliable one").size());
    server.transport->Service(echo);
    const double asked = SteadySeconds() + kPatienceSeconds / 4;
    while (SteadySeconds() < asked) {
        client.Service();
    }
    EXPECT_TRUE(client.received.empty());
    EXPECT_EQ(server.transport->QueuedBytes(*server.connected), queued);

    ASSERT_TRUE(Eventually(
        [&] {
            server.transport->Service(echo);
            client.Service();
        },
        [this] { return client.received.size() == 2; }));
    EXPECT_EQ(client.received, (std::vector<std::string>{"unreliable one", "reliable one"}));
}

// The library is let walk only the seats up to the highest taken and some more; newcomers still find one, however
// many come at once, and seats given up are taken again.
TEST(Seats, ManyNewcomersAtOnceAreAllSeated) {
    constexpr int kNewcomers = 700;
    const std::unique_ptr<Transport> server = Transport::Listen(kLoopback, 0, kNewcomers + 1);
    const std::unique_ptr<Transport> clients = Transport::Open(kNewcomers);
    std::vector<Transport::PeerId> dialled;
    for (int client = 0; client < kNewcomers; ++client) {
        dialled.push_back(clients->Dial(kLoopback, server->Port()));
    }
    int seated = 0;
    int connected = 0;
    std::set<Transport::PeerId> connectedPeers;
    const auto serve = [&] {
        server->Service([&](const Transport::Event& event) {
            seated += event.kind == Transport::Event::Kind::Connected ? 1 : 0;
            seated -= event.kind == Transport::Event::Kind::Disconnected ? 1 : 0;
        });
        std::vector<Transport::PeerId> ended;
        clients->Service([&](const Transport::Event& event) {
            if (event.kind == Transport::Event::Kind::Connected) {
                ++connected;
                connectedPeers.insert(event.peer);
            } else if (event.kind == Transport::Event::Kind::Disconnected) {
                if (!connectedPeers.erase(event.peer)) ended.push_back(event.peer);
            }
        });
        // A loaded machine can be too slow to finish a handshake in the time that the listener gives it: the dial
        // ends, and is made again, as the game makes it.
        for (const Transport::PeerId peer : ended) {
            const auto at = std::find(dialled.begin(), dialled.end(), peer);
            if (at != dialled.end()) *at = clients->Dial(kLoopback, server->Port());
        }
    };
    ASSERT_TRUE(Eventually(serve, [&] { return seated == kNewcomers && connected == kNewcomers; }));

    for (int client = 0; client < kNewcomers; client += 2) {
        clients->Drop(dialled[client], Farewell::Leaving);
    }
    ASSERT_TRUE(Eventually(serve, [&] { return seated == kNewcomers / 2; }));
    for (int client = 0; client < kNewcomers; client += 2) {
        dialled[client] = clients->Dial(kLoopback, server->Port());
    }
    ASSERT_TRUE(Eventually(serve, [&] { return seated == kNewcomers && connected == kNewcomers * 3 / 2; }));
}

// A client goes without a word, and another comes at once from its port, as a game that restarts behind the same
// mapping of its router does, while the server still holds the first: the newcomer is seated and answered, each of
// twelve times in a row. The library's ids of requests to connect came from the host's place in memory and the
// second, so a newcomer made where the last one was, within the same second, sent the same id as the connection that
// the server held, and was taken for it and never answered.
TEST(Seats, AClientThatComesBackFromThePortOfOneThatVanishedIsSeated) {
    Side server{Transport::Listen(kLoopback, 0, 32)};
    int port = 0;
    int answered = 0;
    for (int round = 0; round < 12; ++round) {
        Side client{Transport::Listen("127.0.0.9", port, 1)};
        port = client.transport->Port();
        const Transport::PeerId peer = client.transport->Dial(kLoopback, server.transport->Port());
        bool sent = false;
        for (const double until = SteadySeconds() + Patience(3 * kPatienceSeconds);
             client.received.empty() && SteadySeconds() < until;) {
            server.transport->Service([&](const Transport::Event& event) {
                if (event.kind == Transport::Event::Kind::Received) {
                    server.transport->Send(event.peer, std::string(event.bytes), true);
                }
            });
            client.Service();
            if (client.connected && !std::exchange(sent, true)) client.transport->Send(peer, "hello", true);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        answered += client.received.empty() ? 0 : 1;
    }
    EXPECT_EQ(answered, 12);
}

// A bare client's answer to a listener that asks it to show its address: the token back, under the other mark.
int ENET_CALLBACK ShowAddress(ENetHost* host, ENetEvent*) {
    if (host->receivedDataLength != 6 || host->receivedData[0] != 0xFF || host->receivedData[1] != 0xFE) return 0;
    std::array<enet_uint8, 6> answer{};
    std::copy_n(host->receivedData, answer.size(), answer.begin());
    answer[1] = 0xFD;
    ENetBuffer buffer{.data = answer.data(), .dataLength = answer.size()};
    enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
    return 1;
}

// Peers of one address each begin a packet of nearly the largest size that a listener takes, and never finish it: what
// they hold together stays within the bound of an address, and the rest of their datagrams are dropped unread.
TEST(Seats, WhatThePeersOfOneAddressHoldIsBounded) {
    constexpr int kPeers = 40;
    constexpr std::size_t kBegun = 255 * 1024;
    constexpr std::size_t kMostPerAddress = 1024 * 1024;
    const std::unique_ptr<Transport> server = Transport::Listen(kLoopback, 0, kPeers + 1, kPeers);
    ENetHost* clients = enet_host_create(nullptr, kPeers, 1, 0, 0);
    ASSERT_NE(clients, nullptr);
    clients->intercept = ShowAddress;
    ENetAddress to{};
    enet_address_set_host(&to, kLoopback);
    to.port = static_cast<enet_uint16>(server->Port());
    std::vector<ENetPeer*> peers;
    for (int i = 0; i < kPeers; ++i) {
        peers.push_back(enet_host_connect(clients, &to, 1, 0));
    }
    int seated = 0;
    const auto serve = [&] {
        server->Service(
            [&](const Transport::Event& event) { seated += event.kind == Transport::Event::Kind::Connected ? 1 : 0; });
        ENetEvent event;
        while (enet_host_service(clients, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
    };
    ASSERT_TRUE(Eventually(serve, [&] {
        return seated == kPeers && std::all_of(peers.begin(), peers.end(), [](const ENetPeer* peer) {
                   return peer->state == ENET_PEER_STATE_CONNECTED;
               });
    }));

    // The first fragment of the first reliable packet on channel 0, as the peer's own library would send it.
    for (ENetPeer* peer : peers) {
        std::vector<enet_uint8> datagram(2 + sizeof(ENetProtocolSendFragment) + 1);
        const auto header = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(
            peer->outgoingPeerID | (peer->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT)));
        std::memcpy(datagram.data(), &header, sizeof header);
        ENetProtocolSendFragment fragment{};
        fragment.header.command = static_cast<enet_uint8>(int{ENET_PROTOCOL_COMMAND_SEND_FRAGMENT} |
                                                          int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE});
        fragment.header.channelID = 0;
        fragment.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
        fragment.startSequenceNumber = ENET_HOST_TO_NET_16(1);
        fragment.dataLength = ENET_HOST_TO_NET_16(1);
        fragment.fragmentCount = ENET_HOST_TO_NET_32(static_cast<enet_uint32>(kBegun));
        fragment.fragmentNumber = 0;
        fragment.totalLength = ENET_HOST_TO_NET_32(static_cast<enet_uint32>(kBegun));
        fragment.fragmentOffset = 0;
        std::memcpy(datagram.data() + 2, &fragment, sizeof fragment);
        ENetBuffer buffer{.data = datagram.data(), .dataLength = datagram.size()};
        enet_socket_send(clients->socket, &peer->address, &buffer, 1);
    }
    for (const double until = SteadySeconds() + kPatienceSeconds; SteadySeconds() < until;) {
        serve();
    }
    EXPECT_GT(server->HeldBytes(), 0u);
    EXPECT_LE(server->HeldBytes(), kMostPerAddress);
    EXPECT_GE(server->DroppedForHolding(), static_cast<std::uint64_t>(kPeers - kMostPerAddress / kBegun));
    enet_host_destroy(clients);
}

// A server of bare sockets that asks the client dialling it to show its address, twice: the client sends the token
// back each time, and its request to connect again with the first answer, in the same pass, rather than when its
// library would repeat it; after the second it waits as the library would, so that asking is never answered by a
// stream of requests.
TEST(Doorway, AClientAskedToShowItsAddressAsksAgainAtOnceButOnlyOnce) {
    // On a loopback address of its own, which no other host on this machine sends to, so that nothing but the client
    // reaches it.
    constexpr const char* kOwnAddress = "127.31.0.1";
    const int doorkeeper = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    inet_pton(AF_INET, kOwnAddress, &at.sin_addr);
    socklen_t size = sizeof at;
    ASSERT_EQ(bind(doorkeeper, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    getsockname(doorkeeper, reinterpret_cast<sockaddr*>(&at), &size);
    sockaddr_in client{};
    // What has come from the client, as the datagrams' first bytes: "request" for a request to connect, "token" for
    // the token back. The client is the sender of the first request; what comes from anywhere else is another host's.
    const auto heard = [&] {
        std::vector<std::string> datagrams;
        for (;;) {
            std::array<std::uint8_t, 128> bytes{};
            sockaddr_in sender{};
            socklen_t from = sizeof sender;
            const ssize_t got = recvfrom(doorkeeper, bytes.data(), bytes.size(), MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&sender), &from);
            if (got < 0) return datagrams;
            const bool token = got == 6 && bytes[0] == 0xFF && bytes[1] == 0xFD && bytes[2] == 1 && bytes[5] == 4;
            const bool request = got > 4 && (bytes[0] & 0x0F) == 0x0F && bytes[1] == 0xFF && (bytes[4] & 0x0F) == 2;
            if (client.sin_port == 0 && request) client = sender;
            if (sender.sin_addr.s_addr != client.sin_addr.s_addr || sender.sin_port != client.sin_port) continue;
            datagrams.emplace_back(token ? "token" : request ? "request" : "other");
        }
    };
    const auto ask = [&] {
        const std::array<std::uint8_t, 6> asking{0xFF, 0xFE, 1, 2, 3, 4};
        sendto(doorkeeper, asking.data(), asking.size(), 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
    };
    Side dialling{Transport::Open()};
    dialling.transport->Dial(kOwnAddress, ntohs(at.sin_port));
    dialling.Service();
    EXPECT_EQ(heard(), std::vector<std::string>{"request"});

    ask();
    dialling.Service();
    EXPECT_EQ(heard(), (std::vector<std::string>{"token", "request"}));
    ask();
    dialling.Service();
    EXPECT_EQ(heard(), std::vector<std::string>{"token"});
    close(doorkeeper);
}

}  // namespace
}  // namespace vantorra::protocol
