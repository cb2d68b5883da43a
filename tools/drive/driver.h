#pragma once

#include <fmt/core.h>

#include <functional>
#include <map>
#include <string>

#include "app/game.h"
#include "app/pacer.h"
#include "platform/base/list.h"

namespace vantorra::drive {

// The words of a line after the command's name. A text in double quotes is one word.
class Words {
public:
    explicit Words(List<std::string> words) : _words(std::move(words)) {}

    int Count() const { return _words.Count(); }
    // These fail the command when the word is missing or no number.
    const std::string& Text(int index) const;
    float Number(int index) const;
    float NumberOr(int index, float fallback) const { return index < Count() ? Number(index) : fallback; }

private:
    List<std::string> _words;
};

// Ends the script at the present line.
[[noreturn]] void Fail(const std::string& reason);

// Steps the real game on behalf of a script's commands.
class Driver {
public:
    static constexpr float kDefaultPatience = 30;

    explicit Driver(const Options& options) : _game(options) {}

    const Options& GetOptions() const { return _game.GetOptions(); }

    // Opens the first scene, unless it is open. Until then the script can seed the profile.
    void Start();
    // One frame. Fails when it logs a fault.
    void Step();
    void Run(float seconds);
    // Steps until `isDone`, for at most that many seconds of game time. Tells whether it came true.
    bool RunUntil(const std::function<bool()>& isDone, float seconds);
    // Runs `action` before every frame from now on, in place of the one of that name. An empty action ends it.
    void EveryFrame(const std::string& name, std::function<void()> action);

    // While looking for a fault, a script may go on after one. It still fails in the end.
    void TolerateFaults() { _toleratesFaults = true; }
    // Goes on stepping a game that has been asked to quit.
    void OverlookQuit() { _overlooksQuit = true; }

private:
    void CheckFaults() const;

    Game _game;
    Pacer _pacer;
    bool _isStarted = false;
    bool _toleratesFaults = false;
    bool _overlooksQuit = false;
    std::map<std::string, std::function<void()>> _everyFrame;
};

struct Command {
    // One or more words, such as "wait scene". The longest name that fits a line is taken.
    std::string name;
    // The arguments and what it does, for `help`.
    std::string usage;
    std::function<void(Driver&, const Words&)> run;
    bool needsScene = true;
};

// Each file of commands adds its own: `const bool kAdded = AddCommands({{"run", "SECONDS: ...", Run}});`
bool AddCommands(std::initializer_list<Command> commands);
const List<Command>& Commands();

// Runs every line of the file, or of standard input for "-". `include FILE` runs another, beside this one.
void RunScript(Driver& driver, const std::string& path);

}  // namespace vantorra::drive
