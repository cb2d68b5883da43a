/*
 * Turns the command line into one run of the game and an exit code. After parsing, main either
 * checks the content or plays, and both keep their Game on the stack, so it is torn down on return
 * and when an exception passes. Exceptions derived from std::exception end in main as a logged
 * fault and a failure code.
 */
#include <fmt/core.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/game.h"
#include "app/pacer.h"
#include "platform/base/log.h"
#include "platform/content/catalogue.h"
#include "platform/device/device.h"
#include "platform/render/graphics.h"

namespace vantorra {
namespace {

// A signal handler may do little more than set a flag of this type, so the loop in Play reads it
// between frames.
volatile std::sig_atomic_t wasInterrupted = 0;

// Works on its own copy of the options: the emptied folder makes Game use a temporary one, so the
// check stays out of the player's profile.
int CheckContent(Options options) {
    options.dataFolder.clear();
    options.display = Display::None;
    const Game game(options);
    content::CheckAll();
    if (log::FaultCount() == 0) std::puts("The content is sound.");
    return log::FaultCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Play(const Options& options) {
    Game game(options);
    for (const int signal : {SIGINT, SIGTERM}) {
        std::signal(signal, [](int) { wasInterrupted = 1; });
    }
    game.OpenFirstScene();
    Pacer pacer;
    while (!application::IsQuitting() && wasInterrupted == 0) {
        if (content::IsBroken()) return EXIT_FAILURE;
        // The rate is read anew for each frame; at 60 the period is about 16.7 ms, but the step
        // gets the time really passed.
        game.Step(static_cast<float>(pacer.WaitForBeat(1.0 / application::TargetFrameRate())));
    }
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace vantorra

int main(int count, char** words) {
    using namespace vantorra;
    Options options;
    if (const std::optional<int> exitCode = ParseOptions(Program::Game, count, words, options)) return *exitCode;
    try {
        return options.checkContent ? CheckContent(options) : Play(options);
    } catch (const NoDisplay& error) {
        // Most often the game was started over a remote shell, or in a container.
        const char* display = std::getenv("DISPLAY");
        log::Fault(
            fmt::format("{}. The game opens a window, so it needs a desktop session or an X11 display, which "
                        "the variable DISPLAY names ({}). The tests (./run test) and the server "
                        "(./run server) need no display.",
                        error.what(),
                        display != nullptr ? fmt::format("here \"{}\", where none answers", display)
                                           : std::string("here it is not set")));
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        log::Fault(error.what());
        // A player who started the game from a desktop has no terminal to read. Only a game in a window shows it.
        device::ShowAlert(error.what());
        return EXIT_FAILURE;
    }
}
