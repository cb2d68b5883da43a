// What a whole frame of a team battle costs, with its HUD, on the map with the most triangles in view.
#include <unistd.h>

#include "bench.h"
#include "platform/render/graphics.h"
#include "team_battle.h"

namespace vantorra::bench {
namespace {

constexpr int kFullRoom = 8;
constexpr int kSeconds = 60;
// What is loaded and compiled at the first frames belongs to the scene's load.
constexpr float kSettlingSeconds = 0.25F;

void Run() {
    TeamBattle battle({.scene = "Harbour", .display = Display::Offscreen, .seed = 1}, kFullRoom);
    Graphics::Current()->SetSkipsFrames(false);
    battle.Measure(kSettlingSeconds);

    std::vector<double> frames;
    std::vector<double> triangles;
    std::vector<double> drawCalls;
    for (int second = 0; second < kSeconds; ++second) {
        const std::vector<double> measured = battle.Measure(1);
        frames.insert(frames.end(), measured.begin(), measured.end());
        triangles.push_back(Graphics::Current()->LastFrame().triangles);
        drawCalls.push_back(Graphics::Current()->LastFrame().drawCalls);
    }
    Report("fps_median", 1000 / Percentile(frames, 0.5));
    Report("frame_p99_ms", Percentile(frames, 0.99));
    Report("frame_max_ms", Percentile(frames, 1));
    Report("peak_rss_mb", PeakMegabytes(getpid()));
    Report("triangles_median", Percentile(triangles, 0.5));
    Report("triangles_max", Percentile(triangles, 1));
    Report("draw_calls_median", Percentile(drawCalls, 0.5));
    Report("kills", battle.Kills());
}

const bool kAdded = AddBenchmark("frame", Run);

}  // namespace
}  // namespace vantorra::bench
