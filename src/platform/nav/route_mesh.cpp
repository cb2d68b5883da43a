/*
 * Turns a grid of heights into a mesh of polygons and answers questions about places, routes and
 * short moves on it. The constructor runs the grid through Recast's stages, packs the outcome into
 * a single Detour tile and opens a query on it. Nearest, FindRoute and Slide first go through
 * Locate, which snaps a point to a polygon. A build that stops early leaves the query null, and
 * Locate then finds nothing, so the mesh is empty instead of broken.
 */
#include "platform/nav/route_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <array>

namespace vantorra::nav {
namespace {

// Heights and step limits become whole multiples of this, so a column 1.3 above the floor of the
// box is stored as 5 cells, or 1.25.
constexpr float kCellHeight = 0.25F;
// In cells. There is only ever one storey, so any headroom will do.
constexpr int kHeadroom = 3;
// Both region sizes are areas in columns: an isolated region smaller than the first is dropped,
// and one smaller than the second is merged into a neighbour where possible.
constexpr int kSmallestRegion = 6;
constexpr int kMergedRegion = 200;
// In columns, as is the edge error: longer border edges are split, and a simplified outline may
// stray from the raw one by that error.
constexpr int kLongestEdge = 16;
constexpr float kEdgeError = 1.0F;
constexpr float kDetailSpacing = 4;
// Detour refuses polygons with more than six corners.
constexpr int kCornersPerPolygon = 6;
// When a search runs out of nodes, Detour returns the best partial route it has.
constexpr int kSearchNodes = 2048;
constexpr int kLongestRoute = 256;
constexpr int kLongestSlide = 16;

struct FreeStage {
    void operator()(rcHeightfield* stage) const { rcFreeHeightField(stage); }
    void operator()(rcCompactHeightfield* stage) const { rcFreeCompactHeightfield(stage); }
    void operator()(rcContourSet* stage) const { rcFreeContourSet(stage); }
    void operator()(rcPolyMesh* stage) const { rcFreePolyMesh(stage); }
    void operator()(rcPolyMeshDetail* stage) const { rcFreePolyMeshDetail(stage); }
};
template <class T>
using Stage = std::unique_ptr<T, FreeStage>;

// Rounds up, so a part of a cell counts as a whole one: a length of 100 in cells of 8 gives 13,
// not 12.5.
int Cells(float length, float cellSize) {
    return math::CeilToInt(length / cellSize);
}

// Gives each column that has a height one solid span from the floor of the box up to it. A column
// without a height gets no span and so becomes a hole in the mesh.
Stage<rcHeightfield> FillField(rcContext& context, const HeightGrid& grid) {
    Stage<rcHeightfield> field(rcAllocHeightfield());
    rcCreateHeightfield(&context, *field, grid.width, grid.depth, &grid.bounds.min.x, &grid.bounds.max.x, grid.cellSize,
                        kCellHeight);
    for (int z = 0; z < grid.depth; ++z) {
        for (int x = 0; x < grid.width; ++x) {
            const std::optional<float>& height = grid.At(x, z);
            if (!height) continue;
            // A height at the very floor would round to 0 and leave a span without thickness,
            // hence the minimum of 1.
            const int top = std::max(1, math::RoundToInt((*height - grid.bounds.min.y) / kCellHeight));
            rcAddSpan(&context, *field, x, z, 0, static_cast<unsigned short>(top), RC_WALKABLE_AREA, 1);
        }
    }
    return field;
}

struct Polygons {
    Stage<rcPolyMesh> outline{rcAllocPolyMesh()};
    Stage<rcPolyMeshDetail> heights{rcAllocPolyMeshDetail()};
};

// Each stage reads what the ones before it wrote, so their order is fixed, and the chain of &&
// stops at the first that fails. Erosion takes whole columns off every edge: a clearance of 8 on
// columns of 8 removes one.
std::optional<Polygons> BuildPolygons(const HeightGrid& grid, float clearance, float maxStep) {
    rcContext context(false);
    const Stage<rcHeightfield> field = FillField(context, grid);
    const Stage<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    const Stage<rcContourSet> contours(rcAllocContourSet());
    Polygons polygons;
    const bool isBuilt = rcBuildCompactHeightfield(&context, kHeadroom, Cells(maxStep, kCellHeight), *field, *open) &&
                         rcErodeWalkableArea(&context, Cells(clearance, grid.cellSize), *open) &&
                         rcBuildDistanceField(&context, *open) &&
                         rcBuildRegions(&context, *open, 0, kSmallestRegion, kMergedRegion) &&
                         rcBuildContours(&context, *open, kEdgeError, kLongestEdge, *contours) &&
                         rcBuildPolyMesh(&context, *contours, kCornersPerPolygon, *polygons.outline) &&
                         rcBuildPolyMeshDetail(&context, *polygons.outline, *open, kDetailSpacing * grid.cellSize,
                                               kCellHeight, *polygons.heights);
    // Detour cannot build a tile without polygons, which is what a grid without heights leads to.
    if (!isBuilt || polygons.outline->npolys == 0) return std::nullopt;
    // The default filter passes only polygons that have some flag.
    std::fill_n(polygons.outline->flags, polygons.outline->npolys, 1);
    return polygons;
}

// Copies pointers, not arrays, so the polygons must outlive the returned value until the tile data
// has been made. Fields left at zero mean no off-mesh links and no bounding volume tree.
dtNavMeshCreateParams DescribeTile(const Polygons& polygons, float maxStep) {
    const rcPolyMesh& outline = *polygons.outline;
    const rcPolyMeshDetail& heights = *polygons.heights;
    dtNavMeshCreateParams tile{};
    tile.verts = outline.verts;
    tile.vertCount = outline.nverts;
    tile.polys = outline.polys;
    tile.polyAreas = outline.areas;
    tile.polyFlags = outline.flags;
    tile.polyCount = outline.npolys;
    tile.nvp = outline.nvp;
    tile.detailMeshes = heights.meshes;
    tile.detailVerts = heights.verts;
    tile.detailVertsCount = heights.nverts;
    tile.detailTris = heights.tris;
    tile.detailTriCount = heights.ntris;
    tile.walkableClimb = maxStep;
    tile.cs = outline.cs;
    tile.ch = outline.ch;
    std::copy_n(outline.bmin, 3, tile.bmin);
    std::copy_n(outline.bmax, 3, tile.bmax);
    return tile;
}

}  // namespace

// The width and depth must be declared before the heights, which are sized from them. Every column
// starts without a height, and the last ones may stick out of the box when the cell doesn't divide
// it evenly.
HeightGrid::HeightGrid(Bounds box, float cell)
    : bounds(box),
      cellSize(cell),
      width(Cells(box.Size().x, cell)),
      depth(Cells(box.Size().z, cell)),
      heights(static_cast<std::size_t>(width * depth)) {}

Vec3 HeightGrid::Center(int x, int z) const {
    return {bounds.min.x + (static_cast<float>(x) + 0.5F) * cellSize, 0,
            bounds.min.z + (static_cast<float>(z) + 0.5F) * cellSize};
}

void RouteMesh::Release::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void RouteMesh::Release::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// Any early return leaves the query null, which is the mark of an empty mesh.
RouteMesh::RouteMesh(const HeightGrid& grid, float clearance, float maxStep)
    : _bounds(grid.bounds), _cellSize(grid.cellSize) {
    const std::optional<Polygons> polygons = BuildPolygons(grid, clearance, maxStep);
    if (!polygons) return;

    dtNavMeshCreateParams tile = DescribeTile(*polygons, maxStep);
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&tile, &data, &size)) return;

    _mesh.reset(dtAllocNavMesh());
    // The flag hands the data to the mesh only when init succeeds; after a failure it is still
    // ours to free.
    if (dtStatusFailed(_mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return;
    }
    // The query keeps a pointer to the mesh. It is declared after the mesh in the class, and so is
    // destroyed before it.
    _query.reset(dtAllocNavMeshQuery());
    _query->init(_mesh.get(), kSearchNodes);
}

