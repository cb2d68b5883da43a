// What stays in memory after battles: the heap in the hangar after each round trip from it to a map and back through
// the menu, for every map in three rounds, with every frame drawn. The heap counts the software renderer's own.
#include <chrono>

#include "app/game.h"
#include "bench.h"
#include "drive/memory.h"
#include "platform/content/asset.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene.h"

namespace vantorra::bench {
namespace {

using Clock = std::chrono::steady_clock;

// As in `start`: the hangar, then the maps.
constexpr int kMenuScene = 1;
constexpr int kHangarScene = 2;
constexpr int kFirstMapScene = 3;
constexpr int kLastMapScene = 8;
constexpr int kRounds = 3;
constexpr int kFramesInBattle = 120;
constexpr int kFramesInMenu = 10;
constexpr int kFramesInHangar = 60;

// Its first frame included, in milliseconds.
double Enter(Game& game, int scene, int frames) {
    const Clock::time_point start = Clock::now();
    scenes::Load(scene);
    game.Step();
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (int frame = 1; frame < frames; ++frame) {
        game.Step();
    }
    return milliseconds;
}

void Run() {
    Game game({.display = Display::Offscreen, .seed = 1});
    Graphics::Current()->SetSkipsFrames(false);
    game.OpenFirstScene();
    Enter(game, kHangarScene, kFramesInHangar);
    Report("hangar_heap_before_battles_mb", drive::HeapMegabytes());

    std::vector<double> reloads;
    for (int round = 1; round <= kRounds; ++round) {
        std::vector<double> heapAfterTrips;
        for (int map = kFirstMapScene; map <= kLastMapScene; ++map) {
            const double mapLoad = Enter(game, map, kFramesInBattle);
            Enter(game, kMenuScene, kFramesInMenu);
            const double hangarLoad = Enter(game, kHangarScene, kFramesInHangar);
            heapAfterTrips.push_back(drive::HeapMegabytes());
            if (round > 1) reloads.insert(reloads.end(), {mapLoad, hangarLoad});
        }
        if (round == 1) Report("hangar_heap_first_trip_mb", heapAfterTrips.front());
        Report(fmt::format("hangar_heap_round_{}_max_mb", round), Percentile(heapAfterTrips, 1));
        Report(fmt::format("assets_kept_round_{}", round), content::CachedAssetCount());
    }
    Report("resident_mb", drive::ResidentMegabytes());
    Report("scene_reload_max_ms", Percentile(reloads, 1));
}

const bool kAdded = AddBenchmark("memory", Run);

}  // namespace
}  // namespace vantorra::bench
