#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/resources.h"
#include "platform/render/gl/warm_up.h"

namespace vantorra::gl {

// Draws a DrawList over the bound target.
class OverlayPass {
public:
    OverlayPass(Programs& programs, Resources& resources);

    // With `recorded`, notes the draws down instead of making them.
    void Draw(const DrawList& list, Vec2 screenSize, std::vector<WarmDraw>* recorded = nullptr);

private:
    Resources& _resources;
    const Program& _plain;
    const Program& _textured;
    Geometry _geometry;
};

}  // namespace vantorra::gl
