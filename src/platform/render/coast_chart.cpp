/*
 * Charts the land around a point from above, as a square image of shallow water and closeness to
 * the shore. AddLand marks heights and water lines on the grid; Paint then spreads the shore
 * distances and colours the cells, so land has to be added before it. Horizontal coordinates are
 * counted in cells, while heights stay in world units with the water at 0, the height of the
 * centre.
 */
#include "platform/render/coast_chart.h"

#include "platform/render/texture.h"

namespace vantorra {
namespace {

constexpr float kFar = 1e6F;
constexpr float kDiagonal = 1.41421356F;
constexpr int kRimCells = 24;

Vec2 Flat(Vec3 point) {
    return {point.x, point.z};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float share = math::Clamp01(glm::dot(point - from, along) / (glm::dot(along, along) + 1e-9F));
    return glm::distance(point, from + along * share);
}

// Visits the middle of every cell in that box.
template <class Visit>
void ForCells(Vec2 low, Vec2 high, int size, Visit visit) {
    // Cell n has its middle at n + 0.5, so a box from 1.2 to 3.6 covers cells 1 to 3. The uneven
    // limits leave the range empty when the box lies off the grid.
    const glm::ivec2 first(glm::clamp(glm::ceil(low - 0.5F), 0.0F, static_cast<float>(size)));
    const glm::ivec2 last(glm::clamp(glm::floor(high - 0.5F), -1.0F, static_cast<float>(size - 1)));
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            visit(Vec2(x + 0.5F, y + 0.5F), y * size + x);
        }
    }
}

}  // namespace

CoastChart::CoastChart(Vec3 center, float reach, int size)
    : _corner(center - Vec3(reach, 0, reach)),
      _cellSize(2 * reach / static_cast<float>(size)),
      _size(size),
      _heights(static_cast<size_t>(size) * size, -kFar),
      _shoreDistances(_heights.size(), kFar) {}

void CoastChart::AddLand(const Mesh& mesh, const Mat4& matrix, float depth) {
    const auto corner = [&](size_t index) {
        const Vec3 world(matrix * Vec4(mesh.positions[mesh.indices[index]], 1));
        return (world - _corner) / Vec3(_cellSize, 1, _cellSize);
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = corner(i);
        const Vec3 b = corner(i + 1);
        const Vec3 c = corner(i + 2);
        const auto [lowest, highest] = std::minmax({a.y, b.y, c.y});
        if (lowest > 0 || highest < -depth) continue;
        AddTriangle(a, b, c);
        if (highest > 0) AddWaterLine(a, b, c);
    }
}

void CoastChart::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const float area = Cross(Flat(b - a), Flat(c - a));
    // A triangle seen edge-on covers no cells, but AddLand still takes its water line.
    if (std::abs(area) < 1e-6F) return;
    const Vec2 low = Flat(glm::min(a, glm::min(b, c)));
    const Vec2 high = Flat(glm::max(a, glm::max(b, c)));
    ForCells(low, high, _size, [&](Vec2 point, int cell) {
        const float towardB = Cross(point - Flat(a), Flat(c - a)) / area;
        const float towardC = Cross(Flat(b - a), point - Flat(a)) / area;
        // The slack keeps cells on an edge shared by two triangles from falling between them.
        if (std::min({towardB, towardC, 1 - towardB - towardC}) < -1e-4F) return;
        _heights[cell] = std::max(_heights[cell], a.y + (b.y - a.y) * towardB + (c.y - a.y) * towardC);
    });
}

void CoastChart::AddWaterLine(Vec3 a, Vec3 b, Vec3 c) {
    std::vector<Vec2> ends;
    for (const auto& [from, to] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) {
        // AddLand passes triangles with corners on both sides of the water, 0 counting as below,
        // so exactly two edges cross. Heights of 3 and -1 cross at 0.75 of the way.
        if ((from.y > 0) != (to.y > 0)) ends.push_back(Flat(glm::mix(from, to, from.y / (from.y - to.y))));
    }
    constexpr float kExactCells = 2;
    ForCells(glm::min(ends[0], ends[1]) - kExactCells, glm::max(ends[0], ends[1]) + kExactCells, _size,
             [&](Vec2 point, int cell) {
                 _shoreDistances[cell] = std::min(_shoreDistances[cell], DistanceToSegment(point, ends[0], ends[1]));
             });
}

// Two sweeps carry the known distances outward, one from each corner.
std::vector<float> CoastChart::DistancesToShore() const {
    std::vector<float> distances = _shoreDistances;
    float* cells = distances.data();
    // The sweeps leave out the first and last rows so that every neighbour they read lies inside
    // the array.
    const int first = _size + 1;
    const int last = _size * _size - 1 - first;
    for (const int step : {1, -1}) {
        const int row = step * _size;
        for (int cell = step > 0 ? first : last; cell >= first && cell <= last; cell += step) {
            // Works in place, so a distance travels along the whole sweep. The steps add up
            // slightly long: two across and one down make 2.41, not 2.24.
            const float straight = std::min(cells[cell - step], cells[cell - row]) + 1;
            const float diagonal = std::min(cells[cell - row - 1], cells[cell - row + 1]) + kDiagonal;
            cells[cell] = std::min(cells[cell], std::min(straight, diagonal));
        }
    }
    return distances;
}

Image CoastChart::Paint(float clearDepth, float surfWidth) const {
    const std::vector<float> distances = DistancesToShore();
    Image chart(_size, _size, kOpaqueBlack);
    for (int y = 1; y < _size - 1; ++y) {
        for (int x = 1; x < _size - 1; ++x) {
            const int cell = y * _size + x;
            // Cells above the water count as the shore itself. With cells of 10 and a surf width
            // of 60, a distance of 3 cells gives 0.5.
            const float nearness = _heights[cell] > 0 ? 1 : 1 - distances[cell] * _cellSize / surfWidth;
            // The depth alone gives 1 at the surface and 0 at clearDepth. Closeness to the shore
            // sets a lower limit, so a nearness of 0.5 gives at least 0.35 even where no bed was
            // charted.
            const float shallowness = std::max(1 + _heights[cell] / clearDepth, nearness * 0.7F);
            if (shallowness <= 0) continue;
            // Fades the chart to black toward its border: 6 cells in, the factor is 6 / 24 = 0.25.
            const float rim = std::min({x, y, _size - 1 - x, _size - 1 - y, kRimCells}) / static_cast<float>(kRimCells);
            chart.pixels[cell] = ToPixel({shallowness * rim, nearness * rim, 0, 1});
        }
    }
    return chart;
}

}  // namespace vantorra
