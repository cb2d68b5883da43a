/*
 * Reports what a player could see or click, as lists of sightings for the other code to search.
 * Each list starts from a fresh ui::Survey, whose order matters: later items are treated as lying
 * above earlier ones, and an object's descendants are expected right after it. The clip of the
 * first item stands for the screen. Widgets without scene objects are added to the texts and
 * controls, and marker labels to the texts. A sighting is a snapshot, so it must be taken again
 * once the game has moved on.
 */
#include "drive/sight.h"

#include "platform/base/strings.h"
#include "platform/text/unicode.h"
#include "platform/ui/control.h"
#include "platform/ui/detail/gui_pass.h"
#include "platform/ui/detail/survey.h"
#include "platform/ui/detail/typesetting.h"
#include "platform/ui/marker.h"

namespace vantorra::drive {
namespace {

constexpr float kCoveringAlpha = 0.5F;

const ui::Text* TextOn(const ui::Item& item) {
    // Blank or fully transparent text counts as no text, so callers need to test only for null.
    const auto* text = dynamic_cast<const ui::Text*>(item.parts.graphic);
    return text != nullptr && text->color.a > 0 && !strings::Trim(text->Plain()).empty() ? text : nullptr;
}

bool Draws(const ui::Item& item) {
    const ui::Graphic* graphic = item.parts.graphic;
    return graphic != nullptr && graphic->color.a * item.look.alpha > 0 && item.IsVisible();
}

void AddWords(Sighting& sighting, const ui::Text& text) {
    sighting.texts.Add(text.Plain());
    sighting.terms.Add(text.GetTerm());
}

bool IsUnderPanel(std::span<const ui::Item> above, Vec2 point) {
    // Only one point is tested, so a panel over the edge of something does not cover it. The panel
    // must also stop the pointer and be opaque enough: a colour alpha of 0.8 under a look of 0.6
    // gives 0.48, which is below the limit.
    return std::any_of(above.begin(), above.end(), [&](const ui::Item& item) {
        const ui::Graphic* graphic = item.parts.graphic;
        return graphic != nullptr && graphic->StopsPointer() && graphic->color.a * item.look.alpha >= kCoveringAlpha &&
               item.VisibleRect().Contains(point);
    });
}

void AddGuiWidgets(List<Sighting>& sightings, bool onlyControls) {
    for (const ui::GuiWidget& widget : ui::GuiWidgets()) {
        // These have no object, so their name is "(gui)" and HasName is false for them whatever
        // the path.
        if (widget.isControl || !onlyControls) sightings.Add({.texts = {widget.text}, .rect = widget.rect});
    }
}

}  // namespace

std::string Sighting::Name() const {
    if (!object) return "(gui)";
    return object->Parent() ? object->Parent()->Name() + "/" + object->Name() : object->Name();
}

bool Sighting::HasName(const std::string& path) const {
    List<std::string> names = strings::Split(path, '/');
    const auto isNamed = [&](const SceneObject& candidate) {
        // Instances made from a template carry this suffix, so a script can leave it out.
        return candidate.Name() == names.back() || candidate.Name() == names.back() + "(Clone)";
    };
    if (!object || !isNamed(*object)) return false;
    // Names are used up from the last to the first while climbing, and parents that do not match
    // are skipped. Shop/PlayButton therefore finds a PlayButton inside a Panel inside Shop. The
    // path matches once no names are left.
    for (Ref<SceneObject> above = object; above && !names.empty(); above = above->Parent()) {
        if (isNamed(*above)) names.pop_back();
    }
    return names.empty();
}

bool Sighting::Says(const std::string& wanted, bool whole) const {
    const std::string lower = text::ToLower(wanted);
    // A term must match exactly, including case. Shown text ignores case, and a whole match also
    // ignores blanks around it.
    return terms.Contains(wanted) || std::any_of(texts.begin(), texts.end(), [&](const std::string& shown) {
               return whole ? strings::Trim(text::ToLower(shown)) == lower
                            : strings::Contains(text::ToLower(shown), lower);
           });
}

List<Sighting> VisibleTexts() {
    const ui::Items items = ui::Survey();
    List<Sighting> sightings;
    for (size_t index = 0; index < items.size(); ++index) {
        const ui::Item& item = items[index];
        const ui::Text* text = TextOn(item);
        if (text == nullptr || item.look.alpha <= 0) continue;
        const Rect& area = item.frame.rect;
        const ui::TextBlock& block = text->Typeset(area.Size());
        // The ink is measured from the corner at area.x and the area's greatest y, so it is moved
        // there before it is turned into screen coordinates. Using the ink and not the whole area
        // keeps empty space around the letters out of the result.
        const Rect ink =
            item.frame.toScreen.BoundsOf(ui::RectAt(block.ink.Min() + Vec2(area.x, area.Max().y), block.ink.Size()));
        const Rect shown = ui::Intersection(ink, item.clip);
        if (!ui::HasArea(shown)) continue;

        // Only text clipped by the screen itself can leave it; text cut by a smaller clip, such as
        // a scrolled list, does not count. A difference of up to one unit is allowed for rounding.
        const bool leavesScreen = item.clip == items.front().clip && glm::length(ink.Size() - shown.Size()) > 1;
        Sighting sighting{.object = item.object, .rect = shown};
        // Text that had to be cut to fit is unsound unless it is marked as allowed to be cut.
        sighting.isSound = !leavesScreen && (!block.isCut || text->mayBeCut);
        sighting.leavesScreen = leavesScreen;
        sighting.isCovered = IsUnderPanel(std::span(items).subspan(index + 1), shown.Center());
        AddWords(sighting, *text);
        sightings.Add(sighting);
    }
    AddGuiWidgets(sightings, false);
    if (ui::MarkerBoard::Instance) {
        for (const ui::MarkerBoard::ShownLabel& label : ui::MarkerBoard::Instance->ShownLabels()) {
            // With no items there is no screen clip to use, so the label keeps its full rectangle.
            const Rect shown = ui::Intersection(label.rect, items.empty() ? label.rect : items.front().clip);
            sightings.Add({.texts = {label.text},
                           .terms = {""},
                           .rect = shown,
                           .isCovered = IsUnderPanel(items, label.rect.Center()),
                           .leavesScreen = glm::length(label.rect.Size() - shown.Size()) > 1,
                           .isMark = true});
        }
    }
    return sightings;
}

List<Sighting> VisibleControls() {
    const ui::Items items = ui::Survey();
    List<Sighting> sightings;
    for (auto item = items.begin(); item != items.end(); ++item) {
        // Whatever has a PointerListener counts as a control here, even if it has no control part.
        if (item->look.alpha <= 0 || !item->object->Get<ui::PointerListener>()) continue;
        Sighting sighting{.object = item->object, .rect = item->VisibleRect()};
        // Something that only listens has no state to be disabled by, so it is sound; a real
        // control must be interactable.
        sighting.isSound = item->parts.control == nullptr || item->parts.control->IsInteractable();
        sighting.isCovered = !item->IsVisible() || !ui::IsUncovered(items, *item);
        sighting.isClear = true;
        sighting.leavesScreen =
            item->clip == items.front().clip && glm::length(item->frame.ScreenRect().Size() - sighting.rect.Size()) > 1;
        // The walk starts at the item itself and stops at the first item that is not below it, so
        // it relies on the survey keeping descendants together.
        for (auto below = item; below != items.end() && below->object->IsBelow(*item->object); ++below) {
            // Clear means that neither the control nor anything below it draws, so one visible
            // graphic is enough to end it.
            if (Draws(*below)) sighting.isClear = false;
            const ui::Text* text = TextOn(*below);
            if (text != nullptr &&
                below->object->GetInParents<ui::PointerListener>() == item->object->Get<ui::PointerListener>()) {
                AddWords(sighting, *text);
            }
        }
        sightings.Add(sighting);
    }
    AddGuiWidgets(sightings, true);
    return sightings;
}

List<Sighting> VisiblePanels() {
    const ui::Items items = ui::Survey();
    const Vec2 screen = items.empty() ? Vec2() : items.front().clip.Size();
    List<Sighting> sightings;
    for (size_t index = 0; index < items.size(); ++index) {
        const ui::Item& item = items[index];
        const ui::Graphic* graphic = item.parts.graphic;
        // Panels are what could cover other things: graphics that stop the pointer and are at
        // least half opaque. Those with a listener and those that are texts are left out, as the
        // other lists report them.
        if (graphic == nullptr || !graphic->StopsPointer() || graphic->color.a * item.look.alpha < kCoveringAlpha ||
            !item.IsVisible() || item.object->Get<ui::PointerListener>() || dynamic_cast<const ui::Text*>(graphic)) {
            continue;
        }
        Sighting sighting{.object = item.object, .rect = item.VisibleRect()};
        // What darkens the whole screen behind a window covers rather than crosses.
        if (sighting.rect.width >= screen.x - 1 && sighting.rect.height >= screen.y - 1) continue;
        // Only later items can cover this one, so the panel is not tested against itself.
        sighting.isCovered = IsUnderPanel(std::span(items).subspan(index + 1), sighting.rect.Center());
        sighting.leavesScreen =
            item.clip == items.front().clip && glm::length(item.frame.ScreenRect().Size() - sighting.rect.Size()) > 1;
        sightings.Add(sighting);
    }
    return sightings;
}

List<Sighting> VisibleObjects() {
    List<Sighting> sightings;
    for (const ui::Item& item : ui::Survey()) {
        // Covered items are included, and isCovered is not worked out here, so callers cannot rely
        // on it.
        if (item.IsVisible()) sightings.Add({.object = item.object, .rect = item.VisibleRect()});
    }
    return sightings;
}

}  // namespace vantorra::drive
