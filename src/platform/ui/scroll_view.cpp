/*
 * Moves `content` inside its parent by changing `at.offset`, for drags, the wheel, a bar or code.
 * TravelOn measures where the content lies at that moment, and the other steps correct the offset
 * from that: raising the offset lowers `passed` by as much. Each frame OnAfterFrame first glides
 * or springs the content, then matches the bar, and last raises onScrolled if the offset has
 * changed since the frame before.
 */
#include "platform/ui/scroll_view.h"

#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/detail/frames.h"

namespace vantorra::ui {
namespace {

// The share of its speed that gliding content keeps after a second.
constexpr float kGlideRetention = 0.08F;
constexpr float kRestSpeed = 4;
constexpr float kSpringSeconds = 0.1F;
constexpr float kOvershootResistance = 0.35F;
constexpr float kVelocityFollowRate = 15;
constexpr float kWheelStep = 72;
constexpr float kLeastBarShare = 0.1F;
constexpr float kRevealMargin = 8;

}  // namespace

REGISTER_COMPONENT(ScrollView);

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Base<Control>();
    // After the game has changed the content.
    type.Order(1000);
    DESCRIBE_FIELDS(content, horizontal, vertical, limit, bar, onDragBegin, onDragEnd, onScrolled);
    DESCRIBE_PROPERTIES(HorizontalPosition, VerticalPosition);
}

// Content that fits rests at the left and at the top.
ScrollView::Travel ScrollView::TravelOn(int axis) const {
    const Rect view = FrameOf(*content->Object().Parent()).rect;
    const Frame frame = FrameOf(content->Object());
    const Rect place = RectAt(frame.position + frame.rect.Min(), frame.rect.Size());
    const float excess = place.Size()[axis] - view.Size()[axis];
    // Content 200 high in a view of 300 has an excess of -100. Taking that off makes `passed` 0
    // when the tops meet, not the bottoms.
    const float passed = view.Min()[axis] - place.Min()[axis] - (axis == 1 ? std::min(excess, 0.0F) : 0);
    return {std::max(excess, 0.0F), passed, view.Size()[axis]};
}

float ScrollView::Position(int axis) const {
    const Travel travel = TravelOn(axis);
    return travel.hidden > 0 ? travel.passed / travel.hidden : static_cast<float>(axis);
}

void ScrollView::SetPosition(int axis, float position) {
    if (!std::isfinite(position)) return;
    const Travel travel = TravelOn(axis);
    // With 50 of 200 passed, position 1 shifts the content by 50 - 200 = -150, which leaves 200
    // passed.
    content->at.offset[axis] += travel.passed - position * travel.hidden;
    velocity[axis] = 0;
}

void ScrollView::Reveal(const SceneObject& item) {
    const Rect view = FrameOf(*content->Object().Parent()).ScreenRect();
    const Rect wanted = Grown(FrameOf(item).ScreenRect(), kRevealMargin);
    // An item that reaches 30 above the view gives -30, so the content moves down just that far.
    // One in full view gives 0.
    const Vec2 shift = glm::max(view.Min() - wanted.Min(), 0.0F) + glm::min(view.Max() - wanted.Max(), 0.0F);
    MoveWithinEnds(shift / Canvas::Scale());
}

void ScrollView::MoveWithinEnds(Vec2 shift) {
    velocity = {};
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        content->at.offset[axis] += shift[axis];
        // Measured after the shift: content 20 short of the start has an overshoot of -20, and
        // adding that brings `passed` back to 0.
        content->at.offset[axis] += TravelOn(axis).Overshoot();
    }
}

void ScrollView::OnDragBegin(const PointerEvent& /*event*/) {
    if (!IsInteractable()) return;
    _dragging = true;
    velocity = {};
    onDragBegin.Raise();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_dragging) return;
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        float step = event.delta[axis] / Canvas::Scale();
        // Opposite signs mean that the drag leads further out. A step of 10 then counts as 3.5.
        if (limit == ScrollLimit::Elastic && TravelOn(axis).Overshoot() * step < 0) step *= kOvershootResistance;
        content->at.offset[axis] += step;
        if (time::RealDelta() <= 0) continue;
        velocity[axis] = math::Lerp(velocity[axis], step / time::RealDelta(), time::RealDelta() * kVelocityFollowRate);
    }
}

void ScrollView::OnDragEnd(const PointerEvent& /*event*/) {
    if (std::exchange(_dragging, false)) onDragEnd.Raise();
}

void ScrollView::OnWheel(float notches) {
    if (IsInteractable()) MoveWithinEnds(vertical ? Vec2(0, -notches * kWheelStep) : Vec2(notches * kWheelStep, 0));
}

void ScrollView::OnDisable() {
    _dragging = false;
    velocity = {};
}

void ScrollView::OnAfterFrame() {
    if (!content) return;
    for (const int axis : {0, 1}) {
        if (Scrolls(axis)) Glide(axis, time::RealDelta());
    }
    if (bar) SyncBar();
    if (std::exchange(_lastOffset, content->at.offset) != content->at.offset) onScrolled.Raise();
}

void ScrollView::Glide(int axis, float deltaTime) {
    float& offset = content->at.offset[axis];
    const float overshoot = limit == ScrollLimit::None ? 0 : TravelOn(axis).Overshoot();
    if (overshoot != 0 && (limit == ScrollLimit::Clamped || std::abs(overshoot) < 0.1F)) {
        offset += overshoot;
        velocity[axis] = 0;
    } else if (overshoot != 0 && !_dragging) {
        offset = math::SmoothDamp(offset, offset + overshoot, velocity[axis], kSpringSeconds, deltaTime);
    } else if (!_dragging) {
        // The power makes the slowdown independent of the frame rate: 1000 units a second become
        // 80 after one second, in however many frames.
        velocity[axis] =
            std::abs(velocity[axis]) < kRestSpeed ? 0 : velocity[axis] * std::pow(kGlideRetention, deltaTime);
        offset += velocity[axis] * deltaTime;
    }
}

// The list follows a bar that the player or code has moved, and otherwise the bar follows the list.
void ScrollView::SyncBar() {
    const int axis = bar->vertical ? 1 : 0;
    // A value other than the one left by the last sync means that something else moved the bar.
    // Before the first sync there is none, so the list decides.
    if (_barValue && *_barValue != bar->GetValue()) SetPosition(axis, bar->GetValue());
    const Travel travel = TravelOn(axis);
    bar->Object().SetActive(travel.hidden >= 1);
    if (travel.hidden > 0) bar->share = std::max(kLeastBarShare, travel.view / (travel.view + travel.hidden));
    bar->SetValue(Position(axis));
    // Read back because SetValue may change it: past an end, a position of -0.1 is stored as 0.
    _barValue = bar->GetValue();
}

}  // namespace vantorra::ui
