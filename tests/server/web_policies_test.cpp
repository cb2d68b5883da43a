// The web back end's policies alone, with a clock of the test's own: the occupancy, the fair share of workers and the
// turns of TLS handshakes.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <boost/asio/io_context.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/web/fair_workers.h"
#include "server/web/occupancy.h"
#include "server/web/tls_gate.h"
#include "server/web/web_reading.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using server::web::Entry;
using server::web::Occupancy;
using server::web::Place;
using server::web::Room;
using testing::HasSubstr;

const server::web::WebClock::time_point kStart = server::web::WebClock::now();

struct Client : server::web::Evictable {
    void Evict(server::web::Total) override { ++evicted; }
    int evicted = 0;
};

// A client and its place; the place goes first, as in a connection.
struct Held {
    std::shared_ptr<Client> client = std::make_shared<Client>();
    std::unique_ptr<Place> place = std::make_unique<Place>();
};

class WebOccupancy : public testing::Test {
protected:
    Entry Enter(Occupancy& occupancy, Held& held, const std::string& address, server::web::WebClock::duration at) {
        std::shared_ptr<server::web::Evictable> evicted;
        const Entry entry = occupancy.Enter(*held.place, address, held.client, evicted, kStart + at);
        if (evicted) evicted->Evict(server::web::Total::kConnections);
        return entry;
    }

    std::vector<std::string> lines;
    server::LogSink log = [this](std::string_view line) { lines.emplace_back(line); };
};

TEST_F(WebOccupancy, AtTheTotalTheLongestWaitingGoesThenTheFarBehindOrTheNewcomerIsTurnedAway) {
    Occupancy occupancy({.answerSeconds = 30}, 2, log);
    Held first;
    Held second;
    Held third;
    ASSERT_EQ(Enter(occupancy, first, "10.0.0.1", 0s), Entry::kIn);
    ASSERT_EQ(Enter(occupancy, second, "10.0.0.2", 0s), Entry::kIn);
    // Both are waiting for their requests: the one that came first goes.
    EXPECT_EQ(Enter(occupancy, third, "10.0.0.3", 2s), Entry::kIn);
    EXPECT_EQ(first.client->evicted, 1);
    EXPECT_EQ(second.client->evicted, 0);

    // Neither waits, and no answer is far behind: the newcomer is turned away.
    second.place->Whole();
    third.place->Whole();
    ASSERT_EQ(second.place->Answered(10, false, kStart + 3s), Room::kYes);
    Held fourth;
    EXPECT_EQ(Enter(occupancy, fourth, "10.0.0.4", 5s), Entry::kFull);
    // A tenth of the answer deadline later, the answer that is still on its way is far behind, and goes.
    EXPECT_EQ(Enter(occupancy, fourth, "10.0.0.4", 6s), Entry::kIn);
    EXPECT_EQ(second.client->evicted, 1);
    EXPECT_EQ(third.client->evicted, 0);

    // One that has only just come is not closed for a newcomer while an answer is far behind.
    Held fifth;
    fourth.place->Whole();
    ASSERT_EQ(fourth.place->Answered(10, false, kStart + 6s), Room::kYes);
    third.place.reset();
    ASSERT_EQ(Enter(occupancy, fifth, "10.0.0.5", 9s), Entry::kIn);
    Held sixth;
    EXPECT_EQ(Enter(occupancy, sixth, "10.0.0.6", 9500ms), Entry::kIn);
    EXPECT_EQ(fourth.client->evicted, 1);
    EXPECT_EQ(fifth.client->evicted, 0);

    const auto told = occupancy.DueLines(kStart + 10s);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0],
                HasSubstr("turned away 1 newcomers, and closed for newcomers 1 connections that had not sent a "
                          "whole request and 2 that were far behind"));
    // Then once a minute at most, with what came since.
    Held seventh;
    EXPECT_EQ(Enter(occupancy, seventh, "10.0.0.7", 11s), Entry::kIn);
    EXPECT_TRUE(occupancy.DueLines(kStart + 20s).empty());
    EXPECT_THAT(occupancy.DueLines(kStart + 71s), testing::ElementsAre(HasSubstr("turned away 0 newcomers")));
}

