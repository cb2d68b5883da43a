/*
 * Draws the batches of a DrawList in order, without depth, culling or offset, and blended over
 * what is there. The vertices and indices of the whole list are uploaded once per call, and each
 * batch then draws its own run of them. Blending stays on afterwards and the scissor test is
 * switched off.
 */
#include "platform/render/gl/overlay_pass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace vantorra::gl {
namespace {

void Clip(Rect clip, float screenHeight) {
    if (clip == Rect{}) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts from the bottom of the screen and the list from the top. On a screen 1080
    // high, a clip at y 100 with a height of 200 starts at 1080 - 300 = 780.
    glScissor(math::RoundToInt(clip.x), math::RoundToInt(screenHeight - clip.Max().y),
              std::max(math::RoundToInt(clip.width), 0), std::max(math::RoundToInt(clip.height), 0));
}

}  // namespace

OverlayPass::OverlayPass(Programs& programs, Resources& resources)
    : _resources(resources), _plain(programs.Get("overlay", "")), _textured(programs.Get("overlay", "TEXTURED")) {
    _geometry.Describe(kPosition, 2, sizeof(DrawVertex), offsetof(DrawVertex, position));
    _geometry.Describe(kUv, 2, sizeof(DrawVertex), offsetof(DrawVertex, uv));
    _geometry.Describe(kColor, 4, sizeof(DrawVertex), offsetof(DrawVertex, color));
}

void OverlayPass::Draw(const DrawList& list, Vec2 screenSize, std::vector<WarmDraw>* recorded) {
    if (list.Batches().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    // This blend takes premultiplied colours, such as Resources makes of a texture's pixels.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Bottom and top are swapped, so that y grows downward.
    const Mat4 projection = glm::ortho(0.0F, screenSize.x, screenSize.y, 0.0F);
    for (const Program* program : {&_plain, &_textured}) {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->Location("viewProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    }
    _geometry.SetVertices(std::as_bytes(std::span(list.Vertices())), GL_STREAM_DRAW);
    _geometry.SetIndices(list.Indices(), GL_STREAM_DRAW);

    for (const DrawList::Batch& batch : list.Batches()) {
        Clip(batch.clip, screenSize.y);
        const Program& program = batch.texture ? _textured : _plain;
        glUseProgram(program.id);
        // The texture is bound, and so uploaded, even when the draw is just noted down.
        if (batch.texture) _resources.Bind(*batch.texture, 0, {batch.repeats, batch.isShrunk});
        if (recorded) {
            recorded->push_back(Capture(program, _geometry, true));
        } else {
            Geometry::Draw(batch.firstIndex, batch.indexCount);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace vantorra::gl
