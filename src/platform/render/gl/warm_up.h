#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/render/gl/program.h"
#include "platform/render/gl/resources.h"
#include "platform/render/gl/window.h"

// A software driver compiles a shader for each program and each set of states and formats it meets, at the draw that
// needs it, on the thread that draws. The first frame of a scene needs dozens of them. Its draws can be noted down and
// made again first on other threads, each in a context that shares the game's objects, all at once: the driver keeps
// what they compile in its cache on disk, where the draws on the game's thread then find it.
namespace vantorra::gl {

// A draw as it would be made, with what it takes to make it again in another context.
struct WarmDraw {
    const Program* program = nullptr;
    const Geometry* geometry = nullptr;
    bool isIndexed = true;
    bool testsDepth = true;
    bool writesDepth = true;
    bool blends = false;
    bool culls = true;
    bool isOffset = false;
    bool clips = false;
    GLint frontFace = GL_CCW;
    // The bound target's.
    bool hasDepth = true;
    int samples = 0;
    // The texture and sampler of each unit.
    std::vector<std::pair<GLuint, GLuint>> textures;
};

// The draw about to be made with the current state.
WarmDraw Capture(const Program& program, const Geometry& geometry, bool isIndexed);
// Makes the draws of each program again on this thread, and says whether the driver compiled them anew rather than
// finding them in its cache, which is when helpers gain. All that they use must have reached the driver (glFinish)
// before.
bool CompilesAnew(std::span<const WarmDraw> draws);
// Makes the draws again on the helpers' threads and returns when they are done. All that they use must have reached
// the driver (glFinish) before.
void DrawElsewhere(std::span<const WarmDraw> draws, std::span<const std::unique_ptr<SharedContext>> helpers);

}  // namespace vantorra::gl