TEST_F(WebOccupancy, AnAddressHasItsConnectionsAndItsShareOfTheBytes) {
    const server::web::WebLimits limits{.maxBodyBytes = 1 << 10, .connectionsPerAddress = 2, .heldBytes = 16 << 20};
    Occupancy occupancy(limits, 100, log);
    Held a;
    Held b;
    Held c;
    ASSERT_EQ(Enter(occupancy, a, "10.0.0.1", 0s), Entry::kIn);
    ASSERT_EQ(Enter(occupancy, b, "10.0.0.1", 0s), Entry::kIn);
    EXPECT_EQ(Enter(occupancy, c, "10.0.0.1", 0s), Entry::kAddressFull);
    EXPECT_EQ(server::web::AnswerTo(Entry::kAddressFull)->status, 429);
    EXPECT_EQ(server::web::AnswerTo(Entry::kFull)->status, 503);
    EXPECT_FALSE(server::web::AnswerTo(Entry::kIn));

    // A sixteenth of the total for the address; a single answer larger than that still goes to an address that holds
    // nothing else.
    const std::size_t share = 1 << 20;
    EXPECT_EQ(a.place->Brought(100), Room::kYes);
    EXPECT_EQ(a.place->Brought(60), Room::kYes);
    a.place->Whole();
    ASSERT_EQ(a.place->Reading(20), Room::kYes);
    EXPECT_EQ(a.place->Bytes(), 120U);
    EXPECT_EQ(a.place->Answered(share + 1, false), Room::kYes);
    EXPECT_EQ(a.place->Bytes(), 100 + share + 1);
    EXPECT_EQ(b.place->Brought(1), Room::kAddress);
    EXPECT_EQ(server::web::AnswerTo(Room::kAddress)->status, 429);
    EXPECT_EQ(server::web::AnswerTo(Room::kTotal)->status, 503);
    // An answer that may not be taken back is counted whatever the address holds.
    b.place->Whole();
    EXPECT_EQ(b.place->Answered(50, true), Room::kYes);
    a.place->Sent();
    EXPECT_EQ(a.place->Bytes(), 100U);
    EXPECT_EQ(occupancy.Held(), 150U);

    // However the connection ends, what it holds goes back with it, and its place.
    a.place.reset();
    b.place->Leave();
    EXPECT_EQ(b.place->Brought(10), Room::kTotal);
    // A place that has gone runs no route, not even one with nothing to read; but a write that a route has done
    // meanwhile is still answered with what came of it, and counted nowhere.
    EXPECT_EQ(b.place->Reading(0), Room::kTotal);
    EXPECT_EQ(b.place->Answered(10, false), Room::kTotal);
    EXPECT_EQ(b.place->Answered(10, true), Room::kYes);
    EXPECT_EQ(occupancy.Held(), 0U);
    EXPECT_EQ(Enter(occupancy, c, "10.0.0.1", 0s), Entry::kIn);
}

TEST_F(WebOccupancy, AKeptConnectionIsTheFirstToGoForANewcomerOfItsAddressOrOfTheTotal) {
    Occupancy occupancy({.connectionsPerAddress = 2}, 3, log);
    Held a;
    Held b;
    Held c;
    ASSERT_EQ(Enter(occupancy, a, "10.0.0.1", 0s), Entry::kIn);
    ASSERT_EQ(Enter(occupancy, b, "10.0.0.1", 0s), Entry::kIn);
    ASSERT_EQ(a.place->Brought(100), Room::kYes);
    a.place->Kept();
    b.place->Kept();
    EXPECT_EQ(occupancy.Held(), 0U);
    // At its address's cap, the newcomer takes the place of the one that has idled longest.
    EXPECT_EQ(Enter(occupancy, c, "10.0.0.1", 1s), Entry::kIn);
    EXPECT_EQ(a.client->evicted, 1);
    EXPECT_EQ(b.client->evicted, 0);
    // One whose next request has begun no longer idles: with none idle, the address is full.
    b.place->Began(kStart + 2s);
    Held d;
    EXPECT_EQ(Enter(occupancy, d, "10.0.0.1", 3s), Entry::kAddressFull);

    // At the total, a kept connection goes before one that has long waited for its whole request.
    Held e;
    Held f;
    ASSERT_EQ(Enter(occupancy, e, "10.0.0.2", 4s), Entry::kIn);
    e.place->Kept();
    EXPECT_EQ(Enter(occupancy, f, "10.0.0.3", 60s), Entry::kIn);
    EXPECT_EQ(e.client->evicted, 1);
    EXPECT_EQ(b.client->evicted + c.client->evicted, 0);
    EXPECT_THAT(occupancy.DueLines(kStart + 60s), testing::ElementsAre(HasSubstr("1 kept open between requests")));
}

