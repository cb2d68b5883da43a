#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantorra::protocol {

// The most that one packet of a client, and one of the server, may hold.
constexpr std::size_t kMaxClientPacketBytes = 32 * 1024;
constexpr std::size_t kMaxServerPacketBytes = 4 * 1024 * 1024;

// Why one side hung up. It travels with the disconnect. Forgotten is a server's answer to a datagram for a connection
// that it does not know, which is what every connection becomes when the server is restarted.
enum class Farewell : std::uint32_t { Silence, Leaving, ShuttingDown, Misbehaviour, ServerFull, Forgotten };

// Seconds on a clock that never jumps.
double SteadySeconds();

// What a server does with the peers that have connected to it. The transport does it over UDP; a trial may do it in
// memory.
class Switchboard {
public:
    using PeerId = int;

    virtual ~Switchboard() = default;

    virtual void Send(std::span<const PeerId> peers, std::string_view bytes, bool reliable) = 0;
    void Send(PeerId peer, std::string_view bytes, bool reliable) { Send({&peer, 1}, bytes, reliable); }
    // Says goodbye once and forgets the peer. No event follows.
    virtual void Drop(PeerId peer, Farewell farewell) = 0;
    // How long a connected peer has confirmed nothing.
    virtual double SilentSeconds(PeerId peer) const = 0;
    // The bytes that wait to be sent to the peer or to be confirmed by it.
    virtual std::size_t QueuedBytes(PeerId peer) const = 0;
    // "IP:PORT"
    virtual std::string AddressOf(PeerId peer) const = 0;
    // The IP address alone.
    virtual std::string HostOf(PeerId peer) const = 0;
};

// One UDP socket that carries ordered packets, reliable or not, to and from its peers. All packets to a peer share
// one order, so a state packet never overtakes a call. It belongs to one thread; only Wake may be called from another.
class Transport final : public Switchboard {
public:
    struct Event {
        enum class Kind { Connected, Received, Disconnected };

        Kind kind;
        PeerId peer;
        // Valid during the handler only.
        std::string_view bytes;
        Farewell farewell;
        // Connected, at a listener: the word that the dialler sent with its request to connect.
        std::uint32_t word = 0;
    };

    static constexpr int kMaxPeers = 4095;

    // These raise std::runtime_error when there is no socket to be had. Port 0 takes a free one. A listener takes at
    // most `maxPeersPerAddress` connections from one IP address, or any number for 0, and answers no more; an opened
    // transport sends from `localHost`, or from the address that the system chooses when it is empty.
    static std::unique_ptr<Transport> Listen(const std::string& host, int port, int maxPeers,
                                             int maxPeersPerAddress = 0);
    static std::unique_ptr<Transport> Open(int maxPeers = 1, const std::string& localHost = "");
    // The ports of `host` at which no listener has answered a datagram within the time: all of them when the host is
    // unknown. It blocks for that long at most.
    static std::vector<int> Unanswered(const std::string& host, const std::vector<int>& ports, double seconds);
    ~Transport() override;

    int Port() const;
    // Starts to connect, with a word that the listener is handed with its Connected event. It blocks for the name
    // look-up, and raises std::runtime_error when that fails.
    PeerId Dial(const std::string& host, int port, std::uint32_t word = 0);

    // A pass that has read as many datagrams as one pass reads has left more waiting. Such passes hold what their
    // handlers send, for at most that long, and send it together once a pass has caught up: what goes to one peer
    // then shares datagrams. 0, the default, sends at the end of every pass.
    void Gather(double seconds);
    // Sleeps until a datagram comes, Wake is called or the time is up.
    void Wait(int milliseconds);
    void Wake();
    // Sends what is queued and hands on what has come.
    void Service(const std::function<void(const Event&)>& handle);

    using Switchboard::Send;
    void Send(std::span<const PeerId> peers, std::string_view bytes, bool reliable) override;
    // Says goodbye once all that is queued has arrived. A Disconnected event follows.
    void Close(PeerId peer, Farewell farewell);
    void Drop(PeerId peer, Farewell farewell) override;

    // A listener's counts, since it began: the requests to connect whose senders were asked to show their address
    // because the share of seats for those that have not shown it was full; and the seats given back because their
    // peers did not finish connecting in time, or gave them to newcomers when the share was full; and of those, the
    // seats given to newcomers.
    std::uint64_t TurnedAwayWhenFull() const;
    std::uint64_t ClosedHalfOpen() const;
    std::uint64_t YieldedToNewcomers() const;
    // A listener's count of the datagrams that it dropped unread, because they could have taken what its peers hold
    // of packets being put together, or waiting to be handed on, beyond its bounds.
    std::uint64_t DroppedForHolding() const;
    // What the peers hold in all of what they were sent: packets being put together, and those waiting to be handed on.
    std::size_t HeldBytes() const;
    // A listener's senders, by address and port, that have shown their address and stay shown for now.
    std::size_t ShownAddresses() const;
    // No seat is taken, not even by a peer on its way in or out, and nothing is held to be sent: until a datagram
    // comes, a service has nothing to do.
    bool IsEmpty() const;

    int RoundTripMilliseconds(PeerId peer) const;
    double SilentSeconds(PeerId peer) const override;
    std::size_t QueuedBytes(PeerId peer) const override;
    std::string AddressOf(PeerId peer) const override;
    std::string HostOf(PeerId peer) const override;

private:
    struct Host;

    explicit Transport(std::unique_ptr<Host> host);

    std::unique_ptr<Host> _host;
};

}  // namespace vantorra::protocol
