/*
 * Declares the switchboard for spectator cameras: one list per camera type, the camera and index
 * in use, and the calls that change them.
 */
#pragma once

#include "battle_ui/cameras/observer_camera.h"
#include "platform/audio/sound.h"

namespace vantorra {

enum class StartObserverModeEnum { Random, ByIndex };
DESCRIBE_ENUM(StartObserverModeEnum, Random, ByIndex);

// Directs a battle's spectator cameras: it collects them and switches between them.
class ObserverBehaviour : public Component {
public:
    StartObserverModeEnum StartObserverMode = StartObserverModeEnum::Random;
    // An index into ObserverCams, read only in ByIndex mode.
    int StartObserverIndex = 0;
    Asset<Sound> SwitchSound;

    List<Ref<ObserverCamera>> ObserverCams;
    List<Ref<ObserverCamera>> ObserverAnimationCameraList;
    List<Ref<ObserverCamera>> ObserverKillCamList;
    // Belongs to the list of the camera type chosen last, which need not be ObserverCams.
    int CurrentObserveIndex = 0;
    bool _isObserved = false;

    void StartObserver();
    void StartRandomObserve();
    void SetObserverByIndex(int index);
    void StartAnimObserve();
    void NextObserve();
    void PrevObserve() { NextObserve(); }
    void NextPlayerObserver();
    // Throws if the first slot is empty, and expects that camera to carry an
    // ObserverKillCameraBehaviour.
    bool CanStartKillCam() const;
    void StopObserve();
    void DisableAllCameras();
    void SetObserverCamera(int index, bool usesound, ObserverCameraType type);
    // Empty until a camera has been started, and again after StopObserve.
    Ref<ObserverCamera> GetCurrentObserveCamera() const { return _currentCamera; }

    static void Describe(Type<ObserverBehaviour>& type);

private:
    void OnCreate() override;
    void OnStart() override { _firstInitialized = true; }
    List<Ref<ObserverCamera>>& CamerasOf(ObserverCameraType type);

    Ref<ObserverCamera> _currentCamera;
    // Raised by OnStart and used up by the next StartObserver.
    bool _firstInitialized = false;
};

}  // namespace vantorra