TEST_F(WebOccupancy, AtTheByteTotalASmallRequestTakesTheRoomOfTheLongestWaiting) {
    // An eighth of the megabyte is kept for the first 64 kB of each connection.
    Occupancy occupancy({.heldBytes = 1 << 20}, 100, log);
    std::vector<Held> large(2);
    ASSERT_EQ(Enter(occupancy, large[0], "10.0.1.1", 0s), Entry::kIn);
    ASSERT_EQ(Enter(occupancy, large[1], "10.0.1.2", 1s), Entry::kIn);
    EXPECT_EQ(large[0].place->Brought(500 << 10, kStart + 0s), Room::kYes);
    EXPECT_EQ(large[1].place->Brought(396 << 10, kStart + 1s), Room::kYes);
    Held another;
    ASSERT_EQ(Enter(occupancy, another, "10.0.1.3", 2s), Entry::kIn);
    EXPECT_EQ(another.place->Brought(100 << 10, kStart + 2s), Room::kTotal);
    std::vector<Held> small(3);
    for (std::size_t i = 0; i < small.size(); ++i) {
        ASSERT_EQ(Enter(occupancy, small[i], "10.0.2." + std::to_string(i), 3s), Entry::kIn);
        ASSERT_EQ(small[i].place->Brought(40 << 10, kStart + 3s), Room::kYes) << i;
    }
    EXPECT_EQ(large[0].client->evicted, 0);
    // The fourth small one finds no room but that of the large one that has waited longest for its request.
    Held fourth;
    ASSERT_EQ(Enter(occupancy, fourth, "10.0.2.9", 4s), Entry::kIn);
    EXPECT_EQ(fourth.place->Brought(40 << 10, kStart + 4s), Room::kYes);
    EXPECT_EQ(large[0].client->evicted, 1);
    EXPECT_EQ(large[1].client->evicted, 0);
    EXPECT_EQ(occupancy.Held(), (396 + 4 * 40) << 10);
    // Told at once.
    EXPECT_THAT(lines, testing::ElementsAre(HasSubstr("it closed 1 connections")));
}

// A TLS handshake holds its bytes until it ends; at the total the newcomer's takes the room of the one that has waited
// longest, never the part kept for small requests, and the memory is worth giving back once much has gone.
TEST_F(WebOccupancy, AHandshakeHoldsItsBytesUntilItEndsAndTakesTheRoomOfTheLongestWaiting) {
    constexpr std::size_t kHandshake = 128 << 10;
    // 1 MB of which 128 kB is kept for small requests: seven handshakes at once.
    Occupancy occupancy({.heldBytes = 1 << 20}, 100, log);
    std::vector<Held> shaking(8);
    for (std::size_t i = 0; i < shaking.size(); ++i) {
        ASSERT_EQ(Enter(occupancy, shaking[i], "10.0.3." + std::to_string(i), std::chrono::seconds(i)), Entry::kIn);
        ASSERT_EQ(shaking[i].place->Shaking(kHandshake), Room::kYes) << i;
    }
    EXPECT_EQ(shaking[0].client->evicted, 1);
    EXPECT_EQ(shaking[1].client->evicted, 0);
    EXPECT_EQ(occupancy.Held(), 7 * kHandshake);
    EXPECT_THAT(lines, testing::ElementsAre(HasSubstr("it closed 1 connections")));
    EXPECT_FALSE(occupancy.HasFallen());
    Held small;
    ASSERT_EQ(Enter(occupancy, small, "10.0.4.1", 10s), Entry::kIn);
    EXPECT_EQ(small.place->Brought(64 << 10), Room::kYes);
    EXPECT_EQ(shaking[1].client->evicted, 0);

    // One finished gives its bytes back and reads its request as any other.
    shaking[1].place->Shaken(0);
    EXPECT_EQ(shaking[1].place->Bytes(), 0U);
    EXPECT_EQ(shaking[1].place->Brought(1000), Room::kYes);
    EXPECT_EQ(occupancy.Held(), 6 * kHandshake + (64 << 10) + 1000);
    // One that goes on over TLS keeps what its TLS holds, as it reads and as it idles between requests.
    shaking[2].place->Shaken(32 << 10);
    EXPECT_EQ(shaking[2].place->Bytes(), 32U << 10);
    EXPECT_EQ(shaking[2].place->Brought(1000), Room::kYes);
    shaking[2].place->Whole();
    shaking[2].place->Kept();
    EXPECT_EQ(shaking[2].place->Bytes(), 32U << 10);
    EXPECT_EQ(occupancy.Held(), 5 * kHandshake + (32 << 10) + (64 << 10) + 1000);
    // At the total the kept one goes first, then the handshake that has waited longest, and not the one that has
    // only waited for its request since its handshake ended.
    std::vector<Held> later(2);
    for (std::size_t i = 0; i < later.size(); ++i) {
        ASSERT_EQ(Enter(occupancy, later[i], "10.0.5." + std::to_string(i), 11s), Entry::kIn);
        ASSERT_EQ(later[i].place->Shaking(kHandshake), Room::kYes) << i;
    }
    EXPECT_EQ(shaking[2].client->evicted, 1);
    EXPECT_EQ(shaking[3].client->evicted, 1);
    EXPECT_EQ(shaking[1].client->evicted + shaking[4].client->evicted, 0);
    EXPECT_THAT(occupancy.DueLines(kStart + 120s), testing::ElementsAre(HasSubstr("and 1 kept open between requests")));

    // All gone: much has fallen, once.
    for (std::vector<Held>* each : {&shaking, &later}) {
        for (Held& held : *each)
            held.place->Leave();
    }
    small.place->Leave();
    EXPECT_EQ(occupancy.Held(), 0U);
    EXPECT_TRUE(occupancy.HasFallen());
    EXPECT_FALSE(occupancy.HasFallen());
}

