#pragma once

#include "platform/math/math.h"

namespace vantorra {
class SceneObject;

// The slow, banking flight that vessels and carriers share.
struct AirshipHelm {
    float _vehicleForwardSpeedSmooth = 15;
    float _forwardSpeed = 0;
    float _orientSpeed = 0.5F;
    float _vehicleOrientSpeedSmooth = 5;
    float _orientZAngleMax = 15;
    float _vehicleOrientZSpeedSmooth = 1;
    int WaypointReached = 300;
    Vec3 destination;

    int _controlMoveForward = 0;
    float _controlOrientX = 0;
    float _controlOrientY = 0;

    // Sets the controls for the destination, and tells whether that has been reached.
    bool SteerToDestination(SceneObject& hull);
    void UpdateMovement(SceneObject& hull);
    void ClearControls();

private:
    float _forwardSpeedSmoothRef = 0;
    Vec3 _orient;
    Vec3 _orient_ref;
};

}  // namespace vantorra
