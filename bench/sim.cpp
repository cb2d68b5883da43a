// What a frame of a team battle costs without drawing, with a full room and with eight times as many aircraft.
#include "bench.h"
#include "team_battle.h"

namespace vantorra::bench {
namespace {

constexpr int kFullRoom = 8;
constexpr int kCrowd = 64;
constexpr float kSeconds = 60;

void Run() {
    TeamBattle battle({.scene = "Harbour", .display = Display::None, .seed = 1}, kFullRoom);
    const std::vector<double> room = battle.Measure(kSeconds);
    Report("step_median_ms", Percentile(room, 0.5));
    Report("step_p99_ms", Percentile(room, 0.99));
    Report("kills", battle.Kills());

    battle.FillTo(kCrowd);
    const std::vector<double> crowd = battle.Measure(kSeconds);
    Report("step_64_median_ms", Percentile(crowd, 0.5));
    Report("step_64_p99_ms", Percentile(crowd, 0.99));
    Report("kills_64", battle.Kills());
}

const bool kAdded = AddBenchmark("sim", Run);

}  // namespace
}  // namespace vantorra::bench
