#pragma once

#include <string>

#include "platform/scene/component.h"

namespace vantorra {
class AudioListener;
class Camera;

enum class ObserverCameraType { STANDART, ANIMATION, KILLCAMERA };
DESCRIBE_ENUM(ObserverCameraType, STANDART, ANIMATION, KILLCAMERA);

// A spectator's camera. It switches its own camera and ears on and off, and drifts gently around its start pose.
class ObserverCamera : public Component {
public:
    ObserverCameraType ObserverType = ObserverCameraType::STANDART;
    std::string AnimationTriggerName = "FlyAnimation";
    Vec3 DefaultPosition;
    Vec3 DefaultRotation;
    bool CameraDreif = true;

    // Whether this camera is the one being looked through; the component itself always runs.
    bool Enabled() const { return _enabled; }
    void SetCameraEnabled(bool enabled);
    void StartObserve() { SetCameraEnabled(true); }
    void StopObserve() { SetCameraEnabled(false); }

    Ref<Camera> GetCamera();
    Ref<AudioListener> GetAudioListener();
    const std::string& GetAnimationTriggerName() const { return AnimationTriggerName; }

    static void Describe(Type<ObserverCamera>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool _enabled = true;
    Ref<Camera> _camera;
    Ref<AudioListener> _audioListener;
};

}  // namespace vantorra
