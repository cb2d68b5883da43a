/*
 * Applies local and remote writes to one set of values, counting for each key the local writes
 * still to be confirmed.
 */
#include "platform/relay/shared_table.h"

#include "protocol/rooms.h"

namespace vantorra::relay {

void SharedTable::WriteLocally(const ValueTable& changes) {
    protocol::ApplyChanges(_values, changes);
}

void SharedTable::Await(const ValueTable& changes) {
    for (const auto& entry : changes) {
        ++_unconfirmed[entry.first];
    }
}

void SharedTable::Confirm(const ValueTable& changes) {
    for (const auto& entry : changes) {
        const auto waiting = _unconfirmed.find(entry.first);
        if (waiting != _unconfirmed.end() && --waiting->second == 0) _unconfirmed.erase(waiting);
    }
}

ValueTable SharedTable::Receive(const ValueTable& changes) {
    ValueTable effective;
    for (const auto& [key, value] : changes) {
        // After two local writes of a key its count is 2, so others' writes to it are skipped
        // until both are confirmed.
        if (!_unconfirmed.contains(key)) effective[key] = value;
    }
    protocol::ApplyChanges(_values, effective);
    return effective;
}

}  // namespace vantorra::relay
