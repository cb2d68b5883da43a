#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/render/draw_queue.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/resources.h"
#include "platform/render/gl/window.h"
#include "platform/render/graphics.h"

namespace vantorra::gl {

// Draws what a camera sees into the bound target.
class ScenePass {
public:
    ScenePass(Programs& programs, Resources& resources);

    void Draw(const Camera& camera);
    // Draws a speck of every mesh of the scene and its templates. A driver compiles a shader at its first use, which
    // would otherwise come as a stutter in the middle of a fight. With helpers, the same draws are made on their
    // threads first, into a target with `samples` like the frame's, so that the driver compiles the shaders on several
    // threads at once and finds them in its cache at the draws here.
    void WarmUp(const Camera& camera, std::span<const std::unique_ptr<SharedContext>> helpers, int samples);
    Graphics::Statistics TakeStatistics() { return std::exchange(_statistics, {}); }

    // A draw of the warm-up, as it would be made: what it needs to be repeated in another context.
    struct WarmDraw {
        const Program* program = nullptr;
        const Geometry* geometry = nullptr;
        bool isIndexed = true;
        bool writesDepth = true;
        bool blends = false;
        bool culls = true;
        bool isOffset = false;
        GLint frontFace = GL_CCW;
        // The texture and sampler of each unit.
        std::vector<std::pair<GLuint, GLuint>> textures;
    };

private:
    void DrawSpecks();
    // Notes down the draw about to be made instead of making it, while the warm-up does so.
    bool Records(const Geometry& geometry, bool isIndexed);
    void Begin(const Camera& camera, const DrawQueue& queue);
    void EnterStage(Shader::Stage stage);
    void Use(Program& program);
    void Use(const Material& material);
    void SetProperties(const Material& material);
    void SetLamps(const Bounds& bounds);
    void DrawMesh(const DrawQueue::Item& item, const Mat4& matrix);
    void UploadSprites(std::span<const SpriteVertex> corners);
    void DrawSprites(int firstCorner, int cornerCount);
    void DrawShadow(const DrawQueue::Shadow& shadow);
    void Count(int indexCount);
    void Flush();

    Programs& _programs;
    Resources& _resources;
    Geometry _sprites;
    Geometry _shadow;
    size_t _spriteCapacity = 0;
    Graphics::Statistics _statistics;

    // The pass in progress.
    int _pass = 0;
    int _unflushedTriangles = 0;
    const DrawQueue* _queue = nullptr;
    Mat4 _viewProjection;
    float _contrast = 1;
    bool _isUpsideDown = false;
    Program* _program = nullptr;
    const Material* _material = nullptr;
    std::vector<WarmDraw>* _recorded = nullptr;
};

}  // namespace vantorra::gl
