// What a process at rest takes of the processor: a server with no client, in a process of its own as an operator
// starts it, and the game sitting in the hangar in a window, outside the thread that draws and the renderer's own
// threads; there the private server inside the game, its web client, its sound and its saving are what is left.
#include <fmt/core.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app/game.h"
#include "bench.h"
#include "frame_times.h"
#include "platform/base/temporary_folder.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene.h"
#include "server/server.h"
#include "server_process.h"
#include "x_server.h"

namespace vantorra::bench {
namespace {

using namespace std::chrono_literals;

// As in `memory`.
constexpr int kHangarScene = 2;
constexpr auto kSettling = 2s;
constexpr auto kMeasured = 10s;

// The processor time of each thread of the process so far, in seconds, with the thread's name and the times that it
// has slept and woken.
struct ThreadTime {
    std::string name;
    double seconds = 0;
    double wakes = 0;
};
std::map<std::string, ThreadTime> ThreadTimes(pid_t process) {
    std::map<std::string, ThreadTime> times;
    std::error_code error;
    for (const auto& thread : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", process), error)) {
        ThreadTime time;
        std::ifstream(thread.path() / "comm") >> time.name;
        double nanoseconds = 0;
        if (!(std::ifstream(thread.path() / "schedstat") >> nanoseconds)) continue;
        time.seconds = nanoseconds / 1e9;
        std::ifstream status(thread.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:")) time.wakes = std::stod(line.substr(line.find(':') + 1));
        }
        times[thread.path().filename()] = time;
    }
    return times;
}

using Counted = std::function<bool(const std::string& id, const std::string& name)>;

// What the threads for which `counted` holds took from `before` to `after`: the share of one core, in percent, and
// their wakes a second.
std::pair<double, double> Taken(const std::map<std::string, ThreadTime>& before,
                                const std::map<std::string, ThreadTime>& after, const Counted& counted,
                                std::chrono::duration<double> over) {
    double seconds = 0;
    double wakes = 0;
    for (const auto& [id, time] : after) {
        if (!counted(id, time.name)) continue;
        const auto earlier = before.find(id);
        seconds += time.seconds - (earlier == before.end() ? 0 : earlier->second.seconds);
        wakes += time.wakes - (earlier == before.end() ? 0 : earlier->second.wakes);
    }
    return {100 * seconds / over.count(), wakes / over.count()};
}

void IdleServer() {
    const TemporaryFolder folder;
    // A worker for each core, as `vantorra-server` starts by default.
    const pid_t process = StartServerProcess({.dataFolder = folder.Path()}).id;
    std::this_thread::sleep_for(kSettling);
    const auto before = ThreadTimes(process);
    std::this_thread::sleep_for(kMeasured);
    const auto after = ThreadTimes(process);
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
    const auto [percent, wakes] = Taken(
        before, after, [](auto&, auto&) { return true; }, kMeasured);
    Report("server_idle_cpu_percent", percent);
    Report("server_idle_wakes_per_second", wakes);
    Report("server_threads", static_cast<double>(after.size()));
}

// In a process of its own, whose figures go straight to the output.
void HangarInChild() {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a process");
    if (child == 0) {
        int code = EXIT_SUCCESS;
        try {
            const TemporaryFolder folder;
            Game game({.dataFolder = folder.Path(), .display = Display::Window, .seed = 1});
            Graphics::Current()->SetSkipsFrames(false);
            game.OpenFirstScene();
            scenes::Load(kHangarScene);
            TimeFrames(
                game, [] {}, std::chrono::duration<float>(kSettling).count(), Loop::Paced);
            const auto before = ThreadTimes(getpid());
            const auto start = std::chrono::steady_clock::now();
            const FrameTimes frames = TimeFrames(
                game, [] {}, std::chrono::duration<float>(kMeasured).count(), Loop::Paced);
            const auto after = ThreadTimes(getpid());
            const std::chrono::duration<double> over = std::chrono::steady_clock::now() - start;
            const std::string drawing = std::to_string(getpid());
            const auto isRender = [&](const std::string& id, const std::string& name) {
                return id == drawing || name.starts_with("llvmpipe");
            };
            const auto [outside, outsideWakes] = Taken(
                before, after, [&](auto& id, auto& name) { return !isRender(id, name); }, over);
            Report("hangar_cpu_percent_outside_render", outside);
            Report("hangar_wakes_per_second_outside_render", outsideWakes);
            Report("hangar_cpu_percent_render", Taken(before, after, isRender, over).first);
            Report("hangar_fps_median", 1000 / Percentile(frames.frames, 0.5));
            Report("hangar_threads", static_cast<double>(after.size()));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "error: %s\n", error.what());
            code = EXIT_FAILURE;
        }
        std::fflush(stdout);
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS) throw std::runtime_error("the hangar failed");
}

const bool kAdded = AddBenchmark("idle", [] {
    IdleServer();
    const XServer display;
    HangarInChild();
});

}  // namespace
}  // namespace vantorra::bench
