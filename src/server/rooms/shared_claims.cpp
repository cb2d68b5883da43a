// The claims of the shared rooms: which server takes a name, asked on connections of their own with a deadline.
#include "server/rooms/shared_rooms.h"

#include <fmt/core.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>
#include "protocol/encoding.h"
#include "protocol/messages.h"
#include "protocol/transport.h"
#include "server/rooms/shared_rows.h"

namespace vantorra::server::rooms {

using namespace protocol;

void SharedRooms::Answer(Asked& asked, RoomDirectory::Claimed claimed, bool& wasAnswer) noexcept {
    try {
        wasAnswer = asked.Answer(claimed);
    } catch (...) {
        wasAnswer = true;
        Tell("The answer to a claim of a room's name failed: ");
    }
}

SharedRooms::Reservation* SharedRooms::Reservations::Find(const RoomKey& key) {
    const auto row = _rows.find(key);
    return row != _rows.end() ? &row->second : nullptr;
}

const SharedRooms::Reservation* SharedRooms::Reservations::Find(const RoomKey& key) const {
    const auto row = _rows.find(key);
    return row != _rows.end() ? &row->second : nullptr;
}

void SharedRooms::Reservations::Take(const RoomKey& key, const std::string& address, std::uint64_t serial) {
    Release(key);
    _rows.emplace(key, Reservation{address, serial});
    ++_byAddress[address];
}

void SharedRooms::Reservations::Release(const RoomKey& key) {
    const auto row = _rows.find(key);
    if (row == _rows.end()) return;
    const auto held = _byAddress.find(row->second.address);
    if (held != _byAddress.end() && --held->second == 0) _byAddress.erase(held);
    _rows.erase(row);
}

void SharedRooms::Reservations::ReleaseWhere(
    const std::function<bool(const RoomKey& key, const Reservation& reservation)>& done) {
    std::vector<RoomKey> keys;
    for (const auto& [key, reservation] : _rows) {
        if (done(key, reservation)) keys.push_back(key);
    }
    for (const RoomKey& key : keys) {
        Release(key);
    }
}

std::size_t SharedRooms::Reservations::HeldBy(const std::string& address) const {
    const auto held = _byAddress.find(address);
    return held != _byAddress.end() ? held->second : 0;
}

bool SharedRooms::MayReserveLocked(const std::string& address, const Reservation* replaced) const {
    std::size_t held = _reservations.HeldBy(address);
    std::size_t others = _reservations.Holders() - (held > 0 ? 1 : 0);
    std::size_t total = _reservations.Total();
    if (replaced != nullptr) {
        --total;
        if (replaced->address == address) {
            --held;
        } else if (_reservations.HeldBy(replaced->address) == 1) {
            --others;
        }
    }
    return !_stopping && MayReserveAnother(held, others + 1, total);
}

bool SharedRooms::MayClaim(const std::string& address) const {
    const std::scoped_lock lock(_mutex);
    return MayReserveLocked(address, nullptr);
}

void SharedRooms::Claim(RoomDirectory::ClaimAsked asked, RoomDirectory::ClaimReply reply) {
    auto claim = std::make_shared<Asked>();
    claim->asked = std::move(asked);
    claim->reply = std::move(reply);
    claim->deadline = SteadySeconds() + kClaimSeconds;
    const RoomKey key = claim->Key();
    const std::string& address = claim->asked.address;
    bool refused = false;
    {
        const std::scoped_lock lock(_mutex);
        // Another claim of the same name counts in place of the earlier one.
        refused = !MayReserveLocked(address, _reservations.Find(key));
        if (!refused) {
            claim->serial = ++_lastSerial;
            _reservations.Take(key, address, claim->serial);
            std::deque<std::shared_ptr<Asked>>& queue = _asked[address];
            if (queue.empty()) (_reservations.HeldBy(address) == 1 ? _newcomerTurns : _turns).push_back(address);
            queue.push_back(claim);
            _unanswered.push_back(claim);
        }
    }
    if (refused) {
        claim->Answer(RoomDirectory::Claimed::Unanswered);
        return;
    }
    _claimWake.notify_one();
    _deadlineWake.notify_one();
}

std::shared_ptr<SharedRooms::Asked> SharedRooms::NextAskedLocked() {
    // A newcomer's turn, unless the last was one and others wait: endless newcomers would keep out for good the
    // claims of an address that holds names, such as many players behind one address.
    const bool isNewcomers = !_newcomerTurns.empty() && (_turns.empty() || !_wasNewcomersTurn);
    std::deque<std::string>& turns = isNewcomers ? _newcomerTurns : _turns;
    if (turns.empty()) return nullptr;
    _wasNewcomersTurn = isNewcomers;
    const std::string address = std::move(turns.front());
    turns.pop_front();
    const auto queue = _asked.find(address);
    std::shared_ptr<Asked> next = std::move(queue->second.front());
    queue->second.pop_front();
    if (queue->second.empty()) {
        _asked.erase(queue);
    } else {
        _turns.push_back(address);
    }
    return next;
}

// Two claims of one name are asked one after the other, never at once on two connections: a later claim of a name
// takes the place of the earlier one (a creator handed over here with another server's ticket, while a creator of
// this server's still waited), and the earlier one, which this server checked against a directory that has changed
// since, is no longer asked at all. Asked anyway, its statement could take back from the later one the row that the
// later one had just won, and both creators would be seated, each in a room of that name.
void SharedRooms::RunClaims() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _claimWake.wait(lock, [this] { return _stopping || !_newcomerTurns.empty() || !_turns.empty(); });
        if (_stopping) return;
        const std::shared_ptr<Asked> asked = NextAskedLocked();
        const RoomKey key = asked->Key();
        _decidedWake.wait(lock, [&] { return _stopping || !_deciding.contains(key); });
        if (_stopping) return;
        const Reservation* reservation = _reservations.Find(key);
        const bool replaced = reservation != nullptr && reservation->serial != asked->serial;
        _deciding.insert(key);
        lock.unlock();
        RoomDirectory::Claimed claimed = RoomDirectory::Claimed::Unanswered;
        if (!asked->answered) {
            claimed = replaced ? RoomDirectory::Claimed::Taken : Decide(*asked);
            bool wasAnswer = true;
            Answer(*asked, claimed, wasAnswer);
        }
        NoteDecided(*asked, claimed);
        lock.lock();
        _deciding.erase(key);
        std::erase(_unanswered, asked);
        _decidedWake.notify_all();
    }
}