// At the byte total a newcomer's handshake takes the room of those that wait longest on their own clients and hold
// most: handshakes, of addresses that have left some unfinished first; then requests on their way once they have had
// their least time. What waits on the server keeps its room. Before, the request that had waited longest went first,
// however young, and a handshake whose step waited for the server went as soon as any other.
TEST_F(WebOccupancy, AtTheByteTotalWhatWaitsLongestOnItsClientGoesFirstAndWhatWaitsOnTheServerLast) {
    constexpr std::size_t kHandshake = 128 << 10;
    // Seven handshakes' room beside the part kept for small requests.
    Occupancy occupancy({.heldBytes = 1 << 20}, 100, log);
    Held request;
    ASSERT_EQ(Enter(occupancy, request, "10.0.5.1", 0s), Entry::kIn);
    ASSERT_EQ(request.place->Brought(1000, kStart), Room::kYes);
    std::vector<Held> shaking(6);
    for (std::size_t i = 0; i < shaking.size(); ++i) {
        ASSERT_EQ(Enter(occupancy, shaking[i], "10.0.6." + std::to_string(i), 0s), Entry::kIn);
        // The third's address has left handshakes unfinished.
        ASSERT_EQ(shaking[i].place->Shaking(kHandshake, i == 2, kStart), Room::kYes) << i;
    }
    // The first and the second wait on the server, the fourth's step has run and it waits on its client again.
    shaking[0].place->OnServer();
    shaking[1].place->OnServer();
    shaking[3].place->OnServer();
    shaking[3].place->OnClient(false);
    const auto newcomer = [&](Held& held, const std::string& address, server::web::WebClock::duration at) {
        EXPECT_EQ(Enter(occupancy, held, address, at), Entry::kIn);
        return held.place->Shaking(kHandshake, false, kStart + at);
    };
    const auto evicted = [&] {
        std::vector<int> counts{request.client->evicted};
        for (const Held& held : shaking)
            counts.push_back(held.client->evicted);
        return counts;
    };
    std::vector<Held> newcomers(5);
    // The doubtful one, then the one that has waited longest on its client, then the one whose step came later.
    EXPECT_EQ(newcomer(newcomers[0], "10.0.7.1", 100ms), Room::kYes);
    EXPECT_THAT(evicted(), testing::ElementsAre(0, 0, 0, 1, 0, 0, 0));
    EXPECT_EQ(newcomer(newcomers[1], "10.0.7.2", 200ms), Room::kYes);
    EXPECT_EQ(newcomer(newcomers[2], "10.0.7.3", 300ms), Room::kYes);
    EXPECT_THAT(evicted(), testing::ElementsAre(0, 0, 0, 1, 0, 1, 1));
    EXPECT_EQ(newcomer(newcomers[3], "10.0.7.4", 400ms), Room::kYes);
    EXPECT_THAT(evicted(), testing::ElementsAre(0, 0, 0, 1, 1, 1, 1));
    // Newcomers wait on their clients too; once they have gone, the request on its way keeps its room for its least
    // time, and the handshakes on the server keep theirs however long.
    for (Held& held : newcomers)
        held.place->OnServer();
    std::vector<Held> refused(2);
    EXPECT_EQ(newcomer(refused[0], "10.0.7.9", 900ms), Room::kTotal);
    EXPECT_EQ(newcomer(newcomers[4], "10.0.7.5", 1s), Room::kYes);
    EXPECT_THAT(evicted(), testing::ElementsAre(1, 0, 0, 1, 1, 1, 1));
    newcomers[4].place->OnServer();
    EXPECT_EQ(newcomer(refused[1], "10.0.7.10", 60s), Room::kTotal);
}

