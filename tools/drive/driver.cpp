/*
 * Steps the game one frame at a time and keeps the table of commands that other files fill.
 * Waiting commands go through RunUntil, which calls Step; each Step runs the per-frame actions,
 * paces itself if a speed is set, advances the game and then looks for faults. A failure is thrown
 * as an Error, so it unwinds out of whatever command is running.
 */
#include "drive/driver.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "platform/math/math.h"

namespace vantorra::drive {
namespace {

List<Command>& Registered() {
    // Other files add commands while their globals are initialized, in no fixed order between
    // files; a static inside the function exists by the first call, whichever file comes first.
    static List<Command> commands;
    return commands;
}

}  // namespace

const std::string& Words::Text(int index) const {
    if (index >= Count()) Fail("an argument is missing");
    return _words[index];
}

float Words::Number(int index) const {
    return strings::ParseFloat(Text(index));
}

void Fail(const std::string& reason) {
    throw Error(reason);
}

void Driver::Start() {
    if (std::exchange(_isStarted, true)) return;
    _game.OpenFirstScene();
    CheckFaults();
}

void Driver::Step() {
    if (application::IsQuitting() && !_overlooksQuit) Fail("the game has quit");
    // Goes through a copy, so an action may call EveryFrame without breaking the loop.
    for (const auto& [name, action] : std::map(_everyFrame)) {
        action();
    }
    if (GetOptions().speed > 0) _pacer.WaitForBeat(Game::kFrameSeconds / GetOptions().speed);
    _game.Step();
    CheckFaults();
}

void Driver::Run(float seconds) {
    RunUntil([] { return false; }, seconds);
}

bool Driver::RunUntil(const std::function<bool()>& isDone, float seconds) {
    // The test comes before the count, so zero seconds still looks once without a step, and the
    // state after the last allowed frame is looked at too.
    for (int frames = math::RoundToInt(seconds / Game::kFrameSeconds); !isDone(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

void Driver::EveryFrame(const std::string& name, std::function<void()> action) {
    // The old action is erased first because emplace leaves an existing entry as it is.
    _everyFrame.erase(name);
    if (action) _everyFrame.emplace(name, std::move(action));
}

void Driver::CheckFaults() const {
    if (log::FaultCount() > 0 && !_toleratesFaults) Fail("the game logged a fault: " + log::LastFault());
}

bool AddCommands(std::initializer_list<Command> commands) {
    Registered().insert(Registered().end(), commands);
    return true;
}

const List<Command>& Commands() {
    return Registered();
}

}  // namespace vantorra::drive
