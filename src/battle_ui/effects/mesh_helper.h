#pragma once

#include "platform/render/mesh.h"

namespace vantorra {

class MeshHelper {
public:
    struct Margins {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    // Refills the mesh with a nine-slice rectangle around the origin, in the x-y plane.
    static void BuildFluidRect(Mesh& mesh, float width, float height, float textureWidth, float textureHeight,
                               Margins textureOffset);
    static void BuildFluidRect(Mesh& mesh, float width, float height, float textureWidth, float textureHeight,
                               int textureOffset);
};

}  // namespace vantorra
