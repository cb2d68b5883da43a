// Commands that let time pass, move between scenes and keep several processes in step.
#include <chrono>
#include <thread>

#include "drive/driver.h"
#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/scene/scene.h"

namespace vantorra::drive {
namespace {

void Help(Driver&, const Words&) {
    List<std::string> lines;
    for (const Command& command : Commands()) {
        lines.Add(command.name + " " + command.usage);
    }
    // The table is in the order in which the files happened to register, so it is sorted for
    // reading.
    std::sort(lines.begin(), lines.end());
    fmt::print("{}\n", strings::Join(lines, "\n"));
}

void WaitScene(Driver& driver, const Words& words) {
    // Tested before the first step, so a scene that is already there costs no frame.
    const auto isThere = [&] { return scenes::CurrentName() == words.Text(0); };
    if (!driver.RunUntil(isThere, words.NumberOr(1, Driver::kDefaultPatience)))
        Fail("the scene is " + scenes::CurrentName());
}

void ExpectScene(Driver&, const Words& words) {
    if (scenes::CurrentName() != words.Text(0)) Fail("the scene is " + scenes::CurrentName());
}

void LoadScene(Driver& driver, const Words& words) {
    scenes::Load(words.Text(0));
    // Gives the game a frame to act on the request; a fault logged in it fails this command and
    // not a later one.
    driver.Step();
}

void AddScene(Driver&, const Words& words) {
    const std::optional<std::string> yaml = files::Read(words.Text(1));
    if (!yaml) Fail("cannot read " + words.Text(1));
    content::AddScene(words.Text(0), content::Node::Parse(*yaml, words.Text(1)));
}

void WaitQuit(Driver& driver, const Words& words) {
    // Step itself fails once the game is quitting, but RunUntil tests before each step, so the
    // quit is seen here first and ends the wait as a success.
    if (!driver.RunUntil(application::IsQuitting, words.NumberOr(0, Driver::kDefaultPatience)))
        Fail("the game goes on");
}

void Signal(Driver&, const Words& words) {
    // The file is left empty because the waiting commands look only at whether it exists.
    if (!files::Write("./" + words.Text(0), "")) Fail("cannot write " + words.Text(0));
}

// The other process may be slow on a busy machine, so this wait is in real time and the game is held to real speed.
void WaitSignal(Driver& driver, const Words& words) {
    constexpr float kDefaultSeconds = 240;
    using Clock = std::chrono::steady_clock;
    // Real seconds on a steady clock, which does not jump when the system's time is set. Two
    // processes may therefore run at different speeds and still agree on how long to wait.
    const auto deadline = Clock::now() + std::chrono::duration<float>(words.NumberOr(1, kDefaultSeconds));
    Pacer pacer;
    // A file that is already there ends the wait before any step, so each meeting point needs a
    // name of its own.
    while (!files::Exists(words.Text(0))) {
        if (Clock::now() > deadline) Fail("no signal came");
        // At speed 0 Step does not pace itself, and the game would race through its time while the
        // other process works. At any speed above 0 Step waits for its own beat, so no second one
        // is added.
        if (driver.GetOptions().speed == 0) pacer.WaitForBeat(Game::kFrameSeconds);
        driver.Step();
    }
}

// No game time passes, so what this process has set up stays as it is however long the other takes.
void HoldForSignal(Driver&, const Words& words) {
    constexpr auto kPatience = std::chrono::minutes(12);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!files::Exists(words.Text(0))) {
        if (std::chrono::steady_clock::now() > deadline) Fail("no signal came");
        // Sleeps instead of stepping, so the per-frame actions rest as well: an engaged autopilot
        // does not fly during the hold.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The trailing false marks commands that need no scene. `hold for` can have it because it never
// steps the game, while `wait signal` steps and so keeps the default.
const bool kAdded = AddCommands({
    {"help", ": lists the commands", Help, false},
    {"echo", "TEXT: prints it", [](Driver&, const Words& words) { fmt::print("{}\n", words.Text(0)); }, false},
    {"tolerate faults", ": goes on after a fault, and fails at the end",
     [](Driver& driver, const Words&) { driver.TolerateFaults(); }, false},
    {"run", "SECONDS: lets game time pass", [](Driver& driver, const Words& words) { driver.Run(words.Number(0)); }},
    {"wait scene", "NAME [SECONDS]", WaitScene},
    {"expect scene", "NAME", ExpectScene},
    {"load scene", "NAME", LoadScene},
    {"add scene", "NAME FILE: registers a scene that the game does not ship", AddScene, false},
    {"wait quit", "[SECONDS]", WaitQuit},
    {"signal", "FILE: tells another process that this line has been reached", Signal, false},
    {"wait signal", "FILE [REAL SECONDS]", WaitSignal},
    {"hold for", "FILE: waits for a signal with the game standing still", HoldForSignal, false},
});

}  // namespace
}  // namespace vantorra::drive
