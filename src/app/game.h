#pragma once

#include <memory>

#include "app/options.h"

namespace vantorra {

// One run of the game: it wires the platform's concerns together and steps them through a frame in their fixed order.
// The window, the drive tool, the tests and the benchmarks all run the game through this class.
class Game {
public:
    static constexpr float kFrameSeconds = 1.0F / 60;

    // Without a data folder the profile lives in a temporary one. Raises an error with one line for the player when
    // the run cannot start.
    explicit Game(Options options);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    // Creates the persistent objects and the scene that the options name.
    void OpenFirstScene();
    void Step(float realSeconds = kFrameSeconds);

    const Options& GetOptions() const { return _options; }

private:
    struct Parts;

    Options _options;
    std::unique_ptr<Parts> _parts;
};

}  // namespace vantorra
