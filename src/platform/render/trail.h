#pragma once

#include <span>
#include <vector>

#include "platform/math/curve.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_shapes.h"

namespace vantorra {

// A strip that always turns its face to the camera. It is never drawn thinner than a pixel or two, only fainter.
class Ribbon : public Renderer {
public:
    float width = 1;
    // From the head to the tail.
    Curve widthAlong;
    Gradient colorAlong;
    // From 0, smoke that takes the scene's light, to 1, light that is added.
    float glow = 0;

    static void Describe(Type<Ribbon>& type);

protected:
    struct Joint {
        Vec3 position;
        float along = 0;
    };

    void Draw(std::span<const Joint> joints, DrawQueue& queue) const;
};

// A ribbon along the way that its object has come in the last `time` seconds.
class Trail : public Ribbon {
public:
    float time = 1;
    // The least distance between two joints.
    float spacing = 4;

    void Clear() { _marks.clear(); }
    int JointCount() const { return static_cast<int>(_marks.size()); }

    void Submit(DrawQueue& queue) override;
    static void Describe(Type<Trail>& type);

private:
    struct Mark {
        Vec3 position;
        float time = 0;
    };

    void OnDisable() override;
    void OnAfterFrame() override;

    std::vector<Mark> _marks;
};

// A ribbon through fixed points: a tracer, a beam.
class Line : public Ribbon {
public:
    List<Vec3> points;
    bool isInWorldSpace = false;

    void Submit(DrawQueue& queue) override;
    static void Describe(Type<Line>& type);
};

}  // namespace vantorra
