/*
 * Reads the command line into an Options, for the game and for the tool that plays it from a
 * script. ParseOptions registers the shared switches and those of the one program, and the parser
 * then writes into the caller's Options or calls the small readers here. A reader throws
 * CLI::ValidationError on a bad value, which meets the same handler as other parse errors.
 * Defaults that differ by program are set before parsing, so that switches can replace them.
 */
#include "app/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <utility>

#include "platform/base/strings.h"

namespace vantorra {
namespace {

// Apart from the usual EXIT_FAILURE of 1, so that a script can tell a wrong command line from a
// failed run.
constexpr int kUsageExitCode = 2;
constexpr int kSmallestSide = 240;
constexpr int kLargestSide = 8192;

// A relative or empty XDG_DATA_HOME is passed over, as the XDG convention asks. With HOME at
// /home/player the result is then /home/player/.local/share/vantorra, and without HOME it lies
// under the working directory.
std::string UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && *data == '/') return std::string(data) + "/vantorra";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/vantorra";
}

void ReadSize(const std::string& text, Options& options) {
    const List<std::string> sides = strings::Split(text, 'x');
    options.width = strings::TryParseInt(sides.front()).value_or(0);
    options.height = strings::TryParseInt(sides.back()).value_or(0);
    // A side that is no number has become 0 and fails here. The text "1280" has one piece, which
    // is both front and back, so only the count turns it down.
    if (sides.Count() != 2 || options.width <= 0 || options.height <= 0) {
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, such as 1280x720");
    }
    // Both limits are themselves allowed: 240x8192 passes, while 200x720 is refused with a message
    // that names the width.
    for (const auto& [name, side] : {std::pair("width", options.width), std::pair("height", options.height)}) {
        if (side < kSmallestSide) {
            throw CLI::ValidationError(
                "--size", fmt::format("the {}, {}, is below the smallest side, {}", name, side, kSmallestSide));
        }
        if (side > kLargestSide) {
            throw CLI::ValidationError(
                "--size", fmt::format("the {}, {}, is above the largest side, {}", name, side, kLargestSide));
        }
    }
}

void ReadDevice(const std::string& text, Options& options) {
    const std::optional<DeviceKind> device = TryParseEnum<DeviceKind>(text, true);
    if (!device) throw CLI::ValidationError("--device", "expected desktop, android, ios or web");
    options.device = *device;
}

void AddSharedOptions(CLI::App& parser, Options& options) {
    parser.set_version_flag("--version", std::string("Vantorra ") + application::Version());
    parser.add_option("--data-dir", options.dataFolder, "Folder of the profile and the log")->type_name("FOLDER");
    parser.add_option("--server", options.server, "Play on this server instead of a private one")
        ->type_name("HOST:PORT");
    parser
        .add_option_function<std::string>(
            "--device", [&options](const std::string& text) { ReadDevice(text, options); },
            "What the game is told it runs on")
        ->type_name("desktop|android|ios|web");
    parser.add_option("--scene", options.scene, "Start in this scene")->type_name("NAME");
    parser
        .add_option_function<std::string>(
            "--size", [&options](const std::string& text) { ReadSize(text, options); },
            fmt::format("Size of the window, each side {} to {}", kSmallestSide, kLargestSide))
        ->type_name("WIDTHxHEIGHT");
    parser.add_flag("--fullscreen", options.fullScreen, "Fill the screen");
}

void AddDriveOptions(CLI::App& parser, Options& options) {
    // Unless a switch says otherwise, a script runs undrawn and with the same seed each time.
    options.display = Display::None;
    options.seed = 1;
    parser.add_option("script", options.script, "The script, or - for standard input")->required();
    parser.add_flag_callback(
        "--render", [&options] { options.display = Display::Offscreen; }, "Draw, without a window");
    parser.add_flag_callback(
        "--window", [&options] { options.display = Display::SteppedWindow; },
        "Draw in a window on the display, which opens at the size of --size or fits the screen");
    parser.add_option("--seed", options.seed, "Seed of the random numbers");
    // The check refuses 0, so running as fast as possible, the default, is had by leaving the
    // switch out.
    parser.add_option("--speed", options.speed, "Run N times as fast as real time, to keep several processes in step")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
}

}  // namespace

std::optional<int> ParseOptions(Program program, int count, char** words, Options& options) {
    CLI::App parser(program == Program::Game ? "Vantorra, a helicopter combat game" : "Plays Vantorra from a script");
    AddSharedOptions(parser, options);
    if (program == Program::Game) {
        // The drive tool gets no such default: its folder stays empty unless given, and Game then
        // makes a temporary one.
        options.dataFolder = UserDataFolder();
        parser.add_flag("--check-content", options.checkContent,
                        "Load every scene and template, report faults and exit");
    } else {
        AddDriveOptions(parser, options);
    }
    try {
        parser.parse(count, words);
    } catch (const CLI::Success& done) {
        // Help and version requests arrive as CLI::Success, which derives from ParseError and so
        // must be caught before it.
        return parser.exit(done);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "error: %s (see --help)\n", error.what());
        return kUsageExitCode;
    }
    return std::nullopt;
}

}  // namespace vantorra
