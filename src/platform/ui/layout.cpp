/*
 * Shares out a rectangle among children in rows, columns and grids, and measures how much room
 * they need. Arrange answers in the order of the children given, with y growing upwards, so
 * columns and grid rows are counted down from the top. A Stack first gathers a Claim from each
 * child, turns the claims into lengths and then walks along its axis; Measure reuses those lengths
 * so that a row's texts are measured at the widths they will get.
 */
#include "platform/ui/layout.h"

#include <numeric>

#include "platform/content/node.h"
#include "platform/scene/type.h"
#include "platform/ui/detail/frames.h"

namespace vantorra::ui {
namespace {

// What a child asks of a row or column along its axis.
struct Claim {
    float length = 0;
    // Its weight in sharing the spare room.
    float grow = 0;
    bool isContent = false;
};

bool Stretches(const Placement& at, int axis) {
    return !at.automatic[axis] && at.anchorMin[axis] != at.anchorMax[axis];
}

Claim ClaimOf(const SceneObject& child, int axis, const Rect& inside) {
    const Box* box = Parts(child).box;
    if (box == nullptr) {
        // A column passes its width on, since the height of content can depend on it; a row asks
        // for the width itself and so passes none.
        return {MeasureContent(child, axis == 1 ? std::optional(inside.width) : std::nullopt)[axis], 0, true};
    }
    if (Stretches(box->at, axis)) return {0, box->grow, false};
    return {PlaceIn(child, inside).Size()[axis], 0, box->at.automatic[axis]};
}

// The size that a child needs. Where it stretches, that is its content's and its margins.
Vec2 NeedOf(const SceneObject& child, std::optional<float> width) {
    const Box* box = Parts(child).box;
    if (box == nullptr) return MeasureContent(child, width);
    const Placement& at = box->at;
    const bool fixedWidth = !Stretches(at, 0) && !at.automatic.x;
    const bool fixedHeight = !Stretches(at, 1) && !at.automatic.y;
    if (fixedWidth && fixedHeight) return at.size;
    // Where the child stretches, its size is relative to the room: with -20, a width of 200 leaves
    // 180 for the content, and subtracting the size below adds the 20 back.
    if (width) *width += at.size.x;
    const Vec2 content = MeasureContent(child, fixedWidth ? at.size.x : width) - at.size;
    return {fixedWidth ? at.size.x : content.x, fixedHeight ? at.size.y : content.y};
}

// Gives 0, 0.5 or 1, and so relies on the order of the values in Justify.
float ShareOf(Justify justify) {
    return static_cast<float>(justify) / 2;
}

float Sum(const std::vector<float>& lengths) {
    return std::accumulate(lengths.begin(), lengths.end(), 0.0F);
}

}  // namespace

REGISTER_COMPONENT(Row);
REGISTER_COMPONENT(Column);
REGISTER_COMPONENT(Grid);

Rect Padding::Inside(const Rect& rect) const {
    // The offset is the bottom, not the top, because a rectangle starts at its lower left. Padding
    // larger than the rectangle leaves a size of 0, never a negative one.
    return RectAt(rect.Min() + Vec2(left, bottom), glm::max(rect.Size() - Total(), 0.0F));
}

Padding Padding::FromContent(const content::Node& node) {
    if (node.IsList() && node.Items().size() == 4) {
        const Vec4 sides = node.Vector4();
        return {sides[0], sides[1], sides[2], sides[3]};
    }
    const Vec2 axes = node.Vector2();
    return {axes.x, axes.y, axes.x, axes.y};
}

void Layout::Describe(Type<Layout>& type) {
    DESCRIBE_FIELDS(pad, justify);
}

void Stack::Describe(Type<Stack>& type) {
    type.Base<Layout>();
    DESCRIBE_FIELDS(gap);
}

void Row::Describe(Type<Row>& type) {
    type.Base<Stack>();
}

void Column::Describe(Type<Column>& type) {
    type.Base<Stack>();
}

// An empty text leaves no gap behind.
float Stack::Gaps(const std::vector<float>& lengths) const {
    const auto count = std::count_if(lengths.begin(), lengths.end(), [](float length) { return length > 0; });
    return gap * static_cast<float>(std::max(count - 1, 0L));
}

// When room is short, the children that are as long as their content give way, since texts can shrink.
std::vector<float> Stack::Lengths(Children children, const Rect& inside) const {
    std::vector<Claim> claims;
    std::vector<float> lengths;
    // One gap is added up front because each child below takes one with it, though the last needs
    // none. In 316 with a gap of 8, a child of 100 and two growing ones leave 324 - 108 - 8 - 8 =
    // 200; weights of 1 and 3 make that 50 and 150.
    float spare = inside.Size()[_axis] + gap;
    float weights = 0;
    float contents = 0;
    for (const SceneObject* child : children) {
        const Claim& claim = claims.emplace_back(ClaimOf(*child, _axis, inside));
        if (claim.length > 0 || claim.grow > 0) spare -= claim.length + gap;
        weights += claim.grow;
        contents += claim.isContent ? claim.length : 0;
    }
    for (const Claim& claim : claims) {
        float length = claim.length;
        if (spare > 0 && claim.grow > 0) length += spare * claim.grow / weights;
        // With 100 too little and contents of 150 and 50, both are halved to 75 and 25. They stop
        // at 0, and fixed lengths are not touched.
        if (spare < 0 && claim.isContent && contents > 0) length *= std::max(0.0F, 1 + spare / contents);
        lengths.push_back(length);
    }
    return lengths;
}

std::vector<Rect> Stack::Arrange(Children children, const Rect& area) const {
    const Rect inside = pad.Inside(area);
    const std::vector<float> lengths = Lengths(children, inside);
    // Growing children have used up the spare room by now, so `justify` shows only without them.
    float passed = (inside.Size()[_axis] - Sum(lengths) - Gaps(lengths)) * ShareOf(justify);
    std::vector<Rect> places;
    for (size_t index = 0; index < children.size(); ++index) {
        const float length = lengths[index];
        if (_axis == 0) {
            const Rect own = PlaceIn(*children[index], inside, length);
            places.push_back({inside.x + passed, own.y, length, own.height});
        } else {
            const Rect own = PlaceIn(*children[index], inside);
            places.push_back({own.x, inside.Max().y - passed - length, own.width, length});
        }
        // A child without length still gets its rectangle, to keep the indices matched, but adds
        // no gap.
        if (length > 0) passed += length + gap;
    }
    return places;
}

Vec2 Stack::Measure(Children children, std::optional<float> width) const {
    if (width) *width = std::max(*width - pad.Total().x, 0.0F);
    // The height is left at 0, as only the horizontal axis is read here.
    const std::vector<float> widths = _axis == 0 && width ? Lengths(children, {0, 0, *width, 0}) : std::vector<float>();
    std::vector<float> lengths;
    float thickness = 0;
    for (size_t index = 0; index < children.size(); ++index) {
        const Vec2 need = NeedOf(*children[index], widths.empty() ? width : widths[index]);
        lengths.push_back(need[_axis]);
        thickness = std::max(thickness, need[1 - _axis]);
    }
    const float length = Sum(lengths) + Gaps(lengths);
    return (_axis == 0 ? Vec2(length, thickness) : Vec2(thickness, length)) + pad.Total();
}

void Grid::Describe(Type<Grid>& type) {
    type.Base<Layout>();
    DESCRIBE_FIELDS(cell, gap, columns, sortByName);
}

int Grid::ColumnsIn(float width) const {
    if (columns > 0) return columns;
    // The last column needs no gap, so one is added to the width: 316 with cells of 100 and gaps
    // of 8 gives 324 / 108 = 3. The small extra keeps rounding from losing a column that fits
    // exactly.
    return cell.x > 0 ? std::max(1, math::FloorToInt((width + gap.x + 0.01F) / (cell.x + gap.x))) : 1;
}

std::vector<Rect> Grid::Arrange(Children children, const Rect& area) const {
    const Rect inside = pad.Inside(area);
    const int count = ColumnsIn(inside.width);
    const Vec2 pitch(cell.x > 0 ? cell.x + gap.x : (inside.width + gap.x) / static_cast<float>(count), cell.y + gap.y);
    const auto used = static_cast<float>(std::min(count, static_cast<int>(children.size())));
    // Only columns in use are justified: two cells of 100 in a width of 424 are centered with 108
    // free on each side. An unfinished last row keeps this same left edge.
    const float left = inside.x + (inside.width + gap.x - pitch.x * used) * ShareOf(justify);

    std::vector<size_t> order(children.size());
    std::iota(order.begin(), order.end(), 0);
    if (sortByName) {
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return children[a]->Name() < children[b]->Name(); });
    }
    std::vector<Rect> places(children.size());
    for (int slot = 0; slot < std::ssize(order); ++slot) {
        const Vec2 step = Vec2(slot % count, slot / count) * pitch;
        // Slots follow the sorted order, but each rectangle is stored at its child's own index.
        places[order[slot]] = RectAt({left + step.x, inside.Max().y - step.y - cell.y}, pitch - gap);
    }
    return places;
}

Vec2 Grid::Measure(Children children, std::optional<float> width) const {
    const int total = static_cast<int>(children.size());
    if (total == 0) return pad.Total();
    // With neither a width nor a column count, all children are measured as a single row.
    // Otherwise the rows are rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3.
    const int count = width || columns > 0 ? ColumnsIn(width.value_or(0) - pad.Total().x) : total;
    return Vec2(std::min(count, total), (total + count - 1) / count) * (cell + gap) - gap + pad.Total();
}

}  // namespace vantorra::ui