// A kept TLS connection idles on its own peer and holds what its TLS holds: at the byte total it goes after the
// handshakes of doubtful addresses, before those of others, and a just-finished one keeps its room for its least time.
// A small request over TLS is as small as one in the clear: what its connection holds for TLS, more than a small
// request may hold, does not shut it out of the part kept for small requests, nor from taking the room of a handshake.
TEST_F(WebOccupancy, ASmallRequestOverTlsIsSmallWhatItsConnectionHoldsForTls) {
    constexpr std::size_t kHeld = 1 << 20;
    constexpr std::size_t kTls = 72 << 10;
    Occupancy occupancy({.heldBytes = kHeld}, 100, log);
    Held tls;
    ASSERT_EQ(Enter(occupancy, tls, "10.0.8.1", 0s), Entry::kIn);
    ASSERT_EQ(tls.place->Shaking(192 << 10, false, kStart), Room::kYes);
    tls.place->Shaken(kTls, kStart);
    Held plain;
    ASSERT_EQ(Enter(occupancy, plain, "10.0.8.2", 0s), Entry::kIn);
    // Doubtful half-done handshakes fill all but the part kept for small requests.
    const std::size_t handshake = (kHeld - kHeld / 8 - kTls) / 4;
    std::vector<Held> shaking(4);
    for (std::size_t i = 0; i < shaking.size(); ++i) {
        ASSERT_EQ(Enter(occupancy, shaking[i], "10.0.9." + std::to_string(i), 0s), Entry::kIn);
        ASSERT_EQ(shaking[i].place->Shaking(handshake, true, kStart), Room::kYes) << i;
    }
    EXPECT_EQ(tls.place->Brought(1000, kStart + 2s), Room::kYes);
    EXPECT_EQ(plain.place->Brought(1000, kStart + 2s), Room::kYes);
    // Once small requests in the clear have taken the part kept for them, the next small one over TLS takes the
    // room of a handshake that waits on its client.
    std::vector<Held> others(3);
    for (std::size_t i = 0; i < others.size(); ++i) {
        ASSERT_EQ(Enter(occupancy, others[i], "10.0.7." + std::to_string(i), 0s), Entry::kIn);
        ASSERT_EQ(others[i].place->Brought(40 << 10, kStart + 2s), Room::kYes) << i;
    }
    EXPECT_EQ(std::ranges::count_if(shaking, [](const Held& held) { return held.client->evicted > 0; }), 0);
    EXPECT_EQ(tls.place->Brought(20 << 10, kStart + 2s), Room::kYes);
    EXPECT_EQ(std::ranges::count_if(shaking, [](const Held& held) { return held.client->evicted > 0; }), 1);
}

