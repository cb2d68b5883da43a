/*
 * Answers questions about a player from the session's current state and passes property writes to
 * Session::Write; SeedProperties instead fills the local table and sends nothing.
 */
#include "platform/relay/net_player.h"

#include "platform/relay/session.h"

namespace vantorra::relay {

bool NetPlayer::IsLocal() const {
    return &*_client._session->local == this;
}

bool NetPlayer::IsMaster() const {
    const PlayerRef master = _client.Master();
    return master && &*master == this;
}

bool NetPlayer::IsInjected() const {
    return _id > protocol::kLastActorId;
}

void NetPlayer::SetProperties(const ValueTable& changes) {
    // The argument may be this player's own table, which the write changes.
    _client._session->Write(*this, ValueTable(changes));
}

void NetPlayer::SetProperty(std::string_view key, Value value) {
    _client._session->Write(*this, {{std::string(key), std::move(value)}});
}

void NetPlayer::ClearProperties() {
    // Collected in a table of its own, since the write changes the one being walked. A null value
    // removes its key.
    ValueTable removals;
    for (const auto& entry : Properties()) {
        removals[entry.first] = Value();
    }
    if (!removals.Empty()) SetProperties(removals);
}

void NetPlayer::SeedProperties(const ValueTable& values) {
    ValueTable seeded = values;
    // Current values win: a seed of {a: 1, b: 2} over a table of {b: 5} gives {a: 1, b: 5}.
    seeded.Merge(Properties());
    _table.WriteLocally(seeded);
}

}  // namespace vantorra::relay
