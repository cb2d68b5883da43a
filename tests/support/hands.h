/*
 * Turns one call in a test into queued input plus the game steps that consume it. Each public call
 * reaches Settle, directly or through another, so the game has handled the input when the call
 * returns.
 */
#pragma once

#include "app/game.h"
#include "platform/input/feed.h"

namespace vantorra {

// Feeds input and steps the game until it has been seen.
class Hands {
public:
    explicit Hands(Game& game) : _game(game) {}

    void Hold(input::Key key, bool down) {
        input::FeedKey(key, down);
        Settle();
    }
    void Press(input::Key key) {
        Hold(key, true);
        Hold(key, false);
    }
    void Click(glm::vec2 point) {
        input::FeedMouseMove(point);
        Press(input::Key::MouseLeft);
    }
    void Touch(int finger, glm::vec2 point, bool down = true) {
        input::FeedFinger(finger, point, down);
        Settle();
    }
    void Tap(glm::vec2 point) {
        Touch(0, point);
        Touch(0, point, false);
    }

private:
    void Settle() {
        // Steps at least once, even with an empty queue. Press settles twice, so the press and the
        // release never share a step.
        do {
            _game.Step();
        } while (input::HasQueuedEvents());
    }

    Game& _game;
};

}  // namespace vantorra