TEST_F(WebOccupancy, AtTheByteTotalAKeptTlsConnectionGoesAfterDoubtfulHandshakesAndBeforeOthers) {
    constexpr std::size_t kHandshake = 128 << 10;
    constexpr std::size_t kTls = 72 << 10;
    // Seven handshakes' room beside the part kept for small requests.
    Occupancy occupancy({.heldBytes = 1 << 20}, 100, log);
    Held kept;
    ASSERT_EQ(Enter(occupancy, kept, "10.0.8.1", 0s), Entry::kIn);
    ASSERT_EQ(kept.place->Shaking(kHandshake, false, kStart), Room::kYes);
    kept.place->Shaken(kTls, kStart);
    ASSERT_EQ(kept.place->Brought(1000, kStart), Room::kYes);
    kept.place->Whole();
    kept.place->Kept();
    ASSERT_EQ(kept.place->Bytes(), kTls);
    Held finished;
    ASSERT_EQ(Enter(occupancy, finished, "10.0.8.2", 0s), Entry::kIn);
    ASSERT_EQ(finished.place->Shaking(kHandshake, false, kStart), Room::kYes);
    finished.place->Shaken(kTls, kStart + 2s);
    // The doubtful one, then four others.
    std::vector<Held> shaking(5);
    for (std::size_t i = 0; i < shaking.size(); ++i) {
        ASSERT_EQ(Enter(occupancy, shaking[i], "10.0.9." + std::to_string(i), 0s), Entry::kIn);
        ASSERT_EQ(shaking[i].place->Shaking(kHandshake, i == 0, kStart), Room::kYes) << i;
    }
    ASSERT_EQ(occupancy.Held(), 2 * kTls + 5 * kHandshake);
    const auto evicted = [&] {
        std::vector<int> counts{kept.client->evicted, finished.client->evicted};
        for (const Held& held : shaking)
            counts.push_back(held.client->evicted);
        return counts;
    };
    // The doubtful handshake, then the kept connection, then the other handshake that has waited longest.
    const std::vector<std::vector<int>> expected{{0, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 1, 0, 0, 0}};
    std::vector<Held> newcomers(expected.size());
    for (std::size_t i = 0; i < newcomers.size(); ++i) {
        ASSERT_EQ(Enter(occupancy, newcomers[i], "10.0.10." + std::to_string(i), 2s), Entry::kIn);
        EXPECT_EQ(newcomers[i].place->Shaking(kHandshake, false, kStart + 2s + 100ms), Room::kYes) << i;
        EXPECT_EQ(evicted(), expected[i]) << i;
    }
    // With every handshake's step on the server, the finished one keeps its room until its request has had 1 s.
    for (std::vector<Held>* each : {&shaking, &newcomers}) {
        for (Held& held : *each)
            held.place->OnServer();
    }
    std::vector<Held> later(2);
    ASSERT_EQ(Enter(occupancy, later[0], "10.0.11.1", 2s + 500ms), Entry::kIn);
    EXPECT_EQ(later[0].place->Shaking(kHandshake, false, kStart + 2s + 500ms), Room::kTotal);
    ASSERT_EQ(Enter(occupancy, later[1], "10.0.11.2", 3s + 100ms), Entry::kIn);
    EXPECT_EQ(later[1].place->Shaking(kHandshake, false, kStart + 3s + 100ms), Room::kYes);
    EXPECT_THAT(evicted(), testing::ElementsAre(1, 1, 1, 1, 0, 0, 0));
    EXPECT_THAT(occupancy.DueLines(kStart + 120s),
                testing::ElementsAre(HasSubstr("closed 2 connections that had not sent a whole request and 1 kept")));
}

// Jobs that wait until the test lets them go.
class Gate {
public:
    void Open() {
        const std::lock_guard lock(_mutex);
        _isOpen = true;
        _changed.notify_all();
    }
    void Wait() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _isOpen; });
    }
    void Note(const std::string& what) {
        const std::lock_guard lock(_mutex);
        _done.push_back(what);
        _changed.notify_all();
    }
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _done.size() >= count; });
        return _done;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _isOpen = false;
    std::vector<std::string> _done;
};

TEST(WebFairWorkers, AnAddressHasItsShareAndTheOneWithFewestAtWorkGoesNext) {
    Gate gate;
    server::web::FairWorkers workers(3, 2);
    // Two of the busy address's jobs take their share of the threads and wait; its third waits for them.
    for (int i = 0; i < 3; ++i) {
        workers.Post("busy", [&gate, i] {
            gate.Note("busy " + std::to_string(i));
            if (i < 2) gate.Wait();
        });
    }
    EXPECT_THAT(gate.WaitFor(2), testing::UnorderedElementsAre("busy 0", "busy 1"));
    // The third thread is free, yet the busy address has its share: the other's jobs take it, one after another.
    workers.Post("other", [&gate] { gate.Note("other 0"); });
    workers.Post("other", [&gate] { gate.Note("other 1"); });
    const auto done = gate.WaitFor(4);
    EXPECT_THAT(std::vector(done.begin() + 2, done.end()), testing::ElementsAre("other 0", "other 1"));
    gate.Open();
    EXPECT_EQ(gate.WaitFor(5).back(), "busy 2");
    workers.Stop();
    // Once stopped, nothing more is taken.
    workers.Post("late", [&gate] { gate.Note("late"); });
}

TEST(WebFairWorkers, BeyondSoManyWaitingAJobIsRefusedAndDropped) {
    Gate gate;
    server::web::FairWorkers workers(1, 1, 1);
    EXPECT_TRUE(workers.Post("a", [&gate] {
        gate.Note("working");
        gate.Wait();
    }));
    gate.WaitFor(1);
    EXPECT_TRUE(workers.Post("b", [&gate] { gate.Note("waited"); }));
    const auto held = std::make_shared<int>(0);
    EXPECT_FALSE(workers.Post("c", [&gate, held] { gate.Note("refused"); }));
    EXPECT_EQ(held.use_count(), 1);
    gate.Open();
    EXPECT_THAT(gate.WaitFor(2), testing::ElementsAre("working", "waited"));
    // Its place among the waiting is free again.
    EXPECT_TRUE(workers.Post("c", [&gate] { gate.Note("later"); }));
    EXPECT_EQ(gate.WaitFor(3).back(), "later");
}

