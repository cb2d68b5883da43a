/*
 * Helps with horizontal scrolling: one component scrolls a view to bring an item to the middle,
 * the other fades an arrow by the scroll position and scrolls on a click. Both work with
 * normalized positions, where 0 is the left end and 1 the right.
 */
#include "menu/widgets/scroll_helpers.h"

#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_view.h"

namespace vantorra {
namespace {

std::string ToText(Vec2 vector) {
    return fmt::format("({:.1f}, {:.1f})", vector.x, vector.y);
}

}  // namespace

REGISTER_COMPONENT(ScrollRectEnsureVisible);
REGISTER_COMPONENT(ScrollRectIndicator);

void ScrollRectEnsureVisible::Describe(Type<ScrollRectEnsureVisible>& type) {
    DESCRIBE_FIELDS(AnimTime, Log, MaskTransform);
}

void ScrollRectEnsureVisible::CenterOnItemHorizontal(Ref<ui::Box> target, float offset) {
    if (Log) log::Info("Updating scrollrect for item: " + target->Object().Name());
    ui::ScrollView& view = *Get<ui::ScrollView>();
    const Vec2 half = MaskTransform->Size() / 2.0F;
    const Rect content = view.content->LocalRect();
    const Vec2 size = content.Size();

    // From the content's top left corner, wherever its pivot is.
    const Vec2 topLeft(content.x, content.Max().y);
    const Vec2 place = view.content->ScreenToLocal(target->ScreenPosition()) - topLeft + target->Size() / 4.0F;
    // The lower bound of 1 avoids dividing by zero when the content is no wider than half the
    // mask.
    const float across = math::Clamp01(place.x / std::max(size.x - half.x, 1.0F));
    const float up = 1 - math::Clamp01(-place.y / std::max(size.y - half.y, 1.0F));
    const Vec2 halfShare = half / glm::max(size, Vec2(1));
    // Shifts the share so that the item sits near the middle of the mask. With content 1000 wide,
    // a mask of 200 and a place of 450, across is 0.5 and the result 0.45. The offset is a share
    // of the scroll range, added before clamping. The vertical part goes to the log alone.
    const Vec2 position(math::Clamp01(across - (1 - across) * halfShare.x + offset),
                        math::Clamp01(up + up * halfShare.y));

    if (Log) {
        log::Info(
            fmt::format("Target normalized position [{3}]\r\nMask half size [{0}]\r\nContent size: [{1}]\r\n"
                        "Target relative position [{2}]",
                        ToText(half), ToText(size), ToText(place), ToText(position)));
    }
    view.SetHorizontalPosition(position.x);
}

void ScrollRectIndicator::Describe(Type<ScrollRectIndicator>& type) {
    DESCRIBE_FIELDS(FADE_OFFSET, ALPHA_MULTIPLER, ON_CLICK_OFFSET, ON_CLICK_VELOCITY, Scroll, Orientation);
    DESCRIBE_OPERATIONS(OnIndicatorClick);
}

float ScrollRectIndicator::Direction() const {
    if (Orientation == IndicatorOrientation::None) return 0;
    return Orientation == IndicatorOrientation::Right ? 1 : -1;
}

// The left arrow fades out towards the left end and the right one towards the right end. With a
// FADE_OFFSET of 0.1 and an ALPHA_MULTIPLER of 10, the left arrow at 0.05 and the right one at
// 0.95 both get 0.5.
float ScrollRectIndicator::GetAlpha() const {
    if (Orientation == IndicatorOrientation::None) return 0;
    const float position = Scroll->HorizontalPosition();
    if (Orientation == IndicatorOrientation::Left) return math::Clamp(position, 0, FADE_OFFSET) * ALPHA_MULTIPLER;
    return 1 - math::Clamp(position - (1 - FADE_OFFSET), 0, FADE_OFFSET) * ALPHA_MULTIPLER;
}

void ScrollRectIndicator::OnFrame() {
    ui::Group& group = *Get<ui::Group>();
    group.alpha = GetAlpha();
    // A fully faded arrow must not catch the pointer, or it would block whatever lies beneath it.
    group.interactable = group.blocksPointer = group.alpha > 0;
}

void ScrollRectIndicator::OnIndicatorClick() {
    if (Get<ui::Group>()->alpha <= 0) return;
    Scroll->SetHorizontalPosition(Scroll->HorizontalPosition() + GetOnClickOffset());
    // The velocity keeps the content gliding after the jump.
    Scroll->velocity = {GetOnClickVelocity(), 0};
}

}  // namespace vantorra
