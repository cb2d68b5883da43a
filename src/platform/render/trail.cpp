/*
 * Draws ribbons that turn their flat side to the camera. Trail and Line gather joints in different
 * ways and pass them to Ribbon::Draw, which places a quad between neighbouring joints. Trail
 * records marks of where its object has been in OnAfterFrame, and its Submit joins them from the
 * object back to the oldest. Line spreads its given points evenly over 0..1.
 */
#include "platform/render/trail.h"

#include "platform/render/draw_queue.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kThinnestPixels = 3;
// Far tracers are dimmed no further than this, because the player has to see where fire comes from.
constexpr float kFaintestWhenThin = 0.85F;
// A ribbon that passes the lens fades out between these shares of the screen's height.
constexpr float kFadeFromScreenShare = 0.1F;
constexpr float kGoneAtScreenShare = 0.4F;

// A cut across the ribbon at one joint. `side` reaches from the centre to one edge.
struct CrossSection {
    Vec3 center;
    Vec3 side;
    Pixel color;
};

}  // namespace

REGISTER_COMPONENT(Trail);
REGISTER_COMPONENT(Line);

void Ribbon::Describe(Type<Ribbon>& type) {
    DESCRIBE_FIELDS(width, widthAlong, colorAlong, glow);
}

void Ribbon::Draw(std::span<const Joint> joints, DrawQueue& queue) const {
    const View& view = queue.GetView();
    const auto cut = [&](size_t index) {
        const Joint& joint = joints[index];
        // Runs from the previous joint to the next, so that the two quads at a bend meet in the
        // same cut. The first and last joint use themselves in place of the missing neighbour.
        const Vec3 direction =
            joints[std::min(index + 1, joints.size() - 1)].position - joints[std::max<size_t>(index, 1) - 1].position;
        // The size in the world of one screen pixel at this distance.
        const float pixel = glm::distance(joint.position, view.eye) * view.pixelSize;
        const float wanted = width * (widthAlong.keys.empty() ? 1 : widthAlong.Evaluate(joint.along));
        const float drawn = std::max(wanted, pixel * kThinnestPixels);

        Color color = colorAlong.Evaluate(joint.along);
        // A joint exactly at the eye has a pixel size of zero, by which the screen share cannot be
        // divided.
        if (pixel > 0) {
            // A ribbon widened to the minimum is dimmed in return: one that should be a single
            // pixel wide keeps a third of its alpha, or 0.85 if it glows.
            color.a *= std::max(wanted / drawn, glow > 0 ? kFaintestWhenThin : 0);
            // A ribbon that takes up a quarter of the screen's height is half faded.
            color.a *= math::InverseLerp(kGoneAtScreenShare, kFadeFromScreenShare, drawn / pixel / view.heightInPixels);
        }
        const Vec3 side = math::Normalize(glm::cross(direction, joint.position - view.eye)) * drawn / 2.0F;
        return CrossSection{joint.position, side, queue.SpriteColor(color, glow)};
    };

    const Rect band = PlaceInSpriteSheet(SpriteShape::Band);
    const Vec2 top(band.Center().x, band.y);
    const Vec2 bottom(band.Center().x, band.Max().y);
    std::optional<CrossSection> last;
    for (size_t i = 1; i < joints.size(); ++i) {
        // A sphere of this size around the joint holds the whole segment.
        const float reach = glm::distance(joints[i].position, joints[i - 1].position) + width;
        if (!view.frustum.Touches(joints[i].position, reach)) {
            // The cut at this joint was not made, so the next visible segment has to make its own.
            last.reset();
            continue;
        }
        const CrossSection from = last ? *last : cut(i - 1);
        const CrossSection to = cut(i);
        last = to;
        if (from.color == Pixel{} && to.color == Pixel{}) continue;
        queue.AddSprite({{{from.center + from.side, top, from.color},
                          {to.center + to.side, top, to.color},
                          {to.center - to.side, bottom, to.color},
                          {from.center - from.side, bottom, from.color}}},
                        glow);
    }
}

void Trail::Describe(Type<Trail>& type) {
    type.Base<Ribbon>();
    DESCRIBE_FIELDS(time, spacing);
    DESCRIBE_OPERATIONS(Clear);
}

void Trail::OnDisable() {
    Renderer::OnDisable();
    // Without this, a trail that is enabled again elsewhere would stretch from its old marks.
    Clear();
}

void Trail::OnAfterFrame() {
    const float now = time::Now();
    const auto firstAlive =
        std::find_if(_marks.begin(), _marks.end(), [&](const Mark& mark) { return now - mark.time < time; });
    // One dead mark stays, so that the tail shrinks smoothly toward the next.
    const bool keepsTail = firstAlive != _marks.begin() && firstAlive != _marks.end();
    // Marks are stored oldest first, so the dead ones are at the front. When all are dead, all go.
    _marks.erase(_marks.begin(), keepsTail ? firstAlive - 1 : firstAlive);

    const Vec3 place = Object().Position();
    // An object at rest lets its marks expire and then sets a new one in place.
    if (time > 0 && (_marks.empty() || glm::distance(_marks.back().position, place) >= spacing)) {
        _marks.push_back({place, now});
    }
}

void Trail::Submit(DrawQueue& queue) {
    if (_marks.empty() || time <= 0) return;
    const auto ageOf = [&](const Mark& mark) { return (time::Now() - mark.time) / time; };

    std::vector<Joint> joints = {{Object().Position(), ageOf(_marks.back())}};
    for (auto mark = _marks.rbegin(); mark != _marks.rend(); ++mark) {
        const Joint before = joints.back();
        // Joints in the same place would leave the ribbon without a direction.
        if (mark->position == before.position) continue;
        const float age = ageOf(*mark);
        // The dead mark is pulled in to where the age would be 1: between ages 0.9 and 1.1 the
        // ribbon ends halfway.
        const float kept = age > 1 ? math::InverseLerp(before.along, age, 1) : 1;
        joints.push_back({math::Lerp(before.position, mark->position, kept), std::min(age, 1.0F)});
    }
    Draw(joints, queue);
}

void Line::Describe(Type<Line>& type) {
    type.Base<Ribbon>();
    DESCRIBE_FIELDS(points, isInWorldSpace);
}

void Line::Submit(DrawQueue& queue) {
    // A single point has no direction, and the division below would be by zero.
    if (points.Count() < 2) return;
    std::vector<Joint> joints;
    for (const Vec3& point : points) {
        const float along = static_cast<float>(joints.size()) / static_cast<float>(points.size() - 1);
        joints.push_back({isInWorldSpace ? point : Object().PointToWorld(point), along});
    }
    Draw(joints, queue);
}

}  // namespace vantorra