TEST(WebHandshakes, AnAddressHasSoManyUnderWayAndItsUnfinishedOnesCostItsQuota) {
    std::vector<std::string> lines;
    server::web::FailureLog failures([&](std::string_view line) { lines.emplace_back(line); });
    server::web::Handshakes handshakes(
        {.handshakesPerAddress = 1, .unfinishedHandshakesPerMinute = 2},
        [&](std::string_view line) { lines.emplace_back(line); }, failures);
    std::vector<std::string> turns;
    const auto turn = [&](const std::string& name, bool isThere = true) {
        return [&turns, name, isThere] {
            turns.push_back(name);
            return isThere;
        };
    };
    handshakes.Queue("10.0.0.1", turn("a1"));
    handshakes.Queue("10.0.0.1", turn("a2 gone", false));
    handshakes.Queue("10.0.0.1", turn("a3"));
    handshakes.Queue("10.0.0.2", turn("b1"));
    EXPECT_THAT(turns, testing::ElementsAre("a1", "b1"));
    // The turn passes over the one whose connection has gone.
    handshakes.End("10.0.0.1", true, true);
    EXPECT_THAT(turns, testing::ElementsAre("a1", "b1", "a2 gone", "a3"));
    // A turn that cannot be told is logged and passed on.
    handshakes.Queue("10.0.0.2", []() -> bool { throw std::bad_alloc(); });
    handshakes.Queue("10.0.0.2", turn("b3"));
    handshakes.End("10.0.0.2", true, true);
    EXPECT_EQ(turns.back(), "b3");
    EXPECT_THAT(lines, testing::ElementsAre(HasSubstr("from 10.0.0.2 failed in its TLS handshake")));

    // Two left unfinished a minute: the third is refused, until one is finished or time has passed.
    const auto now = server::web::Handshakes::Clock::now();
    EXPECT_TRUE(handshakes.Allows("10.0.0.3", now));
    EXPECT_TRUE(handshakes.Allows("10.0.0.3", now));
    EXPECT_FALSE(handshakes.Allows("10.0.0.3", now));
    EXPECT_TRUE(handshakes.Allows("10.0.0.4", now));
    handshakes.End("10.0.0.3", true, false, now);
    EXPECT_TRUE(handshakes.Allows("10.0.0.3", now));
    handshakes.End("10.0.0.3", false, false, now);
    EXPECT_FALSE(handshakes.Allows("10.0.0.3", now + 10s));
    EXPECT_TRUE(handshakes.Allows("10.0.0.3", now + 40s));
}

TEST(WebHandshakes, RefusalsToManyAddressesAreLoggedInOneLineAMinute) {
    std::vector<std::string> lines;
    server::web::FailureLog failures([](std::string_view) {});
    server::web::Handshakes handshakes(
        {.unfinishedHandshakesPerMinute = 1}, [&](std::string_view line) { lines.emplace_back(line); }, failures);
    const auto now = server::web::Handshakes::Clock::now();
    const auto address = [](int i) { return fmt::format("10.1.{}.{}", i / 256, i % 256); };
    // Each address leaves one unfinished, and its next is refused.
    for (int i = 0; i < 2000; ++i) {
        EXPECT_TRUE(handshakes.Allows(address(i), now));
        EXPECT_FALSE(handshakes.Allows(address(i), now + 1s));
    }
    EXPECT_THAT(lines, testing::ElementsAre("Refused TLS handshakes left unfinished beyond the limit to 10.1.0.0"));
    // A minute after that line the next newcomer, refused or not, tells those left out.
    EXPECT_TRUE(handshakes.Allows("10.2.0.9", now + 30s));
    EXPECT_EQ(lines.size(), 1U);
    EXPECT_TRUE(handshakes.Allows("10.2.0.1", now + 61s));
    EXPECT_THAT(lines, testing::ElementsAre(HasSubstr("to 10.1.0.0"),
                                            "Refused TLS handshakes left unfinished beyond the limit to 10.1.7.207 "
                                            "(1998 more such lines were not logged)"));
    // Those refused within a minute of it wait for the next.
    EXPECT_FALSE(handshakes.Allows("10.2.0.1", now + 62s));
    EXPECT_TRUE(handshakes.Allows("10.2.0.2", now + 62s));
    EXPECT_FALSE(handshakes.Allows("10.2.0.2", now + 62s));
    EXPECT_EQ(lines.size(), 2U);
    EXPECT_TRUE(handshakes.Allows("10.2.0.3", now + 122s));
    EXPECT_THAT(lines.back(), testing::EndsWith("to 10.2.0.2 (1 more such lines were not logged)"));
    // Once the flood has gone, what it left out is told all the same.
    EXPECT_FALSE(handshakes.Allows("10.2.0.3", now + 123s));
    handshakes.TellDue(now + 150s);
    EXPECT_EQ(lines.size(), 3U);
    handshakes.TellDue(now + 183s);
    EXPECT_THAT(lines.back(), testing::EndsWith("to 10.2.0.3"));
}

