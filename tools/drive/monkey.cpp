/*
 * Plays the game at random for a given time and fails when it cannot get back to the hangar. Play
 * alternates outings with returns; during an outing each turn either flies, if there is a local
 * vehicle, or fiddles with the screen. The actions queue input events, and Wait then steps the
 * driver until the queue is empty. Time is counted in frames stepped, not by the clock, and the
 * choices come from one seeded source, so the order of the draws is part of what a seed means.
 */
#include "drive/monkey.h"

#include "drive/memory.h"
#include "drive/probe.h"
#include "modes/game_mode.h"
#include "platform/base/strings.h"
#include "platform/content/asset.h"
#include "platform/input/feed.h"
#include "platform/render/screen.h"
#include "platform/scene/scene.h"
#include "vehicles/veh_ship.h"

namespace vantorra::drive {
namespace {

using input::Key;

constexpr float kShortestOuting = 20;
constexpr float kLongestOuting = 240;
// A first flight cannot be left, but it ends by itself within this time.
constexpr float kSecondsToGetBack = 600;

// Repeats act as weights: Escape fills three of sixteen places, so it is drawn about 19 times in
// 100.
constexpr std::array kMenuKeys{Key::Escape,  Key::Escape,   Key::Escape,   Key::Return,   Key::Space, Key::Tab,
                               Key::Left,    Key::Right,    Key::PadA,     Key::PadB,     Key::PadUp, Key::PadDown,
                               Key::PadLeft, Key::PadRight, Key::PadStart, Key::Backspace};
constexpr std::array kFlightKeys{Key::W,      Key::W,         Key::A,          Key::S,         Key::D,
                                 Key::Q,      Key::E,         Key::F,          Key::R,         Key::C,
                                 Key::Space,  Key::LeftShift, Key::Tab,        Key::Digit1,    Key::Digit2,
                                 Key::Digit3, Key::MouseLeft, Key::MouseRight, Key::MouseLeft, Key::LeftControl};
constexpr std::array kTexts{
    "a",   "Ace",         "  ",        "Лётчик",
    "-1",  "99999999999", "{0} {} %s", "<color=bad><size=900>",
    "[b]", "'\";&=",      "🚁",         "a very long text that goes on and on and on and on and on and on"};

template <class Items>
const auto& AnyOf(const Items& items, RandomSource& random) {
    // The upper bound of Range is exclusive, so the last index can be drawn but not one past it.
    // The items must not be empty.
    return items[random.Range(0, static_cast<int>(items.size()))];
}

List<Sighting> UsableControls() {
    List<Sighting> controls = VisibleControls();
    controls.RemoveIf([](const Sighting& one) { return one.isCovered || !one.isSound; });
    return controls;
}

bool IsInHangar() {
    const List<Sighting> controls = UsableControls();
    return std::any_of(controls.begin(), controls.end(), [](const Sighting& one) { return one.HasName("PlayButton"); });
}

std::string DescribeScreen() {
    List<std::string> names;
    for (const Sighting& control : UsableControls()) {
        names.Add(control.Name());
    }
    List<std::string> texts;
    for (const Sighting& text : VisibleTexts()) {
        if (!text.isCovered) texts.Add(text.texts.front());
    }
    return fmt::format("scene {}, controls: {}; texts: {}", scenes::CurrentName(), strings::Join(names, " "),
                       strings::Join(texts, " | "));
}

void RunMonkey(Driver& driver, const Words& words) {
    // Without a seed the run uses 1, so two runs with the same words draw the same sequence.
    Monkey(driver, static_cast<std::uint64_t>(words.NumberOr(1, 1))).Play(words.Number(0));
}

const bool kAdded = AddCommands({
    {"monkey", "SECONDS [SEED]: random clicks and keys, each written to the log; fails on a screen without a way out",
     RunMonkey},
});

}  // namespace

// An outing is cut to the time that is left: with 90 s to go, a draw of 200 becomes 90. The return
// is not cut, so the whole run may last longer than asked.
void Monkey::Play(float seconds) {
    _driver.OverlookQuit();
    while (Seconds() < seconds) {
        Roam(std::min(_random.Range(kShortestOuting, kLongestOuting), seconds - Seconds()));
        ReturnToHangar();
        ReportMemory();
    }
    ReportTravels();
}

void Monkey::Roam(float seconds) {
    constexpr float kShareOfFlying = 0.96F;
    for (const float end = Seconds() + seconds; Seconds() <= end;) {
        // The vehicle is looked up on each turn, because a turn may begin or end a flight. Even in
        // flight 4 turns in 100 go to the screen.
        if (GameMode::LocalVehicle() && Chance(kShareOfFlying)) {
            Fly();
        } else {
            Fiddle();
        }
    }
    // Fly leaves keys held between turns, and they would otherwise stay down on the way back to
    // the hangar.
    input::FeedReleaseAll();
}

void Monkey::ReturnToHangar() {
    constexpr float kSecondsToLook = 0.7F;
    // The wait is the loop's step, so the hangar is looked for again after each try, and not at
    // all if the monkey is already there. Escape and a random control take turns by chance, since
    // either alone may lead nowhere.
    for (const float deadline = Seconds() + kSecondsToGetBack; !IsInHangar(); Wait(kSecondsToLook)) {
        if (Seconds() > deadline) Fail("there is no way back to the hangar from " + DescribeScreen());
        if (Chance(0.5F)) {
            Press(Key::Escape);
        } else {
            ClickControl();
        }
    }
}

void Monkey::ReportMemory() const {
    fmt::print("in the hangar at {:.0f} s: {:.1f} MB resident, {:.1f} MB of heap, {} objects, {} assets kept\n",
               Seconds(), ResidentMegabytes(), HeapMegabytes(), AllObjects(Among::Everything).Count(),
               content::CachedAssetCount());
    // Flushed at once, so the figures can be read while the run goes on.
    std::fflush(stdout);
}

void Monkey::ReportTravels() const {
    fmt::print("{} deeds on {} different controls\n", _deeds, _usesOfControl.size());
    for (const auto& [scene, frames] : _framesInScene) {
        fmt::print("{:.0f} s in {}\n", static_cast<float>(frames) * Game::kFrameSeconds, scene);
    }
}

void Monkey::Fiddle() {
    // The draw is 0 to 99, and each limit is the sum of the shares so far: 72 for controls, 10 for
    // menu keys, 4 for letters, 4 for bare points, 5 for drags and 5 for typing.
    const int percent = _random.Range(0, 100);
    if (percent < 72) {
        ClickControl();
    } else if (percent < 82) {
        Press(AnyOf(kMenuKeys, _random));
    } else if (percent < 86) {
        // This needs the letters to be consecutive in Key; the added one lets Z be drawn.
        Press(static_cast<Key>(_random.Range(static_cast<int>(Key::A), static_cast<int>(Key::Z) + 1)));
    } else if (percent < 90) {
        Click(AnyPoint());
    } else if (percent < 95) {
        Drag();
    } else {
        Type();
    }
    // Mostly it does not wait for a screen to settle, which is when transitions go wrong.
    Wait(Chance(0.9F) ? _random.Range(0.0F, 0.5F) : _random.Range(0.5F, 6.0F));
}

void Monkey::Fly() {
    // A random point is pulled a random part of the way to the centre, so the aim stays near the
    // middle more often than at the edges.
    input::FeedMouseMove(math::Lerp(AnyPoint(), Vec2(Screen::Width(), Screen::Height()) / 2.0F, _random.Fraction()));
    const Key key = AnyOf(kFlightKeys, _random);
    // The key keeps its state after this turn, so several can be held together. It comes up when a
    // later draw releases it or when Roam ends.
    const bool goesDown = Chance(0.5F);
    Note(fmt::format("{} {}", goesDown ? "holds" : "releases", input::KeyName(key)));
    input::FeedKey(key, goesDown);
    Wait(_random.Range(0.05F, 1.0F));
}

// The least used of a few, so that every control has its turn and none is out of the question.
void Monkey::ClickControl() {
    constexpr int kDraws = 3;
    const List<Sighting> controls = UsableControls();
    if (controls.empty()) return;
    // This points into the local list, which must stay unchanged until the last click below.
    const Sighting* chosen = &AnyOf(controls, _random);
    const auto uses = [this](const Sighting& control) {
        const auto found = _usesOfControl.find(control.Name());
        return found == _usesOfControl.end() ? 0 : found->second;
    };
    for (int draw = 1; draw < kDraws; ++draw) {
        const Sighting& other = AnyOf(controls, _random);
        // The comparison is strict, so the earlier draw wins a tie: with uses of 4, 1 and 1 the
        // second is taken.
        if (uses(other) < uses(*chosen)) chosen = &other;
    }
    // Among so many controls the way into a battle would seldom come up.
    for (const Sighting& control : controls) {
        if (control.HasName("PlayButton") && Chance(0.05F)) chosen = &control;
    }
    // Uses are counted by parent and object name, so controls that share both also share a count,
    // and so do all widgets without an object.
    ++_usesOfControl[chosen->Name()];
    Note("aims at " + chosen->Name());
    Click(chosen->rect.Center());
    // The second click goes to the same spot even if the first has already changed the screen.
    if (Chance(0.1F)) Click(chosen->rect.Center());
}

void Monkey::Drag() {
    constexpr int kFrames = 8;
    const List<Sighting> controls = UsableControls();
    const Vec2 from = controls.empty() ? AnyPoint() : AnyOf(controls, _random).rect.Center();
    const Vec2 to = AnyPoint();
    Note(fmt::format("drags from {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
    input::FeedMouseMove(from);
    input::FeedKey(Key::MouseLeft, true);
    // The pointer moves an eighth of the way per frame and reaches the end on the last pass.
    // Stepping before each move lets the game see the press at the starting point first.
    for (int frame = 1; frame <= kFrames; ++frame) {
        Step();
        input::FeedMouseMove(math::Lerp(from, to, static_cast<float>(frame) / kFrames));
    }
    input::FeedKey(Key::MouseLeft, false);
    input::FeedMouseWheel(_random.Range(-5.0F, 5.0F));
}

void Monkey::Type() {
    const char* text = AnyOf(kTexts, _random);
    Note(fmt::format("types {}", text));
    input::FeedText(text);
    if (Chance(0.5F)) Press(Key::Return);
}

void Monkey::Click(Vec2 point) {
    input::FeedMouseMove(point);
    // Flying may have left the button held. Releasing it first makes the press below a change from
    // up to down.
    input::FeedKey(Key::MouseLeft, false);
    Press(Key::MouseLeft);
}

void Monkey::Press(Key key) {
    Note("presses " + input::KeyName(key));
    input::FeedKey(key, true);
    input::FeedKey(key, false);
    // Even a wait of zero steps one frame and goes on until the queued events are used up.
    Wait(0);
}

void Monkey::Wait(float seconds) {
    const float end = Seconds() + seconds;
    // The body runs before the test, so a frame passes whatever the duration. Queued events can
    // extend the wait beyond its end.
    do {
        Step();
    } while (Seconds() < end || input::HasQueuedEvents());
}

void Monkey::Step() {
    _driver.Step();
    ++_frames;
    // The scene is read after the step, so a frame that changes scenes is counted for the new one.
    ++_framesInScene[scenes::CurrentName()];
}

Vec2 Monkey::AnyPoint() {
    // The two draws are separate statements because C++ does not fix the order in which arguments
    // are evaluated. Drawn in one call, x and y could swap between compilers and one seed would
    // give different runs.
    const float x = _random.Fraction();
    return Vec2(x, _random.Fraction()) * Vec2(Screen::Width(), Screen::Height());
}

void Monkey::Note(const std::string& deed) {
    // A deed is a note, not a whole action: ClickControl adds one for its aim and another for each
    // press.
    ++_deeds;
    LogUncounted(fmt::format("At {:.1f} s the monkey {}", Seconds(), deed));
}

}  // namespace vantorra::drive
