#include "frame_times.h"

#include <time.h>

#include <chrono>

#include "app/pacer.h"
#include "platform/base/application.h"
#include "platform/math/math.h"
#include "platform/render/graphics.h"

namespace vantorra::bench {
namespace {

double ProcessorMilliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_nsec) / 1e6;
}

}  // namespace

FrameTimes TimeFrames(Game& game, const std::function<void()>& beforeFrame, float seconds, Loop loop) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int framesLeft = math::RoundToInt(seconds / Game::kFrameSeconds);
    const int framesPerSample = math::RoundToInt(1 / Game::kFrameSeconds);

    FrameTimes times;
    Pacer pacer;
    Clock::time_point lastShown{};
    for (int frame = 1; loop == Loop::Paced ? Clock::now() < end : framesLeft-- > 0; ++frame) {
        const double threadStart = ProcessorMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = ProcessorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        beforeFrame();
        game.Step(loop == Loop::Paced ? static_cast<float>(pacer.WaitForBeat(1.0 / application::TargetFrameRate()))
                                      : Game::kFrameSeconds);
        times.gameThread.push_back(ProcessorMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
        times.allThreads.push_back(ProcessorMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart);
        const Graphics::Statistics drawn = Graphics::Current()->LastFrame();
        if (lastShown != Clock::time_point{}) {
            times.frames.push_back(std::chrono::duration<double, std::milli>(drawn.shownAt - lastShown).count());
        }
        lastShown = drawn.shownAt;
        if (frame % framesPerSample == 0) {
            times.triangles.push_back(drawn.triangles);
            times.drawCalls.push_back(drawn.drawCalls);
        }
    }
    return times;
}

}  // namespace vantorra::bench
