/*
 * Holds the connections, joins and wrong passwords of each address under one mutex. Connect makes
 * the record and the later calls look it up with at(), which throws for an address without one, so
 * Connect has to come first. Tidy drops records that no longer hold anything.
 */
#include "server/rooms/addresses.h"

#include <utility>

namespace vantorra::server::rooms {

AddressBook::Verdict AddressBook::Connect(const std::string& address) {
    const std::scoped_lock lock(_mutex);
    Record& record = _records[address];
    if (_limits.connectionsPerAddress <= 0 || record.connections < _limits.connectionsPerAddress) {
        ++record.connections;
        return Verdict::Yes;
    }
    // With a limit of 2, the third connection gets No and the fourth NoAgain; a Disconnect clears
    // the flag, so the next refusal is No again.
    return std::exchange(record.toldOfConnections, true) ? Verdict::NoAgain : Verdict::No;
}

void AddressBook::Disconnect(const std::string& address) {
    const std::scoped_lock lock(_mutex);
    Record& record = _records.at(address);
    --record.connections;
    record.toldOfConnections = false;
}

bool AddressBook::TakeJoin(const std::string& address, double now) {
    const std::scoped_lock lock(_mutex);
    return _records.at(address).joins.Take(now, _limits.joinsPerMinutePerAddress);
}

void AddressBook::GiveBackJoin(const std::string& address, double now) {
    const std::scoped_lock lock(_mutex);
    _records.at(address).joins.GiveBack(now, _limits.joinsPerMinutePerAddress);
}

bool AddressBook::MayGuessPassword(const std::string& address, double now) const {
    const std::scoped_lock lock(_mutex);
    return _records.at(address).wrongPasswords.Has(now, _limits.wrongPasswordsPerMinutePerAddress);
}

bool AddressBook::NoteWrongPassword(const std::string& address, double now) {
    const std::scoped_lock lock(_mutex);
    Allowance& allowance = _records.at(address).wrongPasswords;
    // The guess has been made already, so Take's result is ignored and the answer says whether
    // another is left.
    allowance.Take(now, _limits.wrongPasswordsPerMinutePerAddress);
    return allowance.Has(now, _limits.wrongPasswordsPerMinutePerAddress);
}

void AddressBook::Tidy(double now) {
    const std::scoped_lock lock(_mutex);
    // A partly spent allowance keeps its record; otherwise reconnecting after a tidy would start
    // with a full one.
    std::erase_if(_records, [&](const auto& entry) {
        const Record& record = entry.second;
        return record.connections == 0 && record.joins.IsWhole(now, _limits.joinsPerMinutePerAddress) &&
               record.wrongPasswords.IsWhole(now, _limits.wrongPasswordsPerMinutePerAddress);
    });
}

}  // namespace vantorra::server::rooms
