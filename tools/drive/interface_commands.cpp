// Commands that find their way about the screen as a player does: by what can be seen.
#include "drive/input_commands.h"
#include "drive/probe.h"
#include "drive/sight.h"
#include "platform/base/strings.h"
#include "platform/input/feed.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/text/localization.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/affine.h"
#include "platform/ui/scroll_view.h"

namespace vantorra::drive {
namespace {

// Seconds of game time, since RunUntil turns them into a number of frames.
constexpr float kControlPatience = 5;
constexpr float kDragSeconds = 0.3F;
// Looking is dearer than a frame of the game.
constexpr int kFramesBetweenLooks = 4;
// In canvas units.
constexpr float kOverlapTolerance = 1.5F;

Vec2 ScreenSize() {
    return {Screen::Width(), Screen::Height()};
}

bool LookUntil(Driver& driver, const std::function<bool()>& isDone, float seconds) {
    // Looks at once, and then only on every fourth call that RunUntil makes. RunUntil calls before
    // it steps, so the second look comes after 3 frames, the third after 7. A test that remembers
    // its last look, as the one in Reach does, thus compares moments some frames apart.
    int frames = 0;
    return isDone() || driver.RunUntil([&] { return ++frames % kFramesBetweenLooks == 0 && isDone(); }, seconds);
}

// Those of that name, or else with that label, or else with it in their label.
List<Sighting> Candidates(const List<Sighting>& all, const std::string& wanted) {
    // From the strictest test to the loosest; the order decides which control wins when several
    // would fit.
    const std::function<bool(const Sighting&)> tests[] = {
        [&](const Sighting& one) { return one.HasName(wanted); },
        [&](const Sighting& one) { return one.Says(wanted, true); },
        [&](const Sighting& one) { return one.Says(wanted, false); },
    };
    List<Sighting> found;
    for (const auto& test : tests) {
        std::copy_if(all.begin(), all.end(), std::back_inserter(found), test);
        // A test ends the search only if it has found something uncovered. If the one control
        // named "Play" lies under a dialog, one labelled "Play" is still looked for. When all are
        // covered the matches pile up, and a control that passes two tests is listed twice, which
        // Reach does not mind as it takes the first that fits.
        if (std::any_of(found.begin(), found.end(), [](const Sighting& one) { return !one.isCovered; })) break;
    }
    return found;
}

void ScrollTo(const Sighting& control) {
    const Ref<ui::ScrollView> list = control.object->GetInParents<ui::ScrollView>();
    // Only what lies below the list's content can be scrolled into view; a scroll bar, say,
    // belongs to the list but not to its content. Outside a list nothing happens.
    if (list && list->content && control.object->IsBelow(list->content->Object())) list->Reveal(*control.object);
}

// Waits until the control can be reached and has stopped moving.
Vec2 Reach(Driver& driver, const std::string& wanted, float seconds) {
    // Both variables live across the looks: `problem` keeps the reason of the latest one for the
    // failure message, and `place` keeps where the control was last usable.
    std::string problem;
    std::optional<Rect> place;
    const auto isReady = [&] {
        const List<Sighting> found = Candidates(VisibleControls(), wanted);
        const auto usable =
            std::find_if(found.begin(), found.end(), [](const Sighting& one) { return one.isSound && !one.isCovered; });
        if (usable != found.end()) {
            // Swaps in the new place and compares it with the one before. The first sighting has
            // nothing to compare with, so it takes at least two looks. A centre that went from x
            // 100 to 101 counts as still; one that went from 100 to 103 is looked at again.
            // Without this a click could land where a sliding control has just been.
            const std::optional<Rect> before = std::exchange(place, usable->rect);
            problem = "keeps moving";
            return before && math::Distance(before->Center(), place->Center()) < 2;
        }
        // Nothing here is both sound and uncovered, so a first match that is sound must be
        // covered.
        problem = found.empty() ? "is not on the screen" : found.front().isSound ? "is covered" : "is not interactable";
        // Done on every look that fails, so that a control hidden further down its list can be
        // usable at the next one. A sighting need not have an object.
        if (!found.empty() && found.front().object) ScrollTo(found.front());
        return false;
    };
    if (!LookUntil(driver, isReady, seconds)) Fail("the control " + problem);
    return place->Center();
}

void Click(Driver& driver, const Words& words) {
    input::FeedMouseMove(Reach(driver, words.Text(0), words.NumberOr(1, kControlPatience)));
    // The move, the press and the release are queued together, in this order, so the pointer is on
    // the control before the button goes down.
    input::FeedKey(input::Key::MouseLeft, true);
    input::FeedKey(input::Key::MouseLeft, false);
    Settle(driver);
    // One more frame after the queue has run empty, so that the next command finds the game a step
    // past the click.
    driver.Step();
}

void Hover(Driver& driver, const Words& words) {
    input::FeedMouseMove(Reach(driver, words.Text(0), kControlPatience));
    Settle(driver);
}

void Drag(Driver& driver, const Words& words) {
    const Vec2 start = Reach(driver, words.Text(0), kControlPatience);
    // A way, not a goal: the shares are added to the control's centre. On a screen 1920 wide,
    // "0.25 0" drags 480 pixels to the right.
    const Vec2 way = Vec2(words.Number(1), words.Number(2)) * ScreenSize();
    // At least one frame, which keeps the division below from dividing by zero; a drag of 0
    // seconds becomes a single jump.
    const int frames = std::max(1, math::RoundToInt(words.NumberOr(3, kDragSeconds) / Game::kFrameSeconds));
    input::FeedMouseMove(start);
    input::FeedKey(input::Key::MouseLeft, true);
    // The press is settled at the starting point before the first move, so the drag begins on the
    // control.
    Settle(driver);
    for (int frame = 1; frame <= frames; ++frame) {
        // Counting from 1 makes the last move end exactly at the goal. With a way of 480 pixels in
        // 4 frames the pointer is at 120, 240, 360 and 480 from the start. Settle steps at least
        // once a move, so the drag takes no fewer frames than asked for.
        input::FeedMouseMove(start + way * (static_cast<float>(frame) / static_cast<float>(frames)));
        Settle(driver);
    }
    input::FeedKey(input::Key::MouseLeft, false);
    Settle(driver);
}

bool IsSaid(const std::string& wanted) {
    const List<Sighting> texts = VisibleTexts();
    // The text may also be a term of the localization; then its translation counts as well, and a
    // script can run in any language. It is translated anew at each look, so a change of language
    // during the wait is followed.
    const bool isTerm = text::HasTerm(wanted);
    return std::any_of(texts.begin(), texts.end(), [&](const Sighting& one) {
        return one.Says(wanted, false) || (isTerm && one.Says(text::Translate(wanted), false));
    });
}

// A covered object counts as shown, since only its name is tested; a covered text likewise counts
// as said.
bool IsShown(const std::string& path) {
    const List<Sighting> objects = VisibleObjects();
    return std::any_of(objects.begin(), objects.end(), [&](const Sighting& one) { return one.HasName(path); });
}

std::string AllTexts() {
    List<std::string> all;
    for (const Sighting& one : VisibleTexts()) {
        all.Add(one.texts.front());
    }
    return "the screen says: " + strings::Join(all, " | ");
}

// Makes a command that waits until `test` gives `wanted`; with no patience it only looks.
auto Await(bool (*test)(const std::string&), bool wanted, float patience) {
    // Captures by copy, because the command runs long after Await has returned.
    return [=](Driver& driver, const Words& words) {
        const auto isSo = [&] { return test(words.Text(0)) == wanted; };
        // With no patience a second word is ignored and no frame passes. Either way a failure
        // prints what the screen says, even when the wait was for an object.
        if (!(patience > 0 ? LookUntil(driver, isSo, words.NumberOr(1, patience)) : isSo())) Fail(AllTexts());
    };
}

void ExpectTidy(Driver&, const Words&) {
    List<Sighting> texts = VisibleTexts();
    // Covered texts go first, so a screen behind a dialog does not count as overlapping it.
    texts.RemoveIf([](const Sighting& one) { return one.isCovered || !one.object; });
    const auto quoted = [](const Sighting& one) { return fmt::format("{} \"{}\"", one.Name(), one.texts.front()); };
    List<std::string> problems;
    for (int index = 0; index < texts.Count(); ++index) {
        if (!texts[index].isSound) problems.Add(quoted(texts[index]) + " is cut off");
        // Meets each pair once: with three texts these are 1 and 0, 2 and 0, 2 and 1.
        for (int other = 0; other < index; ++other) {
            const Vec2 shared = ui::Intersection(texts[index].rect, texts[other].rect).Size();
            // The shorter side of the shared area decides, so long texts may touch along an edge.
            // At a canvas scale of 2 an overlap up to 3 pixels deep is let pass.
            if (std::min(shared.x, shared.y) <= kOverlapTolerance * ui::Canvas::Scale()) continue;
            problems.Add(quoted(texts[index]) + " overlaps " + quoted(texts[other]));
        }
    }
    if (!problems.empty()) Fail(strings::Join(problems, "; "));
}

// Whether both are parts of one control, as a slider's handle and its track are.
bool AreOfOneControl(const Sighting& one, const Sighting& two) {
    if (!one.object || !two.object) return false;
    // Climbs from the parent of `one` up to the root and looks for something that listens to the
    // pointer and also has `two` below it. A piece that lies directly on the other is already
    // dealt with by `isWithin` in ExpectApart.
    for (Ref<SceneObject> above = one.object->Parent(); above; above = above->Parent()) {
        if (above->Get<ui::PointerListener>() && two.object->IsBelow(*above)) return true;
    }
    return false;
}

// Texts and controls as a player sees them: none may cross another, except what lies on or in the other (a text on
// its button, an icon on its card), and none may be cut by the edge of the screen.
void ExpectApart(Driver&, const Words&) {
    List<Sighting> pieces = VisibleTexts();
    // The list is texts, then controls, then panels, and the rules below tell the kinds apart by
    // index alone, so the order must stay. With 3 texts, 2 controls and 1 panel, `textCount` is 3,
    // `controlsEnd` is 5 and the panel is at 5.
    const int textCount = pieces.Count();
    for (const Sighting& control : VisibleControls()) {
        pieces.Add(control);
    }
    const int controlsEnd = pieces.Count();
    for (const Sighting& panel : VisiblePanels()) {
        pieces.Add(panel);
    }
    // A piece without an object is kept only if it is a mark, which the messages then call
    // "(mark)" for want of a name.
    const auto isLeftOut = [](const Sighting& one) {
        return one.isCovered || one.isClear || (!one.object && !one.isMark);
    };
    const auto quoted = [](const Sighting& one) {
        const std::string name = one.isMark ? "(mark)" : one.Name();
        return one.texts.empty() ? name : fmt::format("{} \"{}\"", name, one.texts.front());
    };
    const auto isWithin = [](const Sighting& inner, const Sighting& outer) {
        return inner.object && outer.object && inner.object->IsBelow(*outer.object);
    };
    List<std::string> problems;
    for (int index = 0; index < pieces.Count(); ++index) {
        const Sighting& one = pieces[index];
        if (isLeftOut(one)) continue;
        if (one.leavesScreen) problems.Add(quoted(one) + " is cut by the edge of the screen");
        for (int other = 0; other < index; ++other) {
            const Sighting& two = pieces[other];
            if (isLeftOut(two)) continue;
            // Two texts never share a place, even when one belongs to the other. A text may lie on a picture.
            const bool areTexts = index < textCount;
            // As `other` is below `index`, an index among the texts means that both are texts. For
            // all other pairs, one lying in the other is how buttons and cards are built.
            if (!areTexts && (isWithin(one, two) || isWithin(two, one))) continue;
            // A panel against a text; a panel against a control or another panel is still
            // compared.
            if (index >= controlsEnd && other < textCount) continue;
            if (!areTexts && AreOfOneControl(one, two)) continue;
            const Vec2 shared = ui::Intersection(one.rect, two.rect).Size();
            if (std::min(shared.x, shared.y) <= kOverlapTolerance * ui::Canvas::Scale()) continue;
            problems.Add(quoted(one) + " crosses " + quoted(two));
        }
    }
    // All problems are gathered first, so one run names every one of them.
    if (!problems.empty()) Fail(strings::Join(problems, "; "));
}

void Dump(Driver&, const Words&) {
    const auto print = [](std::string_view kind, const Sighting& one, std::string_view flaw) {
        // Printed as shares of the screen, the same measure that `pointer` takes, so a place can
        // be copied from here into a script.
        const Vec2 at = one.rect.Center() / ScreenSize();
        fmt::print("{} {} \"{}\" at {:.3f} {:.3f}{}{}\n", kind, one.Name(), strings::Join(one.texts, " "), at.x, at.y,
                   one.isSound ? "" : flaw, one.isCovered ? " (covered)" : "");
    };
    for (const Sighting& control : VisibleControls()) {
        print("control", control, " (not interactable)");
    }
    for (const Sighting& text : VisibleTexts()) {
        print("text", text, " (cut off)");
    }
}

void Language(Driver& driver, const Words& words) {
    // Checked first, so an unknown name leaves the current language in place.
    if (!text::HasLanguage(words.Text(0))) Fail("there is no such language");
    text::SetCurrentLanguage(words.Text(0));
    driver.Step();
}

void Resize(Driver& driver, const Words& words) {
    Screen::SetSize(static_cast<int>(words.Number(0)), static_cast<int>(words.Number(1)));
    // The frame lets the game meet the new size before the next command looks at the screen.
    driver.Step();
}

Value ReadScreen(const std::string& subject) {
    if (subject == "size") return fmt::format("{}x{}", Screen::Width(), Screen::Height());
    // Without graphics there is no window, and the answer is an empty value rather than a failure.
    if (subject == "window") return Graphics::Current() ? Graphics::Current()->WindowPlace() : Value();
    Fail("screen is size or window, not " + subject);
}

const bool kProbed = AddProbe("screen", "size (WIDTHxHEIGHT)|window (WIDTHxHEIGHT+X+Y on the display, with --window)",
                              ReadScreen, false);

// Await runs while this table is built, and the entries keep the functions it returns. The
// `expect` commands differ from their `wait` twins only in a patience of 0.
const bool kAdded = AddCommands({
    {"click", "\"NAME OR LABEL\" [SECONDS]: clicks a visible control; it fails if that stays covered", Click},
    {"hover", "\"NAME OR LABEL\": points at a control", Hover},
    {"drag", "\"NAME OR LABEL\" DX DY [SECONDS]: drags from a control by shares of the screen", Drag},
    {"wait text", "\"TEXT\" [SECONDS]: until a visible text has it in it",
     Await(IsSaid, true, Driver::kDefaultPatience)},
    {"wait no text", "\"TEXT\" [SECONDS]", Await(IsSaid, false, Driver::kDefaultPatience)},
    {"expect text", "\"TEXT\"", Await(IsSaid, true, 0)},
    {"expect no text", "\"TEXT\"", Await(IsSaid, false, 0)},
    {"wait shown", "\"NAME\" [SECONDS]: an object of a canvas", Await(IsShown, true, Driver::kDefaultPatience)},
    {"wait hidden", "\"NAME\" [SECONDS]", Await(IsShown, false, Driver::kDefaultPatience)},
    {"expect shown", "\"NAME\"", Await(IsShown, true, 0)},
    {"expect hidden", "\"NAME\"", Await(IsShown, false, 0)},
    {"expect tidy", ": no visible text is cut off or overlaps another", ExpectTidy},
    {"expect apart", ": no visible text or control crosses another or the edge of the screen", ExpectApart},
    {"dump", ": prints the visible controls and texts", Dump},
    {"language", "NAME: switches the language at once", Language},
    {"resize", "WIDTH HEIGHT: of the screen", Resize},
});

}  // namespace
}  // namespace vantorra::drive
