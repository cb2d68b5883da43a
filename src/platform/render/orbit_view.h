#pragma once

#include "platform/scene/component.h"

namespace vantorra {

// While it is enabled, circles its object slowly around a target and keeps it looking there. It sets out from where
// the object is.
class OrbitView : public Component {
public:
    Ref<SceneObject> target;
    float distance = 22;
    float pitch = 18;
    float degreesPerSecond = 14;
    // How quickly distance and pitch are reached, per second.
    float approachRate = 2;

    static void Describe(Type<OrbitView>& type);

private:
    void OnEnable() override { _hasSetOut = false; }
    void OnAfterFrame() override;

    bool _hasSetOut = false;
    float _distance = 0;
    float _pitch = 0;
    float _yaw = 0;
};

}  // namespace vantorra
