#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/base/list.h"
#include "platform/scene/event.h"

namespace vantorra::device {

struct Outcome {
    bool succeeded = false;
    std::string message;
};

struct SavedGame {
    std::string title;
    std::string description;
    std::int64_t playedTime = 0;
    // Unix seconds.
    std::int64_t modified = 0;
    // Left out of a listing.
    std::string data;
    std::string coverPng;
};

// Sign-in and saved games, kept by the back end under the player's account. Every request is answered by an event,
// as failed when no answer has come within ten seconds.
class SavedGames {
public:
    enum class State { Unconfigured, Disconnected, Connecting, Connected };

    // A failed connect raises `connectionResult` and then `disconnected`.
    Event<const std::string&> connectionResult;
    Event<> connected;
    Event<> disconnected;
    Event<const Outcome&, const List<SavedGame>&> listed;
    Event<const Outcome&, const SavedGame&> loaded;
    Event<const Outcome&> saved;
    // Another device has written since this one last read: the stored game, then this device's. Answer with Resolve.
    Event<const SavedGame&, const SavedGame&> conflict;
    // For a service with a screen of its own, where the player can ask for a new saved game.
    Event<> newSaveRequested;

    static SavedGames& Get();

    State GetState() const { return _state; }
    bool IsConnected() const { return _state == State::Connected; }
    void Connect();
    void Disconnect();

    void ListAll();
    void Load(const std::string& title);
    // One write is under way at a time; of those that wait for it, only the last is made.
    void Save(SavedGame game);
    void Resolve(const SavedGame& chosen);

private:
    struct Dispute {
        SavedGame own;
        std::int64_t storedRevision = 0;
    };

    void WriteNext();

    State _state = State::Unconfigured;
    std::map<std::string, std::int64_t> _revisions;
    std::optional<SavedGame> _waiting;
    std::optional<Dispute> _dispute;
    bool _isWriting = false;
};

}  // namespace vantorra::device
