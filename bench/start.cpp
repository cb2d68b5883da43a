// How long the player waits for the first picture, and for each scene.
#include <chrono>

#include "app/game.h"
#include "bench.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene.h"

namespace vantorra::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The first scenes lead on by themselves, and have nothing to load.
constexpr int kFirstHeavyScene = 2;
// The later scenes stand on the same maps, and many need a chosen mission.
constexpr int kLastMapScene = 8;

// Before anything else of the program has run; only the loading of its libraries comes earlier.
const Clock::time_point kProgramStart = Clock::now();

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Run() {
    Game game({.display = Display::Offscreen, .seed = 1});
    Graphics::Current()->SetSkipsFrames(false);
    game.OpenFirstScene();
    game.Step();
    Report("first_frame_ms", MillisecondsSince(kProgramStart));

    std::vector<double> loads;
    for (int scene = kFirstHeavyScene; scene <= kLastMapScene; ++scene) {
        const Clock::time_point start = Clock::now();
        scenes::Load(scene);
        game.Step();
        loads.push_back(MillisecondsSince(start));
        Report(fmt::format("load_{}_ms", scenes::CurrentName()), loads.back());
    }
    Report("scene_load_max_ms", Percentile(loads, 1));
}

const bool kAdded = AddBenchmark("start", Run);

}  // namespace
}  // namespace vantorra::bench
