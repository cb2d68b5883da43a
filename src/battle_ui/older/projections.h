#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// Writes a name over its object.
class Projections : public Component {
public:
    // Empty for the object's own name.
    std::string objectName;
    // Hides the name when something nearer than `objectSize` before the object is in the way.
    bool useRayCast = false;
    float objectSize = 2;

    static void Describe(Type<Projections>& type);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;
    bool IsInPlainSight(Vec3 eye) const;

    bool _showName = false;
    Vec2 _position;
};

}  // namespace vantorra
