/*
 * Keeps a map of room names for each game version, in which a reservedUntil of 0 marks a room that
 * exists and another value a name that is kept until then. A create is given a place by
 * PlaceNewRoom, which writes no entry; Reserve then writes one, AskClaim puts it to the claim,
 * Settle confirms or drops it, and Publish turns it into a room. ReplaceRemote merges the rooms of
 * other servers into the same maps, which the lobby queries read. _mutex guards the maps and
 * _claimMutex the claim's functions, and no method here takes one while it holds the other.
 */
#include "server/rooms/directory.h"

#include <algorithm>
#include <cstring>

#include "protocol/encoding.h"
#include "protocol/transport.h"

namespace vantorra::server::rooms {

using namespace protocol;

RoomDirectory::RoomDirectory() : _startedAt(SteadySeconds()) {}

void RoomDirectory::AddPlace(const Place& place) {
    const std::scoped_lock lock(_mutex);
    if (std::find(_places.begin(), _places.end(), place) == _places.end()) _places.push_back(place);
}

void RoomDirectory::RemovePlace(const Place& place) {
    const std::scoped_lock lock(_mutex);
    std::erase(_places, place);
}

void RoomDirectory::SetFreeSeats(const Place& place, int free) {
    const std::scoped_lock lock(_mutex);
    _freeSeats[place] = free;
}

void RoomDirectory::RemoveSeats(const Place& place) {
    const std::scoped_lock lock(_mutex);
    _freeSeats.erase(place);
}

std::optional<std::pair<Place, int>> RoomDirectory::RoomiestWorker(const Place& crowded) const {
    const std::scoped_lock lock(_mutex);
    std::optional<std::pair<Place, int>> roomiest;
    for (const auto& [place, free] : _freeSeats) {
        // The comparison is strict, so of workers with 3, 5 and 5 free seats the first 5 in the
        // order of places is chosen. The best may still have 0 free; the caller gets the number to
        // judge by.
        if (place != crowded && (!roomiest || free > roomiest->second)) roomiest = {place, free};
    }
    return roomiest;
}

bool RoomDirectory::IsLive(const DirectoryEntry& entry, double now) const {
    // A reservation has lapsed at the very second it names: one until 105 is live at 104.9 and no
    // longer at 105.
    return entry.reservedUntil == 0 || entry.reservedUntil > now;
}

int RoomDirectory::RoomsAtLocked(const Place& place, double now) const {
    int rooms = 0;
    for (const auto& version : _versions) {
        for (const auto& entry : version.second.rooms) {
            // Names that are still kept count like rooms, over all versions. Otherwise several
            // creates in a row would go to the same place before the first of them had made its
            // room.
            if (entry.second.place == place && IsLive(entry.second, now)) ++rooms;
        }
    }
    return rooms;
}

std::optional<Place> RoomDirectory::PlaceNewRoom(const std::string& version, const std::string& name,
                                                 const Place& asker, std::int64_t ticket) {
    const std::scoped_lock lock(_mutex);
    const double now = SteadySeconds();
    auto& rooms = _versions[version].rooms;
    std::erase_if(rooms, [&](const auto& entry) { return !IsLive(entry.second, now); });
    if (const auto known = rooms.find(name); known != rooms.end()) {
        // An existing room has a reservedUntil of 0, which fails both tests, so its name is
        // refused whatever ticket comes with it.
        if (IsKeptFor(known->second, asker, ticket) || IsLeftToClaim(known->second, asker, ticket)) return asker;
        return std::nullopt;
    }
    // Another server may have kept it here for the ticket's holder, and this one not have read it yet.
    if (ticket != 0) return asker;
    // The asker wins a tie, so that a client that is already here need not move. One that takes no rooms itself
    // keeps one only when nobody else takes any. A place that did not follow a hand-over lately is passed over, unless
    // all are.
    NoteUnfollowedLocked(now);
    const auto takesRooms = [&](const Place& place) {
        return std::find(_places.begin(), _places.end(), place) != _places.end() ||
               std::find(_remotePlaces.begin(), _remotePlaces.end(), place) != _remotePlaces.end();
    };
    std::optional<Place> chosen;
    // The second round runs only if the first chose nothing, and then considers the places that
    // were passed over as well.
    for (const bool passingOver : {true, false}) {
        int fewest = 0;
        const auto consider = [&](const Place& place) {
            if (passingOver && IsPassedOverLocked(place, now)) return;
            const int held = RoomsAtLocked(place, now);
            // Being strict, this keeps the place considered first on a tie. With 2 rooms at the
            // asker and 2 and 3 elsewhere the asker stays; with 3 at the asker, the place with 2
            // is chosen. Meeting the asker again in the lists changes nothing, since its count is
            // not below itself.
            if (!chosen || held < fewest) {
                chosen = place;
                fewest = held;
            }
        };
        if (takesRooms(asker)) consider(asker);
        for (const std::vector<Place>* places : {&_places, &_remotePlaces}) {
            std::for_each(places->begin(), places->end(), consider);
        }
        if (chosen) break;
    }
    // Nothing is chosen only when no place takes rooms, and then the asker keeps the room itself.
    return chosen.value_or(asker);
}

void RoomDirectory::NoteUnfollowedLocked(double now) {
    for (const auto& version : _versions) {
        for (const auto& [name, entry] : version.second.rooms) {
            // The time of keeping is worked back from the lapse. A name kept at second 100 lapses
            // at 105; if it is still waiting at 103, its place is passed over until 165, thus
            // already before the name lapses.
            const double keptAt = entry.reservedUntil - kReservationSeconds;
            if (entry.reservedUntil == 0 || entry.remote || now - keptAt < kFollowSeconds) continue;
            double& until = _passedOverUntil[entry.place];
            // The later end is kept, so an older reservation at the same place cannot shorten the
            // time set by a newer one.
            until = std::max(until, entry.reservedUntil + kPassOverSeconds);
        }
    }
    std::erase_if(_passedOverUntil, [now](const auto& passedOver) { return passedOver.second <= now; });
}

bool RoomDirectory::IsPassedOverLocked(const Place& place, double now) const {
    const auto found = _passedOverUntil.find(place);
    return found != _passedOverUntil.end() && found->second > now;
}

bool RoomDirectory::IsKeptFor(const DirectoryEntry& entry, const Place& place, std::int64_t ticket) {
    return entry.reservedUntil != 0 && entry.place == place && ticket != 0 && entry.ticket == ticket;
}

// A ticket that this server does not know for a kept name may be one that another server gave, for a name that this
// server's own claim, not yet answered, has lost: the database knows, and checks the ticket against its row.
bool RoomDirectory::IsLeftToClaim(const DirectoryEntry& entry, const Place& place, std::int64_t ticket) const {
    // _sharing is atomic because it is read here without _claimMutex. While no claim is set this
    // is false, and a kept name opens only to its own ticket.
    return ticket != 0 && _sharing && entry.reservedUntil != 0 && !IsKeptFor(entry, place, ticket);
}

std::optional<RoomDirectory::Reserved> RoomDirectory::Reserve(const std::string& version, const std::string& name,
                                                              const Place& place, const Place& asker,
                                                              std::int64_t ticket, const std::string& address,
                                                              const std::shared_ptr<Mailbox>& mail,
                                                              ReserveAnswer answer) {
    if (ticket == 0) ticket = NewTicket();
    bool checked = true;
    {
        const std::scoped_lock lock(_mutex);
        const double now = SteadySeconds();
        auto& rooms = _versions[version].rooms;
        const auto known = rooms.find(name);
        const bool left = known != rooms.end() && IsLeftToClaim(known->second, place, ticket);
        // A lapsed reservation does not stand in the way and is overwritten below. A live one
        // does, unless the ticket matches or the claim is to decide; a room that exists refuses
        // everybody.
        if (known != rooms.end() && IsLive(known->second, now) && !IsKeptFor(known->second, place, ticket) && !left) {
            return Reserved{std::nullopt, Claimed::Taken};
        }
        checked = !left;
        // The whole entry is replaced, so a holder who asks again gets the full
        // kReservationSeconds anew, and a name that was read from another server becomes this
        // server's own.
        rooms[name] = {.place = place,
                       .listing = {.name = name},
                       .reservedUntil = now + kReservationSeconds,
                       .ticket = ticket,
                       .claiming = true};
    }
    // The claim may answer long after this call has returned, so what it needs is held in a shared
    // object that the reply keeps alive. _mutex has been released by now: Settle locks it again,
    // which would deadlock if it were still held.
    const auto asking = std::make_shared<const Asking>(Asking{.version = version,
                                                              .name = name,
                                                              .kept = place,
                                                              .asker = asker,
                                                              .ticket = ticket,
                                                              .checked = checked,
                                                              .address = address,
                                                              .mail = mail,
                                                              .answer = std::move(answer)});
    return AskClaim(asking, place);
}

std::optional<RoomDirectory::Reserved> RoomDirectory::AskClaim(const std::shared_ptr<const Asking>& asking,
                                                               const Place& held) {
    {
        // A shared lock lets several workers ask at once, while SetClaim, which locks exclusively,
        // waits for them. It is released before Settle runs.
        const std::shared_lock claiming(_claimMutex);
        if (_claim) {
            _claim({asking->version, asking->name, held, asking->ticket, asking->checked, asking->address},
                   {asking->mail, [this, asking, held](Claimed claimed) { Answered(asking, held, claimed); }});
            return std::nullopt;
        }
    }
    return Settle(*asking, held, Claimed::Won);
}

// A create refused at another place is asked again at the asker's own, but only while the name is still kept for it:
// a claim for a creator whose reservation another has taken since would take the name back from that one.
void RoomDirectory::Answered(const std::shared_ptr<const Asking>& asking, const Place& held, Claimed claimed) {
    // This cannot go round in circles: the second question is asked for the asker's own place, so
    // a second refusal fails this test and is settled. A claim that was not answered in time is
    // not asked again.
    if (claimed == Claimed::Taken && held != asking->asker && IsStillKept(*asking)) {
        // AskClaim returns a value here only if the claim has been unset meanwhile. Otherwise the
        // answer comes by mail to this method again, and answering now would answer twice.
        if (const std::optional<Reserved> reserved = AskClaim(asking, asking->asker)) asking->answer(*reserved);
        return;
    }
    asking->answer(Settle(*asking, held, claimed));
}

bool RoomDirectory::IsStillKept(const Asking& asking) const {
    const std::scoped_lock lock(_mutex);
    const auto version = _versions.find(asking.version);
    return version != _versions.end() && IsStillKeptLocked(version->second.rooms, asking);
}

bool RoomDirectory::IsStillKeptLocked(const std::map<std::string, DirectoryEntry>& rooms, const Asking& asking) {
    const auto mine = rooms.find(asking.name);
    // The place is compared with `kept` and not with the place last asked for, since the entry
    // stays at `kept` until Settle moves it. A room that has been published meanwhile no longer
    // counts as kept.
    return mine != rooms.end() && !mine->second.remote && mine->second.reservedUntil != 0 &&
           mine->second.place == asking.kept && mine->second.ticket == asking.ticket;
}

RoomDirectory::Reserved RoomDirectory::Settle(const Asking& asking, const Place& held, Claimed claimed) {
    const std::scoped_lock lock(_mutex);
    auto& rooms = _versions[asking.version].rooms;
    const auto mine = rooms.find(asking.name);
    // Another creator's reservation may have taken the place of this one: it is that creator's to settle.
    const bool stillKept = IsStillKeptLocked(rooms, asking);
    if (claimed != Claimed::Won) {
        // Dropping the entry frees the name at once, instead of leaving it blocked until the
        // reservation lapses.
        if (stillKept) rooms.erase(mine);
        return {std::nullopt, claimed};
    }
    if (stillKept) {
        // The place changes when the claim was won only at the second try: a name kept at B for an
        // asker at A, refused at B and won at A, is now kept at A.
        mine->second.place = held;
        mine->second.claiming = false;
    }
    return {held, claimed, asking.ticket};
}

// Unguessable, positive, so that it fits any database's integer, and never 0.
std::int64_t RoomDirectory::NewTicket() {
    std::uint64_t bits = 0;
    const std::string bytes = RandomBytes(sizeof bits);
    std::memcpy(&bits, bytes.data(), sizeof bits);
    // The shift leaves 62 bits, at most 2^62 - 1, and adding 1 gives a range from 1 to 2^62, which
    // fits a signed 64-bit integer. Without the addition a ticket could be 0, which means none.
    return static_cast<std::int64_t>(bits >> 2) + 1;
}

void RoomDirectory::SetClaim(Claim claim, ClaimGate mayClaim) {
    const std::unique_lock waiting(_claimMutex);
    // Kept beside _claim for IsLeftToClaim, which runs under _mutex and does not lock _claimMutex.
    _sharing = claim != nullptr;
    _claim = std::move(claim);
    _mayClaim = std::move(mayClaim);
}

bool RoomDirectory::MayClaim(const std::string& address) const {
    const std::shared_lock claiming(_claimMutex);
    return !_mayClaim || _mayClaim(address);
}

void RoomDirectory::Publish(const std::string& version, const std::string& name, DirectoryEntry entry) {
    const std::scoped_lock lock(_mutex);
    Version& known = _versions[version];
    // An unknown name gets a default entry here, whose empty place differs from that of a served
    // room, so the first publish raises the revision.
    DirectoryEntry& stored = known.rooms[name];
    const bool shown = stored.reservedUntil == 0 && stored.visible;
    // Compared before `stored` is overwritten. A change of freeSeat alone does not raise the
    // revision, because Listings does not show it.
    if (!shown || !entry.visible || stored.listing != entry.listing || stored.place != entry.place) Revise(known);
    entry.reservedUntil = 0;
    // The mark outlives updates from the same place, or the next publish would list the room
    // again. A room at another place starts without it.
    entry.disowned = stored.disowned && !stored.remote && stored.place == entry.place;
    stored = std::move(entry);
}

void RoomDirectory::Disown(const std::string& version, const std::string& name) {
    const std::scoped_lock lock(_mutex);
    const auto known = _versions.find(version);
    if (known == _versions.end()) return;
    const auto found = known->second.rooms.find(name);
    // A room disowned already is left alone, so that repeated calls do not raise the revision and
    // make the lobbies look again.
    if (found == known->second.rooms.end() || found->second.remote || found->second.disowned) return;
    found->second.disowned = true;
    Revise(known->second);
}

void RoomDirectory::Withdraw(const std::string& version, const std::string& name, const Place& place) {
    const std::scoped_lock lock(_mutex);
    const auto known = _versions.find(version);
    if (known == _versions.end()) return;
    const auto found = known->second.rooms.find(name);
    // A late withdrawal from a former place must not remove a name that is now held at another. A
    // name that is merely kept at the place is removed like a room.
    if (found == known->second.rooms.end() || found->second.place != place) return;
    known->second.rooms.erase(found);
    Revise(known->second);
    // This has to come last: it may erase the version, after which `known` points nowhere.
    ForgetIfUnused(known);
}

void RoomDirectory::ForgetIfUnused(std::map<std::string, Version>::iterator version) {
    Version& known = version->second;
    const double now = SteadySeconds();
    // Lapsed names go without a new revision, since a kept name was not listed in the first place.
    std::erase_if(known.rooms, [&](const auto& entry) { return !IsLive(entry.second, now); });
    if (known.rooms.empty() && known.counts.empty() && known.remoteCounts.empty()) _versions.erase(version);
}

void RoomDirectory::ForgetLapsed() {
    const std::scoped_lock lock(_mutex);
    const double now = SteadySeconds();
    if (now - _forgotLapsedAt < kForgetLapsedSeconds) return;
    _forgotLapsedAt = now;
    // Has to run before the loop below, which erases the lapsed reservations that this learns
    // from.
    NoteUnfollowedLocked(now);
    for (auto version = _versions.begin(); version != _versions.end();) {
        // The iterator steps on before the call, which may erase the version it was at; erasing
        // from a std::map leaves the other iterators valid.
        ForgetIfUnused(version++);
    }
}

std::optional<Place> RoomDirectory::Find(const std::string& version, const std::string& name) const {
    const std::scoped_lock lock(_mutex);
    const auto known = _versions.find(version);
    if (known == _versions.end()) return std::nullopt;
    const auto found = known->second.rooms.find(name);
    // Hidden and disowned rooms are found here, though Listings leaves them out.
    if (found == known->second.rooms.end() || found->second.reservedUntil != 0) return std::nullopt;
    return found->second.place;
}

std::vector<std::pair<std::string, Place>> RoomDirectory::FindFreeSeats(const std::string& version) const {
    const std::scoped_lock lock(_mutex);
    std::vector<std::pair<std::string, Place>> seats;
    const auto known = _versions.find(version);
    if (known == _versions.end()) return seats;
    std::vector<const std::pair<const std::string, DirectoryEntry>*> rooms;
    for (const auto& entry : known->second.rooms) {
        const DirectoryEntry& room = entry.second;
        // A room that nobody is in is on its way out, or is what another server failed to withdraw.
        if (room.reservedUntil != 0 || !room.visible || !room.freeSeat || room.listing.playerCount < 1 ||
            room.disowned) {
            continue;
        }
        // The pointers stay valid because the lock is held until the list has been copied out.
        rooms.push_back(&entry);
    }
    // The sort is stable, so equally full rooms stay in the order of their names: a with 2
    // players, b with 4 and c with 2 come out as b, a, c.
    std::stable_sort(rooms.begin(), rooms.end(), [](const auto* one, const auto* other) {
        return one->second.listing.playerCount > other->second.listing.playerCount;
    });
    for (const auto* room : rooms) {
        seats.emplace_back(room->first, room->second.place);
    }
    return seats;
}

std::uint64_t RoomDirectory::Revision(const std::string& version) const {
    const std::scoped_lock lock(_mutex);
    const auto known = _versions.find(version);
    // Revise counts up before it assigns, so given revisions start at 1, and 0 stands for a
    // version that is unknown or has not been revised yet.
    return known == _versions.end() ? 0 : known->second.revision;
}

std::map<std::string, RoomListing> RoomDirectory::Listings(const std::string& version) const {
    const std::scoped_lock lock(_mutex);
    std::map<std::string, RoomListing> listings;
    const auto known = _versions.find(version);
    if (known == _versions.end()) return listings;
    for (const auto& [name, room] : known->second.rooms) {
        if (room.reservedUntil == 0 && room.visible && !room.disowned) listings.emplace(name, room.listing);
    }
    return listings;
}

std::size_t RoomDirectory::VersionCount() const {
    const std::scoped_lock lock(_mutex);
    return _versions.size();
}

void RoomDirectory::SetCounts(const std::string& version, const Place& place, int players, int playersInRooms) {
    const std::scoped_lock lock(_mutex);
    if (players == 0) {
        const auto known = _versions.find(version);
        if (known == _versions.end()) return;
        // Nobody left means no entry at all, rather than one of zeros, which would keep the
        // version from being forgotten.
        known->second.counts.erase(place);
        ForgetIfUnused(known);
    } else {
        _versions[version].counts[place] = {players, playersInRooms};
    }
}

OnlineCounts RoomDirectory::Counts(const std::string& version) const {
    const std::scoped_lock lock(_mutex);
    OnlineCounts counts;
    const auto known = _versions.find(version);
    if (known == _versions.end()) return counts;
    for (const auto* part : {&known->second.counts, &known->second.remoteCounts}) {
        for (const auto& entry : *part) {
            counts.players += entry.second.first;
            counts.playersInRooms += entry.second.second;
        }
    }
    for (const auto& entry : known->second.rooms) {
        // Hidden rooms are counted too, unlike in Listings; kept names and disowned rooms are not.
        if (entry.second.reservedUntil == 0 && !entry.second.disowned) ++counts.rooms;
    }
    return counts;
}

DirectoryPart RoomDirectory::OwnPart() const {
    const std::scoped_lock lock(_mutex);
    const double now = SteadySeconds();
    DirectoryPart part{.places = _places};
    for (const auto& [version, known] : _versions) {
        for (const auto& [name, entry] : known.rooms) {
            // Rooms read from other servers are left out, so that servers do not hand each other's
            // rooms back as their own.
            if (!entry.remote && !entry.disowned && IsLive(entry, now)) {
                part.rooms.emplace(std::pair(version, name), entry);
            }
        }
        for (const auto& [place, count] : known.counts) {
            part.counts.emplace(std::pair(version, place), count);
        }
    }
    return part;
}

void RoomDirectory::ReplaceRemote(const DirectoryPart& others) {
    const std::scoped_lock lock(_mutex);
    _remotePlaces = others.places;
    const auto alike = [](const auto& one, const auto& other) {
        const DirectoryEntry& a = one.second;
        const DirectoryEntry& b = other.second;
        // Of reservedUntil only whether it is zero is compared: a reservation that was merely
        // renewed is no change.
        return one.first == other.first && a.place == b.place && a.listing == b.listing && a.visible == b.visible &&
               a.freeSeat == b.freeSeat && (a.reservedUntil == 0) == (b.reservedUntil == 0) && a.ticket == b.ticket &&
               a.remote == b.remote;
    };
    for (const auto& entry : others.rooms) {
        // Makes the versions that only other servers have rooms in, since the loop below goes
        // through _versions alone.
        _versions.try_emplace(entry.first.first);
    }
    for (auto& [version, known] : _versions) {
        std::map<std::string, DirectoryEntry> before = std::move(known.rooms);
        known.rooms.clear();
        for (const auto& [name, entry] : before) {
            // Copied and not moved, because `before` must stay whole for the comparison after the
            // merge.
            if (!entry.remote) known.rooms.emplace(name, entry);
        }
        // A room that exists elsewhere takes the place of this server's claim on its name.
        for (auto other = others.rooms.lower_bound({version, ""});
             other != others.rooms.end() && other->first.first == version; ++other) {
            const auto [stored, added] = known.rooms.try_emplace(other->first.second, other->second);
            // A room that exists here stays, and so does a name kept here while the other server
            // only keeps it too. A name kept here gives way only to a room that exists there.
            if (!added && (stored->second.reservedUntil == 0 || other->second.reservedUntil != 0)) continue;
            stored->second = other->second;
            stored->second.remote = true;
        }
        // The lobbies look again only when something has changed.
        if (!std::equal(before.begin(), before.end(), known.rooms.begin(), known.rooms.end(), alike)) {
            Revise(known);
        }
        // Emptied in every version before the refill below, so that places missing from the new
        // part do not go on being counted.
        known.remoteCounts.clear();
    }
    for (const auto& [key, count] : others.counts) {
        _versions[key.first].remoteCounts[key.second] = count;
    }
    // Runs after the counts are in; earlier, a version that has only players elsewhere would be
    // forgotten and made anew each time, losing its revision.
    for (auto version = _versions.begin(); version != _versions.end();) {
        ForgetIfUnused(version++);
    }
}

}  // namespace vantorra::server::rooms
