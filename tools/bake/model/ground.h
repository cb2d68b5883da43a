#pragma once

#include <map>
#include <optional>

#include "bake/model/model.h"

namespace vantorra::bake {

// Finds the highest surface of a mesh above any point of the map. The mesh must outlive it.
class Ground {
public:
    struct Spot {
        float height;
        glm::vec3 normal;
    };

    explicit Ground(const Mesh& mesh);

    std::optional<Spot> At(glm::vec2 point) const;

private:
    std::map<std::pair<int, int>, std::vector<const Triangle*>> _buckets;
};

}  // namespace vantorra::bake
