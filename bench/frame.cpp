// What a whole frame costs, with its HUD, as a player sees it in a window: in an 8-aircraft team battle on the map with
// the most triangles in view, the same battle offscreen and in the game's own paced loop, and in the busiest wave of
// survival. Each runs in a process of its own, so that each has its own peak of memory.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "bench.h"
#include "drive/autopilot.h"
#include "frame_times.h"
#include "modes/game_mode.h"
#include "modes/rules/survival.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene.h"
#include "team_battle.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/veh_ship.h"
#include "x_server.h"

namespace vantorra::bench {
namespace {

constexpr int kFullRoom = 8;
constexpr float kSeconds = 30;
// What is loaded and compiled at the first frames belongs to the scene's load.
constexpr float kSettlingSeconds = 0.25F;
constexpr int kMostFramesToStart = 3000;
// The frames that the first look at a scene may take.
constexpr int kFirstFrames = 30;

// Gives the protected wave count of survival, which the bench moves on to the last wave.
struct WaveAccess : GameModeSurvival {
    static int& Wave(GameModeSurvival& rules) { return rules.*(&WaveAccess::_wave); }
};

void ReportFrames(const std::string& prefix, const FrameTimes& times) {
    Report(prefix + "fps_median", 1000 / Percentile(times.frames, 0.5));
    Report(prefix + "frame_p99_ms", Percentile(times.frames, 0.99));
    Report(prefix + "frame_max_ms", Percentile(times.frames, 1));
    Report(prefix + "peak_rss_mb", PeakMegabytes(getpid()));
    Report(prefix + "game_thread_ms_median", Percentile(times.gameThread, 0.5));
    Report(prefix + "all_threads_ms_median", Percentile(times.allThreads, 0.5));
    Report(prefix + "triangles_median", Percentile(times.triangles, 0.5));
    Report(prefix + "triangles_max", Percentile(times.triangles, 1));
    Report(prefix + "draw_calls_median", Percentile(times.drawCalls, 0.5));
}

void TeamBattleIn(Display display, Loop loop, const std::string& prefix) {
    TeamBattle battle({.scene = "Harbour", .display = display, .seed = 1}, kFullRoom);
    Graphics::Current()->SetSkipsFrames(false);
    const auto fly = [&] { battle.Fly(); };
    TimeFrames(battle.GetGame(), fly, kSettlingSeconds, loop);
    ReportFrames(prefix, TimeFrames(battle.GetGame(), fly, kSeconds, loop));
    Report(prefix + "kills", battle.Kills());
    if (display == Display::Window) std::printf("window: %s\n", Graphics::Current()->WindowSystem().c_str());
}

// The last wave of survival on Harbour: eight enemies of the greatest power at once. The autopilot chases them without
// firing, so that the wave stays whole.
void SurvivalWave() {
    Game game({.scene = "Harbour_Survival", .display = Display::Window, .seed = 1});
    game.OpenFirstScene();
    for (int frame = 0; frame < kMostFramesToStart && !GameMode::LocalVehicle(); ++frame) {
        game.Step();
    }
    if (!GameMode::LocalVehicle()) throw std::runtime_error("the survival aircraft did not start");
    GameMode::LocalVehicle()->_fireable->Invincible = true;
    const Ref<GameModeSurvival> rules = Find<GameModeSurvival>();
    WaveAccess::Wave(*rules) = rules->_maxWave - 1;
    drive::Autopilot autopilot = drive::Autopilot::Attacking({.cannon = false, .missiles = false});
    for (int frame = 0; frame < kMostFramesToStart && rules->Wave() < rules->_maxWave; ++frame) {
        autopilot.Fly();
        game.Step();
    }
    if (rules->Wave() != rules->_maxWave) throw std::runtime_error("the last survival wave did not start");
    const auto fly = [&] { autopilot.Fly(); };
    TimeFrames(game, fly, kSettlingSeconds, Loop::Unpaced);
    ReportFrames("survival_", TimeFrames(game, fly, kSeconds, Loop::Unpaced));
    Report("survival_wave", rules->Wave());
    Report("survival_enemies_left", static_cast<double>(rules->WaveTargets().Count()));
}

// The first frames of a battle when the driver has compiled none of the shaders yet.
void ColdFirstFrame() {
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / fmt::format("frame-cache-{}", getpid());
    ::setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
    {
        Game game({.scene = "Harbour", .display = Display::Window, .seed = 1});
        game.OpenFirstScene();
        std::vector<double> frames;
        for (int frame = 0; frame < kFirstFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            game.Step();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        Report("cold_first_frame_ms", Percentile(frames, 1));
        // The cost must not move to the frames after the first.
        Report("cold_later_frame_ms", *std::max_element(frames.begin() + 1, frames.end()));
    }
    std::filesystem::remove_all(cache);
}

// Runs one part in a child process, whose figures go straight to the output.
void InChild(const std::function<void()>& part) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot start a process");
    if (child == 0) {
        int code = EXIT_SUCCESS;
        try {
            part();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "error: %s\n", error.what());
            code = EXIT_FAILURE;
        }
        std::fflush(stdout);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS)
        throw std::runtime_error("a part of the bench failed");
}

void Run() {
    const XServer display;
    InChild([] { TeamBattleIn(Display::Window, Loop::Unpaced, ""); });
    InChild([] { TeamBattleIn(Display::Offscreen, Loop::Unpaced, "offscreen_"); });
    InChild([] { TeamBattleIn(Display::Window, Loop::Paced, "paced_"); });
    InChild(SurvivalWave);
    InChild(ColdFirstFrame);
}

const bool kAdded = AddBenchmark("frame", Run);
// The window's parts alone: the team battle and survival's last wave.
const bool kAddedWindow = AddBenchmark("frame-window", [] {
    const XServer display;
    InChild([] { TeamBattleIn(Display::Window, Loop::Unpaced, ""); });
    InChild(SurvivalWave);
});
const bool kAddedCold = AddBenchmark("frame-cold", [] {
    const XServer display;
    InChild(ColdFirstFrame);
});

}  // namespace
}  // namespace vantorra::bench
