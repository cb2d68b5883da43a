#pragma once

#include "platform/audio/audio_source.h"

namespace vantorra {
class Camera;
class CameraControl;
class VehShip;

// Whooshes and shakes the view when another pilot's aircraft passes close to the camera.
class FlyByBehaviour : public Component {
public:
    Ref<VehShip> _vehicle;
    List<Asset<Sound>> _flyBySound;

    static void Describe(Type<FlyByBehaviour>& type);

private:
    void OnStart() override;
    Routine Watch();
    void PlayFlyBy();

    Ref<Camera> _camera;
    Ref<CameraControl> _cameraControl;
    Ref<AudioSource> _currentFlyBy;
};

}  // namespace vantorra
