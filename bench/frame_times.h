#pragma once

#include <functional>
#include <vector>

#include "app/game.h"

namespace vantorra::bench {

struct FrameTimes {
    // From one frame's swap to the next, in milliseconds.
    std::vector<double> frames;
    // The processor time of a frame on the game's thread, and on all of the process's threads, in milliseconds. They
    // hold better than the frames themselves when other work shares the machine.
    std::vector<double> gameThread;
    std::vector<double> allThreads;
    // Sampled once a second.
    std::vector<double> triangles;
    std::vector<double> drawCalls;
};

// The bench's own loop steps the game by a 60th of a second as fast as it can; the game's loop waits for its beat and
// steps by the time that has really passed, as a player's game does.
enum class Loop { Unpaced, Paced };

// Plays for that many seconds (of game time unpaced, of real time paced), calling `beforeFrame` before each frame.
FrameTimes TimeFrames(Game& game, const std::function<void()>& beforeFrame, float seconds, Loop loop);

}  // namespace vantorra::bench
