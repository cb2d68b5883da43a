/*
 * Keeps saved games through requests to the back end and reports each answer as an event.
 * `_revisions` holds, by title, the revision this device last saw; it is filled by listing,
 * loading and writing, and sent with each write. A reply with status 409 opens a dispute, which
 * Resolve closes. The callbacks capture `this`, which holds because Get returns one static object.
 */
#include "platform/device/saved_games.h"

#include <utility>

#include "platform/base/strings.h"
#include "platform/device/account.h"
#include "platform/device/pending.h"

namespace vantorra::device {
namespace {

constexpr int kConflict = 409;

// A missing or non-integer entry reads as 0, the same number an unseen title has as its revision.
std::int64_t NumberOf(const ValueTable& table, std::string_view key) {
    return table.Get(key).IsInteger() ? table.Get(key).AsLong() : 0;
}

// The values are positional, so they must follow the field order of SavedGame. The cover is not
// read back and stays empty.
SavedGame ReadGame(const ValueTable& table) {
    return {table.Get("title").TextOr(""), table.Get("description").TextOr(""), NumberOf(table, "playedTime"),
            NumberOf(table, "modified"), table.Get("data").TextOr("")};
}

Outcome OutcomeOf(const account::Reply& reply) {
    return {reply.error.empty(), reply.error.empty() ? "OK" : reply.error};
}

}  // namespace

SavedGames& SavedGames::Get() {
    static SavedGames service;
    return service;
}

void SavedGames::Connect() {
    if (std::exchange(_state, State::Connecting) == State::Connecting) return;
    account::SignIn([this](const account::Reply& reply) {
        // Disconnect during the sign-in moves the state on, and this late answer is then dropped
        // without an event.
        if (_state != State::Connecting) return;
        _state = reply.error.empty() ? State::Connected : State::Disconnected;
        connectionResult.Raise(IsConnected() ? "SUCCESS" : reply.status == 0 ? "NETWORK_ERROR" : "SIGN_IN_FAILED");
        (IsConnected() ? connected : disconnected).Raise();
    });
}

void SavedGames::Disconnect() {
    _state = State::Disconnected;
    OnNextFrame([this] {
        // A Connect made before the next frame has changed the state, so the outdated event is
        // left out.
        if (_state == State::Disconnected) disconnected.Raise();
    });
}

void SavedGames::ListAll() {
    account::Call("/saves/list", {}, [this](const account::Reply& reply) {
        // A reply without a list must not pass for an empty one, or the game would write over what is stored.
        const Value& entries = reply.body.Get("games");
        if (!entries.Is(Value::Kind::List)) return listed.Raise({false, reply.error}, {});
        List<SavedGame> games;
        // Cleared only once a list has arrived, so a failed listing keeps the known revisions.
        _revisions.clear();
        for (const Value& entry : entries.AsList()) {
            if (!entry.Is(Value::Kind::Table)) continue;
            games.Add(ReadGame(entry.AsTable()));
            _revisions[games.back().title] = NumberOf(entry.AsTable(), "revision");
        }
        listed.Raise(OutcomeOf(reply), games);
    });
}

void SavedGames::Load(const std::string& title) {
    account::Call("/saves/load", {{"title", title}}, [this, title](const account::Reply& reply) {
        // A failed load leaves the earlier revision, since the reply's missing number would reset
        // it to 0.
        if (reply.error.empty()) _revisions[title] = NumberOf(reply.body, "revision");
        loaded.Raise(OutcomeOf(reply), ReadGame(reply.body));
    });
}

void SavedGames::Save(SavedGame game) {
    _waiting = std::move(game);
    WriteNext();
}

void SavedGames::WriteNext() {
    if (_isWriting || !_waiting) return;
    _isWriting = true;
    // Emptying `_waiting` here lets a Save made during the write queue up. With A under way,
    // saving B and then C sends just C, with the revision that A's reply brought.
    const SavedGame game = *std::exchange(_waiting, std::nullopt);
    const ValueTable write{
        {"title", game.title}, {"description", game.description},         {"playedTime", game.playedTime},
        {"data", game.data},   {"cover", strings::Base64(game.coverPng)}, {"revision", _revisions[game.title]}};
    account::Call("/saves/write", write, [this, game](const account::Reply& reply) {
        // Cleared before the events, so that a handler may call Save or Resolve and start the next
        // write at once. The WriteNext at the end then finds it under way and returns.
        _isWriting = false;
        if (reply.status == kConflict) {
            _dispute = {game, NumberOf(reply.body, "revision")};
            conflict.Raise(ReadGame(reply.body), game);
        } else {
            if (reply.error.empty()) _revisions[game.title] = NumberOf(reply.body, "revision");
            saved.Raise(OutcomeOf(reply));
        }
        WriteNext();
    });
}

// When the stored game is kept, this device stays on its old revision, and its next write is disputed again.
void SavedGames::Resolve(const SavedGame& chosen) {
    const std::optional<Dispute> dispute = std::exchange(_dispute, std::nullopt);
    if (!dispute) return;
    if (chosen.playedTime != dispute->own.playedTime || chosen.data != dispute->own.data) {
        return saved.Raise({false, "The stored game was kept"});
    }
    // Say this device wrote on revision 3 and the store holds 5: choosing its own game adopts 5,
    // and the repeated write names 5.
    _revisions[chosen.title] = dispute->storedRevision;
    if (!_waiting) Save(chosen);
}

}  // namespace vantorra::device
