#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "server/rooms/limits.h"

namespace vantorra::server::rooms {

// What the peers of each address have done lately, on all the workers of a server: each limit holds for the whole
// server. Any thread may call it.
class AddressBook {
public:
    enum class Verdict { Yes, No, NoAgain };

    explicit AddressBook(const RoomLimits& limits) : _limits(limits) {}

    // No when the address has its share of connections already; NoAgain when it has been told so since it last had
    // fewer. A peer that is let in is to be disconnected later.
    Verdict Connect(const std::string& address);
    void Disconnect(const std::string& address);

    // The address must have a peer connected. False, taking nothing, when its joins are used up.
    bool TakeJoin(const std::string& address, double now);
    void GiveBackJoin(const std::string& address, double now);
    bool MayGuessPassword(const std::string& address, double now) const;
    // Returns whether the address may guess again.
    bool NoteWrongPassword(const std::string& address, double now);

    // Forgets the addresses without a peer and with nothing held against them.
    void Tidy(double now);

private:
    struct Record {
        int connections = 0;
        bool toldOfConnections = false;
        Allowance joins;
        Allowance wrongPasswords;
    };

    const RoomLimits _limits;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, Record> _records;
};

}  // namespace vantorra::server::rooms
