#pragma once

#include "battle_ui/cameras/observer_camera.h"
#include "platform/render/layer_set.h"

namespace vantorra {
class VehShip;

// The spectator's camera that orbits another pilot's vehicle under the mouse or the fingers.
class ObserverKillCameraBehaviour : public ObserverCamera {
public:
    Ref<SceneObject> target;
    float distance = 10;
    float xSpeed = 150;
    float ySpeed = 50;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float xMinLimit = -360;
    float xMaxLimit = 360;
    float distanceMin = 0.5F;
    float distanceMax = 15;
    Vec3 offset{0, 1.5F, 0};
    // Despite the name, the layers that do block the view.
    LayerSet IgnoreLayers;
    // Yaw and pitch.
    float x = 0;
    float y = 0;
    Ref<VehShip> _currentPlayerTarger;

    Ref<VehShip> GetNextObserverPlayer(bool calculateNextCamera);
    void NextPlayerTarget();
    void PrevPlayerTarget();
    void SetPlayerTarget(Ref<VehShip> player);
    bool CanEnableKillCamera();

    static void Describe(Type<ObserverKillCameraBehaviour>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    Ref<VehShip> StepCandidates(int step);
    void ReadMouse();
    void ReadTouches();

    Vec3 targetpos;
    Vec3 position;
    Quat rotation;
    int _currentPlayerIndex = 0;
    List<Ref<VehShip>> _allPlayersList;
};

}  // namespace vantorra
