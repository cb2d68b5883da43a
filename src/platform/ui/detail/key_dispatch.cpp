/*
 * Lets keys and the gamepad work the controls by sending them the same events as a pointer.
 * DispatchKeys first releases what earlier keys held, drops the focus from a control that can no
 * longer use it, and feeds keystrokes to a focused text field. New presses follow, and while a
 * field has the focus only the gamepad's are acted on, so that typing sets off no named key. A
 * press goes through PressByKey, which remembers the object in `heldByKey` until its key comes up.
 */
#include <map>

#include "platform/input/feed.h"
#include "platform/input/input.h"
#include "platform/ui/detail/dispatch.h"
#include "platform/ui/detail/gui_pass.h"
#include "platform/ui/detail/survey.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"

namespace vantorra::ui {
namespace {

using input::Key;

// How much a step aside counts against a step ahead when the focus moves.
constexpr float kSidewaysCost = 2.5F;
constexpr std::pair<Key, Vec2> kCross[] = {
    {Key::PadUp, {0, 1}}, {Key::PadDown, {0, -1}}, {Key::PadLeft, {-1, 0}}, {Key::PadRight, {1, 0}}};

// The object that a key has pressed, until ReleaseKeys empties the entry. The key itself stays in
// the map.
std::map<Key, Ref<SceneObject>> heldByKey;
// Whether the gamepad acts on the focused control. MoveFocus sets it, and HideFocusFrame clears it
// without touching the focus itself.
bool isFramed = false;

void PressByKey(Key key, const Item& item) {
    const Ref<SceneObject> object = item.object;
    const Vec2 center = item.VisibleRect().Center();
    const PointerEvent event{center, {}, center};
    input::ConsumePress(key);
    heldByKey[key] = object;
    if (!object->Get<Slider>()) Tell(object, &PointerListener::OnPointerDown, event);
    TellClick(object, event);
}

void ReleaseKeys() {
    for (auto& [key, object] : heldByKey) {
        // The entry is emptied before the listener runs, so one press gets one release.
        if (!input::KeyHeld(key)) Tell(std::exchange(object, {}), &PointerListener::OnPointerUp, PointerEvent{});
    }
}

void PressNamedKey(Key key) {
    const Items items = Survey();
    // Runs from the back, and the first usable control found that names the key takes it alone.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->parts.control == nullptr) continue;
        const std::vector<Key>& keys = item->parts.control->key.keys;
        if (std::count(keys.begin(), keys.end(), key) > 0 && IsUsable(items, *item)) return PressByKey(key, *item);
    }
}

// Null while the frame is hidden or the focused control is not usable. The result points into
// `items`, so the caller must keep that list alive.
const Item* FramedItem(const Items& items) {
    for (const Item& item : items) {
        if (isFramed && item.parts.control != nullptr && item.parts.control->IsFocused()) {
            return IsUsable(items, item) ? &item : nullptr;
        }
    }
    return nullptr;
}

// A control that is scrolled out of sight can be reached if its list can.
bool CanTakeFocus(const Items& items, const Item& item) {
    const Control* control = item.parts.control;
    if (control == nullptr || control->plain || control->keyOnly || !control->IsInteractable()) return false;
    if (HasArea(item.VisibleRect())) return IsUsable(items, item);
    const Ref<ScrollView> list = item.object->GetInParents<ScrollView>();
    return list && std::any_of(items.begin(), items.end(), [&](const Item& other) {
               return other.parts.control == list.Get() && IsUsable(items, other);
           });
}

float CostOfStep(const Item* from, const Item& to, Vec2 direction) {
    const Vec2 target = to.frame.ScreenRect().Center();
    // With no framed control the search starts from the middle of the canvas, whatever the
    // direction.
    if (from == nullptr) return math::Distance(target, CanvasFrame().toScreen.origin);
    const Vec2 way = target - from->frame.ScreenRect().Center();
    const float ahead = glm::dot(way, direction);
    // Going right, a control 100 pixels ahead and 40 aside costs 100 + 2.5 * 40 = 200 and loses to
    // one 180 straight ahead. What lies less than a pixel ahead, such as the framed control
    // itself, costs infinity, which MoveFocus never picks.
    return ahead < 1 ? INFINITY : ahead + kSidewaysCost * math::Length(way - direction * ahead);
}

void MoveFocus(Vec2 direction) {
    const Items items = Survey();
    const Item* from = FramedItem(items);
    if (from != nullptr && direction.x != 0 && from->parts.control->Nudge(static_cast<int>(direction.x))) return;

    Control* best = nullptr;
    float bestCost = INFINITY;
    for (const Item& item : items) {
        if (item.parts.control == nullptr) continue;
        const float cost = CostOfStep(from, item, direction);
        if (cost >= bestCost || !CanTakeFocus(items, item)) continue;
        best = item.parts.control;
        bestCost = cost;
    }
    if (best == nullptr) return;
    isFramed = true;
    best->Focus();
    if (const Ref<ScrollView> list = best->Object().GetInParents<ScrollView>()) list->Reveal(best->Object());
}

void DispatchGamepad() {
    if (input::KeyPressed(Key::PadA)) {
        const Items items = Survey();
        if (const Item* framed = FramedItem(items)) PressByKey(Key::PadA, *framed);
    }
    for (const auto& [key, direction] : kCross) {
        if (input::KeyPressed(key)) MoveFocus(direction);
    }
}

bool IsCrossKey(Key key) {
    return key >= Key::PadUp && key <= Key::PadRight;
}

void PressNamedKeys(bool ofCross) {
    for (int code = 1; code < static_cast<int>(Key::Count); ++code) {
        const auto key = static_cast<Key>(code);
        // The left mouse button is left to the pointer dispatch.
        const bool isCandidate = key != Key::MouseLeft && (ofCross ? IsCrossKey(key) : !IsCrossKey(key));
        if (isCandidate && input::KeyPressed(key)) PressNamedKey(key);
    }
}

void TypeInto(Ref<InputField> field) {
    for (const input::Keystroke& stroke : input::Keystrokes()) {
        // Asked again for each stroke, since the callback of the one before may have moved the
        // focus or destroyed the field.
        if (field && field->IsFocused()) RunCallback(*field, [&] { field->Edit(stroke); });
    }
}

}  // namespace

void DispatchKeys() {
    ReleaseKeys();
    const Ref<Control> focused = Control::Focused();
    if (focused && !(focused->IsLive() && focused->IsInteractable())) Control::ClearFocus();

    const Ref<InputField> field = Control::Focused().As<InputField>();
    // Set on each call, before the early return below, so that capture also ends once no field has
    // the focus.
    input::SetTextCapture(field || IsTypingInGui());
    if (field) TypeInto(field);
    if (!input::AnyKeyPressed()) return;
    // A control that names a direction of the cross comes before the focus, and the focus before one that names A.
    if (!field) PressNamedKeys(true);
    DispatchGamepad();
    if (!field) PressNamedKeys(false);
}

bool IsFocusFramed() {
    return isFramed;
}

void HideFocusFrame() {
    isFramed = false;
}

}  // namespace vantorra::ui
