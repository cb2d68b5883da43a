#include "platform/render/gl/warm_up.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include "platform/render/gl/target.h"

namespace vantorra::gl {
namespace {

// What a draw finds bound in the texture units, whether its program reads them or not.
constexpr int kCapturedUnits = 8;
constexpr int kTargetSide = 16;
// A draw that finds its shaders in the cache takes a few milliseconds; one that compiles them takes tens.
constexpr double kCompilingMs = 25;

bool IsOn(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

void Switch(GLenum capability, bool isOn) {
    if (isOn) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Makes the draws again in the current context, with programs of its own (a program is not used on two threads at
// once), vertex arrays of its own over the same buffers and small targets of the same formats. The textures and
// buffers are only read.
void Repeat(std::span<const WarmDraw* const> draws) {
    Programs programs;
    std::map<std::pair<bool, int>, std::unique_ptr<Target>> targets;
    std::map<const Geometry*, GLuint> arrays;
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonOffset(-1, -4);
    glScissor(0, 0, kTargetSide, kTargetSide);
    SetMissingAttributes();
    for (const WarmDraw* draw : draws) {
        std::unique_ptr<Target>& target = targets[{draw->hasDepth, draw->samples}];
        if (!target) target = std::make_unique<Target>(kTargetSide, kTargetSide, draw->hasDepth, draw->samples);
        target->BeginScene();
        glUseProgram(programs.Get(draw->program->file, draw->program->macros).id);
        Switch(GL_DEPTH_TEST, draw->testsDepth);
        glDepthMask(draw->writesDepth);
        Switch(GL_BLEND, draw->blends);
        Switch(GL_CULL_FACE, draw->culls);
        Switch(GL_POLYGON_OFFSET_FILL, draw->isOffset);
        Switch(GL_SCISSOR_TEST, draw->clips);
        glFrontFace(draw->frontFace);
        for (size_t unit = 0; unit < draw->textures.size(); ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, draw->textures[unit].first);
            glBindSampler(unit, draw->textures[unit].second);
        }
        auto [array, isNew] = arrays.try_emplace(draw->geometry);
        if (isNew) glGenVertexArrays(1, &array->second);
        glBindVertexArray(array->second);
        if (isNew) draw->geometry->Replicate();
        if (draw->isIndexed) {
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        } else {
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }
    glFinish();
    for (const auto& [geometry, array] : arrays) {
        glDeleteVertexArrays(1, &array);
    }
}

void RepeatOn(const SharedContext& context, std::span<const WarmDraw* const> draws) {
    context.MakeCurrent();
    try {
        Repeat(draws);
    } catch (const std::runtime_error&) {
        // The draw on the game's thread then compiles it, and says what failed.
    }
    context.Release();
}

}  // namespace

WarmDraw Capture(const Program& program, const Geometry& geometry, bool isIndexed) {
    GLboolean writesDepth = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writesDepth);
    GLint depth = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
    WarmDraw draw{
        .program = &program,
        .geometry = &geometry,
        .isIndexed = isIndexed,
        .testsDepth = IsOn(GL_DEPTH_TEST),
        .writesDepth = writesDepth == GL_TRUE,
        .blends = IsOn(GL_BLEND),
        .culls = IsOn(GL_CULL_FACE),
        .isOffset = IsOn(GL_POLYGON_OFFSET_FILL),
        .clips = IsOn(GL_SCISSOR_TEST),
        .hasDepth = depth != GL_NONE,
    };
    glGetIntegerv(GL_FRONT_FACE, &draw.frontFace);
    glGetIntegerv(GL_SAMPLES, &draw.samples);
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    for (int unit = 0; unit < kCapturedUnits; ++unit) {
        GLint texture = 0;
        GLint sampler = 0;
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        draw.textures.emplace_back(texture, sampler);
    }
    glActiveTexture(active);
    return draw;
}

// Each program with each arrangement of vertices is tried, until one compiles anew: an earlier scene may have filled
// the cache with the programs that this one shares with it, and only with those. A try that the cache answers costs
// a few milliseconds, and the draws of the scene would load the same from the cache anyway.
bool CompilesAnew(std::span<const WarmDraw> draws) {
    std::vector<const WarmDraw*> probes;
    for (const WarmDraw& draw : draws) {
        const bool isNew = std::none_of(probes.begin(), probes.end(), [&](const WarmDraw* probe) {
            return probe->program == draw.program && probe->geometry->GetLayout() == draw.geometry->GetLayout();
        });
        if (isNew) probes.push_back(&draw);
    }
    for (const WarmDraw* probe : probes) {
        const auto start = std::chrono::steady_clock::now();
        try {
            Repeat(std::span(&probe, 1));
        } catch (const std::runtime_error&) {
            return false;
        }
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() > kCompilingMs)
            return true;
    }
    return false;
}

// Each helper takes all the draws of a program with one arrangement of vertices, which the driver compiles into one
// vertex shader. A group costs a compilation for that and one for each set of states and samplers that its draws
// meet; the costliest groups are shared out first, each to the helper with the least to do so far.
void DrawElsewhere(std::span<const WarmDraw> draws, std::span<const std::unique_ptr<SharedContext>> helpers) {
    struct Group {
        std::vector<const WarmDraw*> draws;
        std::set<std::vector<GLint>> states;
    };
    std::map<std::pair<const Program*, Geometry::Layout>, Group> groups;
    for (const WarmDraw& draw : draws) {
        Group& group = groups[{draw.program, draw.geometry->GetLayout()}];
        group.draws.push_back(&draw);
        std::vector<GLint> state{draw.isIndexed, draw.testsDepth, draw.writesDepth, draw.blends, draw.culls,
                                 draw.isOffset,  draw.clips,      draw.hasDepth,    draw.samples};
        for (const auto& [texture, sampler] : draw.textures) {
            state.push_back(static_cast<GLint>(sampler));
        }
        group.states.insert(std::move(state));
    }
    std::vector<const Group*> byCost;
    for (const auto& [key, group] : groups) {
        byCost.push_back(&group);
    }
    std::stable_sort(byCost.begin(), byCost.end(),
                     [](const Group* a, const Group* b) { return a->states.size() > b->states.size(); });
    std::vector<std::vector<const WarmDraw*>> shares(helpers.size());
    std::vector<size_t> loads(helpers.size());
    for (const Group* group : byCost) {
        const size_t least = std::min_element(loads.begin(), loads.end()) - loads.begin();
        loads[least] += 1 + group->states.size();
        shares[least].insert(shares[least].end(), group->draws.begin(), group->draws.end());
    }
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < helpers.size(); ++i) {
        if (!shares[i].empty()) threads.emplace_back([&, i] { RepeatOn(*helpers[i], shares[i]); });
    }
}

}  // namespace vantorra::gl
