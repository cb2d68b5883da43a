#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "protocol/rooms.h"
#include "server/rooms/mailbox.h"

namespace vantorra::server::rooms {

// Where a room is served: a UDP port of a host. An empty host is the one that the client already talks to.
struct Place {
    std::string host;
    int port = 0;
    bool operator==(const Place&) const = default;
    auto operator<=>(const Place&) const = default;
};

// A room as the directory knows it.
struct DirectoryEntry {
    Place place;
    protocol::RoomListing listing;
    bool visible = true;
    // Anybody may take a seat: it is open, not full and has no password.
    bool freeSeat = false;
    // Zero once the room exists; until then the steady second at which the claim on the name lapses.
    double reservedUntil = 0;
    // While the name is kept: the ticket that its creator was given, which only the creator has.
    std::int64_t ticket = 0;
    // While the database has not yet answered the claim on the kept name: nothing of it is written meanwhile, since
    // only the claim may take the name over from a server that kept it for this ticket.
    bool claiming = false;
    // Read from another server's part.
    bool remote = false;
    // Held by another server too, which the database says is the name's: the room goes on for its players here, but
    // is neither listed nor shared.
    bool disowned = false;
};

// What the directory shares with other servers: its own rooms, by game version and name, and its own counts.
struct DirectoryPart {
    std::map<std::pair<std::string, std::string>, DirectoryEntry> rooms;
    // Players and players in rooms, by game version and place.
    std::map<std::pair<std::string, Place>, std::pair<int, int>> counts;
    // The places that take new rooms.
    std::vector<Place> places;
};

// Which rooms exist on which worker, and how full they are: what every worker's lobby lists and matches from. Each
// worker writes its own rooms and counts. Any thread may call it.
class RoomDirectory {
public:
    // How long a name is kept for a client that was sent elsewhere to create its room: as long as its hand-over
    // lasts, which gives up on a place that has not answered within 3 s, and the create that follows the hello there.
    static constexpr double kReservationSeconds = 5;
    static constexpr double kForgetLapsedSeconds = 1;
    // A place whose creator has not come within this time, as long as a client waits to reach it, is not followed:
    // it is passed over for new rooms until this long after the name lapsed, unless every place is.
    static constexpr double kFollowSeconds = 3;
    static constexpr double kPassOverSeconds = 60;

    RoomDirectory();

    // The server's clock starts here, the same for every worker.
    double StartedAt() const { return _startedAt; }

    // A worker that takes new rooms.
    void AddPlace(const Place& place);
    void RemovePlace(const Place& place);

    // The free seats of each of this server's workers, so that a crowded one can send newcomers to the roomiest.
    void SetFreeSeats(const Place& place, int free);
    void RemoveSeats(const Place& place);
    // The worker other than `crowded` with the most free seats, and how many it has.
    std::optional<std::pair<Place, int>> RoomiestWorker(const Place& crowded) const;

    // Decides, for one who may not become its creator, where a new room of that name would go: the asker's own place
    // when the name was kept there for the holder of the ticket, or the ticket is one that this server does not know
    // (the claim will tell), otherwise the place with the fewest rooms. A place whose hand-overs are not followed is
    // passed over for a while. Empty when the name is taken. It keeps nothing. A ticket of 0 is none.
    std::optional<Place> PlaceNewRoom(const std::string& version, const std::string& name, const Place& asker,
                                      std::int64_t ticket);
    // What the database said of a claim on a name: that it is this server's, another's, or nothing in time.
    enum class Claimed { Won, Taken, Unanswered };
    // Where a new room goes, or empty when the name is taken or was not claimed in time; and the ticket for which the
    // name is kept there.
    struct Reserved {
        std::optional<Place> place;
        Claimed claimed = Claimed::Won;
        std::int64_t ticket = 0;
    };
    // Run on the thread of the worker that asked.
    using ReserveAnswer = std::function<void(const Reserved& reserved)>;
    // Keeps the name for a room that is to be created at `place` at once or by a client sent there: until it exists,
    // for kReservationSeconds at the most, and for the holder of the ticket alone, a new one unless the asker brought
    // one. The claim, if set, has the last word; should it refuse `place` while the name was kept for the asker
    // elsewhere, the room goes to the asker. Returns the answer when the directory decides alone: without a claim, or
    // when the name is taken here. Otherwise it returns nothing, and the answer comes later as mail to `mail`, whose
    // owner runs it: no other thread does, and no lock of the directory or of the claim is held meanwhile. `address`
    // is the asker's, against which the claim counts.
    std::optional<Reserved> Reserve(const std::string& version, const std::string& name, const Place& place,
                                    const Place& asker, std::int64_t ticket, const std::string& address,
                                    const std::shared_ptr<Mailbox>& mail, ReserveAnswer answer);
    // A question to the claim: whether the name may be kept for a room at the place and for the holder of the ticket,
    // against every other server. Unless `checked`, this server has not checked the ticket against its own names, and
    // a name that it holds is taken only for the same ticket.
    struct ClaimAsked {
        std::string version;
        std::string name;
        Place place;
        std::int64_t ticket = 0;
        bool checked = true;
        // The asker's IP address.
        std::string address;
    };
    // Where the claim's answer goes: as mail to the worker that asked, which runs `answer` when it takes its mail. A
    // worker that has gone gets nothing; what waits in a mailbox does not keep it.
    struct ClaimReply {
        std::weak_ptr<Mailbox> mail;
        std::function<void(Claimed claimed)> answer;
        // Any thread may send it, once.
        void Send(Claimed claimed) const {
            if (const std::shared_ptr<Mailbox> box = mail.lock())
                box->Post([answer = answer, claimed] { answer(claimed); });
        }
    };
    // Answers later, from a thread of its own, through the reply: the asker does not wait.
    using Claim = std::function<void(ClaimAsked asked, ClaimReply reply)>;
    // Whether a claim from the address would be asked at all, rather than refused for the rows that it holds.
    using ClaimGate = std::function<bool(const std::string& address)>;
    // Waits for the claims that are being asked before it changes the claim.
    void SetClaim(Claim claim, ClaimGate mayClaim = nullptr);
    // Whether a create from the address may ask for a name: asked before any name is looked at, so that an address
    // whose claims are spent learns nothing of which names are taken.
    bool MayClaim(const std::string& address) const;
    // The name's room here is another server's in the database's eyes: it is no longer listed or shared.
    void Disown(const std::string& version, const std::string& name);
    // The room as it is now, from its place.
    void Publish(const std::string& version, const std::string& name, DirectoryEntry entry);
    void Withdraw(const std::string& version, const std::string& name, const Place& place);
    // Where the room is. A name that is only kept has no room yet.
    std::optional<Place> Find(const std::string& version, const std::string& name) const;
    // The visible rooms with somebody in them and a free seat, the fullest first.
    std::vector<std::pair<std::string, Place>> FindFreeSeats(const std::string& version) const;

