#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/application.h"

namespace vantorra {

// A window in real time; one whose frames a script steps, as offscreen; drawing without a window; nothing drawn.
enum class Display { Window, SteppedWindow, Offscreen, None };

// How one run of the game is set up.
struct Options {
    std::string dataFolder;
    // Empty for a private server inside this process.
    std::string server;
    DeviceKind device = DeviceKind::Desktop;
    // Empty for the first of the scene list.
    std::string scene;
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool checkContent = false;

    Display display = Display::Window;
    std::optional<std::uint64_t> seed;
    // How many times faster than real time a scripted run goes; 0 for as fast as it can.
    double speed = 0;
    std::string script;
};

enum class Program { Game, Drive };

// Fills `options` from the command line. Gives the exit code when the program has nothing more to do: after --help
// and --version, and after it has printed what is wrong.
std::optional<int> ParseOptions(Program program, int count, char** words, Options& options);

}  // namespace vantorra
