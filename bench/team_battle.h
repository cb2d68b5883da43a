#pragma once

#include <string>
#include <vector>

#include "app/game.h"
#include "drive/autopilot.h"

namespace vantorra::bench {

// A team deathmatch of the autopilot and bots that goes on for as long as it is stepped.
class TeamBattle {
public:
    // Returns once the round has started on the scene that the options name.
    TeamBattle(const Options& options, int aircraft);

    void FillTo(int aircraft);
    // Plays for that many seconds of game time, and answers with the milliseconds that each frame took.
    std::vector<double> Measure(float seconds);
    int Kills() const;

    Game& GetGame() { return _game; }
    // Moves the autopilot's controls for the next frame.
    void Fly() { _autopilot.Fly(); }

private:
    Game _game;
    drive::Autopilot _autopilot = drive::Autopilot::Attacking({});
};

}  // namespace vantorra::bench