// The row of a name won, in time or too late, is the writer's to keep or delete.
void SharedRooms::NoteDecided(const Asked& asked, RoomDirectory::Claimed claimed) {
    try {
        const std::scoped_lock lock(_mutex);
        Reservation* reservation = _reservations.Find(asked.Key());
        const bool mine = reservation != nullptr && reservation->serial == asked.serial;
        if (claimed == RoomDirectory::Claimed::Won) {
            _won.push_back(asked.Key());
            if (mine) reservation->won = true;
        } else if (mine) {
            _reservations.Release(asked.Key());
        }
    } catch (...) {
        Tell("A name won may stay kept until this server stops: ");
    }
}

void SharedRooms::RunDeadlines() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        const double now = SteadySeconds();
        std::vector<std::shared_ptr<Asked>> due;
        double next = now + kClaimSeconds;
        for (const std::shared_ptr<Asked>& asked : _unanswered) {
            if (asked->deadline <= now) {
                // Without room for the list, the next turn answers it.
                try {
                    due.push_back(asked);
                } catch (...) {
                    next = now;
                }
            } else {
                next = std::min(next, asked->deadline);
            }
        }
        lock.unlock();
        for (const std::shared_ptr<Asked>& asked : due) {
            bool wasAnswer = true;
            Answer(*asked, RoomDirectory::Claimed::Unanswered, wasAnswer);
        }
        lock.lock();
        _deadlineWake.wait_for(lock, std::chrono::duration<double>(std::max(0.0, next - SteadySeconds())),
                               [this] { return _stopping; });
    }
}

// A server may take over a name that another kept at this server's own place for the ticket's holder (kTakesKeptName);
// one of its own names it takes again only for the same ticket, unless it has checked the ticket itself. A claim is
// tried again at once on a connection that proved lost, which may have been left from a moment without the database.
RoomDirectory::Claimed SharedRooms::Decide(const Asked& claim) {
    const RoomDirectory::ClaimAsked& asked = claim.asked;
    const Place& place = asked.place;
    for (int attempt = 1;; ++attempt) {
        try {
            const bool won =
                _claimDatabase->Execute(
                    fmt::format(
                        "INSERT INTO shared_rooms (version, name, host, port, owner, listing, visible, "
                        "free_seat, reserved, seen) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, {}) ON CONFLICT "
                        "(version, name) DO UPDATE SET host = excluded.host, port = excluded.port, owner = "
                        "excluded.owner, listing = excluded.listing, visible = 0, free_seat = 0, reserved = "
                        "excluded.reserved, seen = excluded.seen WHERE (shared_rooms.owner = excluded.owner AND "
                        "(? = 1 OR shared_rooms.reserved IN (0, excluded.reserved))) OR NOT {} OR {}",
                        _database.ClockSql(), IsLive("shared_rooms"), kTakesKeptName),
                    {asked.version, asked.name, place.host.empty() ? _host : place.host, place.port, _owner,
                     ListingText({.name = asked.name}), asked.ticket, asked.checked ? 1 : 0,
                     place.host.empty() ? 1 : 0}) > 0;
            if (!won) return RoomDirectory::Claimed::Taken;
            try {
                _claimDatabase->Announce(kChannel, _owner);
            } catch (...) {
                // The others read at their next pass anyway.
            }
            return RoomDirectory::Claimed::Won;
        } catch (const tables::Database::LostConnection&) {
            if (attempt == 2 || SteadySeconds() >= claim.deadline) return RoomDirectory::Claimed::Unanswered;
        } catch (...) {
            return RoomDirectory::Claimed::Unanswered;
        }
    }
}

}  // namespace vantorra::server::rooms
