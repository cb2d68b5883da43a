/*
 * Turns the mouse or the fingers into events for the objects beneath them. DispatchPointers serves
 * the fingers if there are any, and else the mouse. A press lives in `presses` under its pointer's
 * number from BeginPress to EndPress, while MovePress may turn it into a drag on the way. A drag
 * ends with OnDragEnd in place of a click. Hovering is kept apart, in `underMouse` and `hovered`,
 * and the questions at the end are answered from this state without a new survey.
 */
#include <map>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/detail/dispatch.h"
#include "platform/ui/detail/survey.h"

namespace vantorra::ui {
namespace {

// In canvas units.
constexpr float kDragThreshold = 10;
// The mouse's key in `presses`, among the finger ids.
constexpr int kMouse = -1;
// What is under a resting mouse is looked at again this often, as screens change beneath it.
constexpr int kRestingFrames = 8;

struct Press {
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragged;
    Vec2 start;
    Vec2 last;
    // Noted when the press begins, so it still holds once the pointer has slid off the interface.
    bool isOnInterface = false;
    bool isDragging = false;
};

std::map<int, Press> presses;
Ref<SceneObject> underMouse;
Ref<SceneObject> hovered;
Vec2 lastMouse;

Ref<SceneObject> ObjectAt(Vec2 point) {
    const Items items = Survey();
    const Item* hit = HitTest(items, point);
    return hit != nullptr ? hit->object : nullptr;
}

bool IsSwitchedOff(const SceneObject& object) {
    const Ref<Control> control = object.Get<Control>();
    return control && !control->IsInteractable();
}

void Hover(Ref<SceneObject> hit, Vec2 position) {
    underMouse = hit;
    Ref<SceneObject> target = ListeningAbove<PointerListener>(hit);
    if (target && IsSwitchedOff(*target)) target = nullptr;
    if (target == hovered) return;
    // `hovered` already names the new target when the old one hears of the exit.
    Tell(std::exchange(hovered, target), &PointerListener::OnPointerExit, PointerEvent{position});
    Tell(target, &PointerListener::OnPointerEnter, PointerEvent{position});
}

void EndPress(int pointer, Vec2 position, bool mayClick) {
    const auto found = presses.find(pointer);
    if (found == presses.end()) return;
    const Press press = found->second;
    // Copied and removed before any listener runs, so a callback that starts or ends presses
    // cannot disturb this one.
    presses.erase(found);

    const PointerEvent event{position, {}, press.start};
    const bool clicks =
        mayClick && press.pressed && ListeningAbove<PointerListener>(ObjectAt(position)) == press.pressed;
    Tell(press.pressed, &PointerListener::OnPointerUp, event);
    if (press.isDragging) Tell(press.dragged, &DragListener::OnDragEnd, event);
    if (clicks && !press.isDragging) TellClick(press.pressed, event);
}

void BeginPress(int pointer, Vec2 position) {
    // A press left over under the same number ends without a click.
    EndPress(pointer, position, false);
    const Ref<SceneObject> hit = ObjectAt(position);
    Ref<SceneObject> pressed = ListeningAbove<PointerListener>(hit);
    // A control that is switched off gets no press, but a list beneath it can still be dragged.
    if (pressed && IsSwitchedOff(*pressed)) pressed = nullptr;
    presses[pointer] = {pressed, ListeningAbove<DragListener>(hit), position, position, bool(hit)};

    HideFocusFrame();
    if (Control::Focused() && pressed != &Control::Focused()->Object()) Control::ClearFocus();
    Tell(pressed, &PointerListener::OnPointerDown, PointerEvent{position, {}, position});
}

void MovePress(int pointer, Vec2 position) {
    const auto found = presses.find(pointer);
    if (found == presses.end() || !found->second.dragged) return;
    Press& press = found->second;
    const PointerEvent event{position, position - press.last, press.start};
    if (!press.isDragging) {
        // In screen pixels: at a canvas scale of 2 the pointer must move 20. Until then `last`
        // stays at the start, so the first OnDrag carries the whole way so far.
        if (math::Distance(position, press.start) < kDragThreshold * Canvas::Scale()) return;
        press.isDragging = true;
        // A list takes the press away from the button on it.
        if (press.pressed != press.dragged)
            Tell(std::exchange(press.pressed, {}), &PointerListener::OnPointerUp, event);
        Tell(press.dragged, &DragListener::OnDragBegin, event);
    }
    press.last = position;
    Tell(press.dragged, &DragListener::OnDrag, event);
}

void DispatchTouch(const input::Touch& touch) {
    if (touch.phase == input::TouchPhase::Began) return BeginPress(touch.fingerId, touch.position);
    // The last movement is counted before the press ends, so a quick swipe becomes a drag and not
    // a click.
    MovePress(touch.fingerId, touch.position);
    if (touch.IsOver()) EndPress(touch.fingerId, touch.position, touch.phase == input::TouchPhase::Ended);
}

void DispatchMouse() {
    const Vec2 position = input::MousePosition();
    // A mouse still at the origin with nothing known beneath it has perhaps never moved, and is
    // spared the repeated look.
    const bool isAwake = hovered || underMouse || position != Vec2();
    if (position != lastMouse || (isAwake && time::FrameCount() % kRestingFrames == 0)) {
        Hover(ObjectAt(position), position);
    }
    lastMouse = position;

    if (input::MouseWheel() != 0) {
        Tell(ListeningAbove<DragListener>(ObjectAt(position)), &DragListener::OnWheel, input::MouseWheel());
    }
    if (input::KeyPressed(input::Key::MouseLeft)) return BeginPress(kMouse, position);
    MovePress(kMouse, position);
    // Runs in every frame without the button held. EndPress does nothing when there is no press.
    if (!input::KeyHeld(input::Key::MouseLeft)) EndPress(kMouse, position, true);
}

}  // namespace

void TellClick(Ref<SceneObject> object, const PointerEvent& event) {
    // Asked again here, as the listener may have switched the control off since the press began.
    if (object && !IsSwitchedOff(*object)) Tell(object, &PointerListener::OnPointerClick, event);
}

void DispatchPointers() {
    if (input::Touches().empty()) return DispatchMouse();
    // The first finger also moves the mouse, which must not act a second time.
    Hover(nullptr, lastMouse);
    // A press of the mouse is dropped without a click once a finger is down.
    EndPress(kMouse, lastMouse, false);
    for (const input::Touch& touch : input::Touches()) {
        DispatchTouch(touch);
    }
}

bool IsMouseOverWindow() {
    // The object may have been switched off since the mouse was last looked at.
    const Ref<Canvas> canvas = underMouse && underMouse->IsActive() ? underMouse->GetInParents<Canvas>() : nullptr;
    return canvas && canvas->order >= Canvas::kWindowOrder;
}

bool IsPointerOverInterface() {
    if (presses.empty()) return bool(underMouse);
    // While anything is pressed, where the presses began decides, and one on the interface is
    // enough.
    return std::any_of(presses.begin(), presses.end(), [](const auto& press) { return press.second.isOnInterface; });
}

}  // namespace vantorra::ui