RouteMesh::~RouteMesh() = default;

// Clamps the point into the box, then searches one cell to each side and, failing that, the whole
// box. The reach is measured from the centre both ways, so the full size covers the box from any
// point inside.
std::optional<RouteMesh::Place> RouteMesh::Locate(Vec3 point) const {
    if (!_query) return std::nullopt;
    const dtQueryFilter filter;
    const Vec3 inside = glm::clamp(point, _bounds.min, _bounds.max);
    // Nearly every question is about a point on the mesh, so look close by first.
    for (const Vec3& reach : {Vec3(_cellSize, _bounds.Size().y, _cellSize), _bounds.Size()}) {
        Place place;
        // Leaves the polygon at 0 when nothing lies within reach.
        _query->findNearestPoly(&inside.x, &reach.x, &filter, &place.polygon, &place.point.x);
        if (place.polygon != 0) return place;
    }
    return std::nullopt;
}

std::optional<Vec3> RouteMesh::Nearest(Vec3 point) const {
    const std::optional<Place> place = Locate(point);
    return place ? std::optional(place->point) : std::nullopt;
}

List<Vec3> RouteMesh::FindRoute(Vec3 from, Vec3 to) const {
    const std::optional<Place> start = Locate(from);
    std::optional<Place> end = Locate(to);
    if (!start || !end) return {};

    const dtQueryFilter filter;
    std::array<dtPolyRef, kLongestRoute> polygons{};
    int polygonCount = 0;
    // Finds the chain of polygons first. If the goal can't be reached, the chain ends at the
    // polygon found nearest to it, and the straight path below is then cut off there.
    _query->findPath(start->polygon, end->polygon, &start->point.x, &end->point.x, &filter, polygons.data(),
                     &polygonCount, kLongestRoute);
    if (polygonCount == 0) return {};

    std::array<Vec3, kLongestRoute> corners;
    int cornerCount = 0;
    _query->findStraightPath(&start->point.x, &end->point.x, polygons.data(), polygonCount, &corners[0].x, nullptr,
                             nullptr, &cornerCount, kLongestRoute);
    if (cornerCount == 0) return {};
    // The first corner is the start itself and is dropped: four corners give a list of three, and
    // a lone one gives an empty list.
    return {corners.begin() + 1, corners.begin() + cornerCount};
}

// Starts from the nearest place on the mesh, so a `from` that lies off it is pulled back on.
// Without such a place nothing moves.
Vec3 RouteMesh::Slide(Vec3 from, Vec3 to) const {
    const std::optional<Place> start = Locate(from);
    if (!start) return from;

    const dtQueryFilter filter;
    std::array<dtPolyRef, kLongestSlide> visited{};
    int visitedCount = 0;
    Vec3 end = start->point;
    _query->moveAlongSurface(start->polygon, &start->point.x, &to.x, &filter, &end.x, visited.data(), &visitedCount,
                             kLongestSlide);
    // Detour's move doesn't fit the end to the surface's height, so that is read from the last
    // polygon visited, with the start's height as a fallback.
    float height = start->point.y;
    if (visitedCount > 0) _query->getPolyHeight(visited[static_cast<std::size_t>(visitedCount - 1)], &end.x, &height);
    return {end.x, height, end.z};
}

}  // namespace vantorra::nav
