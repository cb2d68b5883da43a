/*
 * Puts refusals into words and merges property changes into a table.
 */
#include "protocol/rooms.h"

namespace vantorra::protocol {

const char* Describe(Refusal refusal) {
    switch (refusal) {
        case Refusal::NotSent: return "the client is not in the lobby";
        case Refusal::NameTaken: return "the name is taken";
        case Refusal::NoSuchRoom: return "there is no such room";
        case Refusal::Closed: return "the room is closed";
        case Refusal::Full: return "the room is full";
        case Refusal::WrongPassword: return "the password is wrong";
        case Refusal::NoMatch: return "no room has a free seat";
        case Refusal::Invalid: return "the request is beyond the server's limits";
        case Refusal::TooManyTries: return "there have been too many tries; wait a minute";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "the reason is unknown";
}

// Keys that `changes` does not mention keep their values: {a: 1, b: 2} with {a: null, c: 3}
// becomes {b: 2, c: 3}. A null is thus never stored from here.
void ApplyChanges(ValueTable& table, const ValueTable& changes) {
    for (const auto& [key, value] : changes) {
        if (value.IsNull()) {
            table.Remove(key);
        } else {
            table[key] = value;
        }
    }
}

}  // namespace vantorra::protocol
