/*
 * Projects points through a pinhole camera and finds the pixels that a triangle covers. Rasterise
 * takes a pixel rectangle from ScreenBounds, then solves for the corner weights at each pixel
 * centre and passes hits to the visitor. It keeps no depth itself, so callers compare the
 * distances they are given.
 */
#include "bake/picture/rasteriser.h"

#include <algorithm>

namespace vantorra::bake {
namespace {

// Edges are cut this far in front of the eye, so that Project does not divide by a depth near
// zero.
constexpr float kNearest = 0.2F;

// The pixels that a triangle can touch. What lies behind the camera is cut off first.
Bounds ScreenBounds(const Triangle& triangle, const Lens& lens) {
    Bounds bounds;
    for (int corner = 0; corner < 3; ++corner) {
        const glm::vec3 from = triangle.corners[corner].position;
        const glm::vec3 to = triangle.corners[(corner + 1) % 3].position;
        const float fromDepth = glm::dot(from - lens.eye, lens.axes[2]) - kNearest;
        const float toDepth = glm::dot(to - lens.eye, lens.axes[2]) - kNearest;
        if (fromDepth >= 0) bounds.Add(lens.Project(from));
        // An edge that crosses the near plane adds its cut point: depths of 3 and -1 put it 3 / (3
        // + 1) = 0.75 of the way along.
        if ((fromDepth >= 0) != (toDepth >= 0))
            bounds.Add(lens.Project(glm::mix(from, to, fromDepth / (fromDepth - toDepth))));
    }
    return bounds;
}

}  // namespace

// The focal length is in pixels and follows from the height: 400 pixels at 90 degrees give 200 /
// tan(45) = 200. The initialisers need size, middle and focal declared in that order.
Lens::Lens(glm::vec3 from, glm::vec3 target, float fieldOfView, glm::ivec2 pictureSize)
    : eye(from),
      size(pictureSize),
      middle(glm::vec2(size) * 0.5F),
      focal(middle.y / std::tan(glm::radians(fieldOfView) / 2)) {
    const glm::vec3 forward = glm::normalize(target - from);
    // The view must not point straight up or down, where this cross product is zero. The second
    // axis points down, as pixel rows do.
    const glm::vec3 right = glm::normalize(glm::cross({0, 1, 0}, forward));
    axes = {right, -glm::cross(forward, right), forward};
}

glm::vec3 Lens::Project(glm::vec3 point) const {
    const glm::vec3 seen = (point - eye) * axes;
    return {middle + glm::vec2(seen) * focal / seen.z, seen.z};
}

glm::vec3 Lens::Ray(int x, int y) const {
    return axes * glm::vec3((glm::vec2(x, y) + 0.5F - middle) / focal, 1);
}

void Lens::Frame(const Mesh& mesh, float share) {
    Bounds bounds;
    for (const Triangle& triangle : mesh) {
        for (const Vertex& corner : triangle.corners) {
            bounds.Add(Project(corner.position));
        }
    }
    const float zoom = share * std::min(size.x / bounds.Size().x, size.y / bounds.Size().y);
    // Moves the mesh to the centre: with a centre of 100, a mesh middle of 80 and a zoom of 2, the
    // new middle is 140, and the mesh lands at 140 - 20 * 2 = 100.
    middle = glm::vec2(size) * 0.5F + (middle - glm::vec2(bounds.Middle())) * zoom;
    focal *= zoom;
}

// Tests each pixel's ray against the planes through the eye and the edges, which needs no clipping.
void Rasterise(const Triangle& triangle, const Lens& lens, const PixelVisitor& visit) {
    const Bounds bounds = ScreenBounds(triangle, lens);
    const glm::vec2 screen = lens.size;
    const glm::ivec2 low = glm::clamp(glm::vec2(bounds.low), glm::vec2(0), screen);
    const glm::ivec2 high = glm::clamp(glm::vec2(bounds.high) + 1.0F, glm::vec2(0), screen);
    if (low.x >= high.x || low.y >= high.y) return;

    const glm::dvec3 a = triangle.corners[0].position - lens.eye;
    const glm::dvec3 b = triangle.corners[1].position - lens.eye;
    const glm::dvec3 c = triangle.corners[2].position - lens.eye;
    // Expresses a ray as a weighted sum of the three corners. The weights are linear in the pixel
    // position, so one column further adds a constant step.
    const glm::dmat3 toWeights = glm::inverse(glm::dmat3(a, b, c)) * glm::dmat3(lens.axes);
    const glm::dvec3 step = toWeights[0] / static_cast<double>(lens.focal);
    for (int y = low.y; y < high.y; ++y) {
        glm::dvec3 weights =
            toWeights *
            glm::dvec3((glm::dvec2(low.x, y) + 0.5 - glm::dvec2(lens.middle)) / static_cast<double>(lens.focal), 1);
        for (int x = low.x; x < high.x; ++x, weights += step) {
            // Weights are all positive inside the triangle for either corner order. Written as a
            // negation, the test also rejects NaN.
            if (!(weights.x >= 0 && weights.y >= 0 && weights.z >= 0)) continue;
            // Weights of 0.1, 0.05 and 0.05 add up to 0.2, so the distance is 5 and the scaled
            // weights are 0.5, 0.25 and 0.25.
            const double distance = 1 / (weights.x + weights.y + weights.z);
            visit(x, y, static_cast<float>(distance), weights * distance);
        }
    }
}

}  // namespace vantorra::bake
