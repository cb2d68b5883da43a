#pragma once

#include <vector>

#include "platform/render/draw_queue.h"
#include "platform/render/gl/program.h"
#include "platform/render/gl/resources.h"
#include "platform/render/gl/warm_up.h"
#include "platform/render/graphics.h"

namespace vantorra::gl {

// Draws what a camera sees into the bound target.
class ScenePass {
public:
    ScenePass(Programs& programs, Resources& resources);

    void Draw(const Camera& camera);
    // Draws a speck of every mesh of the scene and its templates. A driver compiles a shader at its first use, which
    // would otherwise come as a stutter in the middle of a fight.
    void WarmUp(const Camera& camera);
    // Notes down the draws of the warm-up and of a frame instead of making them, with the textures and meshes that
    // they need sent to the driver.
    void Record(const Camera& camera, std::vector<WarmDraw>& draws);
    Graphics::Statistics TakeStatistics() { return std::exchange(_statistics, {}); }

private:
    void DrawSpecks();
    // Notes down the draw about to be made instead of making it, while recording.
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
