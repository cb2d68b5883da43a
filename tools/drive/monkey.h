#pragma once

#include <map>
#include <string>

#include "drive/driver.h"
#include "drive/sight.h"
#include "platform/input/key.h"
#include "platform/math/random.h"

namespace vantorra::drive {

// A player without a plan: it clicks, drags, types and presses keys at random, and prefers the controls that it has
// used least. After each outing it has to find its way back to the hangar, which is how a dead end shows. Its numbers
// are its own, so one seed gives one sequence of choices whatever the game draws.
class Monkey {
public:
    Monkey(Driver& driver, std::uint64_t seed) : _driver(driver), _random(seed) {}

    // Prints the memory in use at each return, and at the end where it has been.
    void Play(float seconds);

private:
    void Roam(float seconds);
    void ReturnToHangar();
    void ReportMemory() const;
    void ReportTravels() const;

    void Fiddle();
    void Fly();
    void ClickControl();
    void Drag();
    void Type();
    void Click(Vec2 point);
    void Press(input::Key key);
    void Wait(float seconds);
    void Step();

    Vec2 AnyPoint();
    bool Chance(float share) { return _random.Fraction() < share; }
    void Note(const std::string& deed);
    float Seconds() const { return static_cast<float>(_frames) * Game::kFrameSeconds; }

    Driver& _driver;
    RandomSource _random;
    std::int64_t _frames = 0;
    int _deeds = 0;
    std::map<std::string, int> _usesOfControl;
    std::map<std::string, int> _framesInScene;
};

}  // namespace vantorra::drive