    // Changes whenever a visible listing of that version does.
    std::uint64_t Revision(const std::string& version) const;
    std::map<std::string, protocol::RoomListing> Listings(const std::string& version) const;

    // The game versions that have rooms or players here or on the other servers.
    std::size_t VersionCount() const;
    // Forgets the names kept for creators that never came, and the versions that nothing else holds. Any worker may
    // call it as often as it likes: it looks once every kForgetLapsedSeconds.
    void ForgetLapsed();

    // One place's clients of one version, and how many of those are in rooms.
    void SetCounts(const std::string& version, const Place& place, int players, int playersInRooms);
    protocol::OnlineCounts Counts(const std::string& version) const;

    // This server's own part, rooms it has sent clients elsewhere to create included.
    DirectoryPart OwnPart() const;
    // Replaces what is known of the other servers. A name that this server holds stays its own.
    void ReplaceRemote(const DirectoryPart& others);

private:
    struct Version {
        std::map<std::string, DirectoryEntry> rooms;
        std::map<Place, std::pair<int, int>> counts;
        std::map<Place, std::pair<int, int>> remoteCounts;
        std::uint64_t revision = 0;
    };

    // A version that has no rooms and nobody counted is forgotten, so that made-up versions take no memory once their
    // clients have gone. Its lapsed reservations go first. Its next revision is still higher than any that a lobby has
    // seen.
    void ForgetIfUnused(std::map<std::string, Version>::iterator version);
    void Revise(Version& version) { version.revision = ++_lastRevision; }

    bool IsLive(const DirectoryEntry& entry, double now) const;
    // Notes the places where a name kept for a handed-over create has waited too long for its creator.
    void NoteUnfollowedLocked(double now);
    bool IsPassedOverLocked(const Place& place, double now) const;
    static bool IsKeptFor(const DirectoryEntry& entry, const Place& place, std::int64_t ticket);
    bool IsLeftToClaim(const DirectoryEntry& entry, const Place& place, std::int64_t ticket) const;
    static std::int64_t NewTicket();
    // A create that waits for the claim: where the directory keeps its name, and whom to answer.
    struct Asking {
        std::string version;
        std::string name;
        Place kept;
        Place asker;
        std::int64_t ticket = 0;
        bool checked = true;
        std::string address;
        std::weak_ptr<Mailbox> mail;
        ReserveAnswer answer;
    };
    // Asks the claim for the name at `held`, where the directory keeps it at `kept`; returns the answer when there is
    // no claim to ask.
    std::optional<Reserved> AskClaim(const std::shared_ptr<const Asking>& asking, const Place& held);
    // On the asker's thread: the claim's answer for `held`. One refused there is asked again at the asker's own place.
    void Answered(const std::shared_ptr<const Asking>& asking, const Place& held, Claimed claimed);
    Reserved Settle(const Asking& asking, const Place& held, Claimed claimed);
    // Whether the directory still keeps the name for this create, and not for another creator since.
    bool IsStillKept(const Asking& asking) const;
    static bool IsStillKeptLocked(const std::map<std::string, DirectoryEntry>& rooms, const Asking& asking);
    int RoomsAtLocked(const Place& place, double now) const;

    const double _startedAt;
    mutable std::mutex _mutex;
    mutable std::shared_mutex _claimMutex;
    std::atomic<bool> _sharing = false;
    Claim _claim;
    ClaimGate _mayClaim;
    std::vector<Place> _places;
    std::vector<Place> _remotePlaces;
    std::map<Place, int> _freeSeats;
    // Until when each place that did not follow a hand-over is passed over.
    std::map<Place, double> _passedOverUntil;
    std::map<std::string, Version> _versions;
    std::uint64_t _lastRevision = 0;
    double _forgotLapsedAt = 0;
};

}  // namespace vantorra::server::rooms
