#pragma once

#include "platform/render/renderer.h"

namespace vantorra {

// Scrolls its renderer's pictures sideways, as on a caterpillar track.
class track : public Component {
public:
    float trackfloat = 0.1F;

    static void Describe(Type<track>& type);

private:
    void OnFrame() override;
};

// Moves the picture of one material on by a step at regular times.
class OffsetMaterialMover : public Component {
public:
    int MaterialIndex = 0;
    float StepTime = 0;
    Vec2 OffsetStep;

    // The sum, with whatever exceeds 1 wrapped round.
    static Vec2 GetVectorAfterStep(Vec2 vector, Vec2 step);
    static void Describe(Type<OffsetMaterialMover>& type);

private:
    void OnCreate() override { _material = Get<MeshRenderer>()->OwnMaterial(MaterialIndex); }
    void OnFrame() override;

    float _nextStepTime = 0;
    Asset<Material> _material;
};

// Slides its renderer's picture along the columns of a sheet.
class SpriteSheet1 : public Component {
public:
    float _uvTieX = 1;
    float _uvTieY = 1;
    float _fps = 10;
    int _turbo = 1;

    static void Describe(Type<SpriteSheet1>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    Vec2 _size;
    Ref<MeshRenderer> _myRenderer;
    float _lastIndex = -1;
};

}  // namespace vantorra