// An address that leaves its handshakes unfinished is doubtful for a while however seldom it comes, and one that
// finishes its own stays trusted when one of them is closed for a newcomer. Before, what was left unfinished was
// forgotten as fast as the quota refilled: two every 5 s were gone between one time and the next.
TEST(WebHandshakes, AnAddressThatLeavesMoreUnfinishedThanItFinishesIsDoubtful) {
    server::web::FailureLog failures([](std::string_view) {});
    server::web::Handshakes handshakes(
        {}, [](std::string_view) {}, failures);
    const auto now = server::web::Handshakes::Clock::now();
    for (int i = 0; i < 4; ++i) {
        const auto at = now + std::chrono::seconds(5 * i);
        handshakes.End("10.0.0.1", false, true, at);
        handshakes.End("10.0.0.1", false, true, at);
        EXPECT_TRUE(handshakes.IsDoubtful("10.0.0.1", at + 4s)) << i;
        // A few finished and one left unfinished, as when one is closed for a newcomer.
        for (int finished = 0; finished < 3; ++finished)
            handshakes.Completed("10.0.0.2", at);
        handshakes.End("10.0.0.2", false, true, at);
        EXPECT_FALSE(handshakes.IsDoubtful("10.0.0.2", at + 1s)) << i;
    }
    // Long after, both are forgotten; one that came to nothing costs nothing.
    EXPECT_FALSE(handshakes.IsDoubtful("10.0.0.1", now + 10min));
    handshakes.End("10.0.0.3", true, false, now);
    EXPECT_FALSE(handshakes.IsDoubtful("10.0.0.3", now));
}

TEST(WebHandshakes, TheNextStepIsThatOfTheAddressThatHasLeftFewestUnfinished) {
    server::web::FailureLog failures([](std::string_view) {});
    server::web::Handshakes handshakes(
        {}, [](std::string_view) {}, failures);
    boost::asio::io_context io;
    server::web::HandshakeSteps steps(io, handshakes);
    // Each has left so many handshakes unfinished.
    const auto now = server::web::Handshakes::Clock::now();
    for (const auto& [address, count] : std::vector<std::pair<std::string, int>>{{"10.0.0.1", 3}, {"10.0.0.2", 1}}) {
        for (int i = 0; i < count; ++i) {
            handshakes.Queue(address, [] { return true; });
            handshakes.End(address, false, true, now);
        }
    }
    // And one under way counts as one left; those left are forgotten as the quota of 30 a minute refills.
    handshakes.Queue("10.0.0.5", [] { return true; });
    EXPECT_EQ(handshakes.Spent("10.0.0.5", now), 1);
    EXPECT_EQ(handshakes.Spent("10.0.0.1", now), 3);
    EXPECT_EQ(handshakes.Spent("10.0.0.1", now + 4s), 1);
    EXPECT_EQ(handshakes.Spent("10.0.0.1", now + 1min), 0);
    std::vector<std::string> order;
    const auto step = [&](const std::string& name) { return [&order, name] { order.push_back(name); }; };
    steps.Queue("10.0.0.1", step("many 1"));
    steps.Queue("10.0.0.1", step("many 2"));
    steps.Queue("10.0.0.2", step("one"));
    steps.Queue("10.0.0.3", [&] {
        order.emplace_back("none");
        // One that comes meanwhile takes its place among those that wait.
        steps.Queue("10.0.0.4", step("later none"));
    });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(steps.Waiting(), 4U);
    io.run();
    EXPECT_THAT(order, testing::ElementsAre("none", "later none", "one", "many 1", "many 2"));
}

}  // namespace
}  // namespace vantorra
