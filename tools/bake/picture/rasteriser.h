#pragma once

#include <functional>

#include "bake/model/model.h"

namespace vantorra::bake {

// A pinhole camera. Screen points are pixels from the top left, with the distance along the view as their Z.
struct Lens {
    glm::vec3 eye;
    glm::mat3 axes;
    glm::ivec2 size;
    glm::vec2 middle;
    float focal = 1;

    Lens(glm::vec3 from, glm::vec3 target, float fieldOfView, glm::ivec2 pictureSize);

    glm::vec3 Project(glm::vec3 point) const;

    // The way through a pixel, scaled to one unit of Z.
    glm::vec3 Ray(int x, int y) const;

    // Zooms and shifts until the mesh fills the given share of the picture.
    void Frame(const Mesh& mesh, float share);
};

// Called for each pixel of a triangle with its distance and the weights of the three corners.
using PixelVisitor = std::function<void(int x, int y, float distance, glm::vec3 weights)>;

void Rasterise(const Triangle& triangle, const Lens& lens, const PixelVisitor& visit);

}  // namespace vantorra::bake
