#pragma once

#include <array>

#include "platform/math/random.h"
#include "platform/scene/component.h"

namespace vantorra {
class Camera;
class MeshRenderer;
class OrbitView;
class VehShip;

// The battle's chase camera, on the main camera's object. The local vehicle steps its rig every frame; weapons,
// explosions and cinematics shake it and kick its field of view and contrast.
class CameraControl : public Component {
public:
    static inline Ref<CameraControl> instance;

    // Fields of view, in degrees.
    float cameraDistanceNormal = 58;
    float cameraDistanceAim = 50;
    std::array<float, 2> _cameraFOVClamp{17.5F, 40};

    Ref<MeshRenderer> forsageEffect;
    Ref<VehShip> Vehicle;
    Ref<SceneObject> ObjectPrefab;
    Ref<SceneObject> CameraObject;
    Ref<SceneObject> TranslateTargetObject;
    Ref<SceneObject> FrontalVeiwObject;
    List<Ref<SceneObject>> MoveEffects;
    bool OnLateUpdate = false;

    float _TranslateSmoothness = 10;
    float _translateSmoothness = 10;
    float _translateSmoothnessAdd = 0;
    bool _enableTranslate = true;
    bool _cinimatic = false;
    bool _blockTranslate = false;
    bool killCam = false;

    bool _shakeEnable = true;
    float _shakeForce = 20;
    float _shakingTime = 0;
    float _shaking2LayerTime = 0;
    float _transXAddMax = 0;
    float _turnZAddMax = 0;
    float _turnZAddSmooth = 10;

    float _contrastLimMin = 0.8F;
    float _contrastLimMin2 = 0.8F;
    float _contrastLimMinCurrent = 0.8F;
    float _contrastLimMinCurrent2 = 0.8F;

    float _cameraFOVDest = 0;
    float _cameraFOV = 0;
    float forsageEffectAlpha = 0;

    // How strongly the shake, the sideways lean, the roll and the contrast pulses show in the picture.
    float shakeDegrees = 6;
    float leanScale = 1;
    float leanRollDegrees = 10;
    float contrastScale = 0.12F;
    // The share of the rig's sideways and upward lag that the view makes up for.
    float lagCatchUp = 0;

    void AssignToObject(Ref<SceneObject> nTarget, bool repos, float Smoothness);
    void AssignLook(Ref<SceneObject> nTarget) { FrontalVeiwObject = nTarget; }
    void ChangeBackToFrontal(float smooth);
    // The shot of the killer after the player's death.
    void ChangeCustom(Ref<SceneObject> translate, Ref<SceneObject> look);
    void CameraTranslate();

    void Shake(float time, float layer2Time);
    void FOvAdd(float fov) { _cameraFOV += fov; }
    void SetEnableShake(bool state) { _shakeEnable = state; }
    void SetTurnZ(float z, float sm);
    void SetTransX(float x) { _transXAddMax = x; }
    void SetTransSmAdd(float x) { _translateSmoothnessAdd = x; }
    void SetContrastStr(float time) { _contrastLimMinCurrent = time; }
    void SetContrastStr2(float time) { _contrastLimMinCurrent2 = time; }
    void SetEnableTranslate(bool state);
    void StateOrbitCamera(Ref<SceneObject> target, bool state);
    void StateMoveEffects(bool state);

    static void Describe(Type<CameraControl>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    void Follow();
    void StepFieldOfView();
    void StepShake();
    void StepAfterburnerOverlay();
    void ShowInPicture();
    Vec2 Swing();

    Ref<OrbitView> _blCameraOrbit;
    Vec3 camSpeed;
    float _cameraFOV_ref = 0;
    Vec3 _shakeOnFrame;
    Vec2 _lag;
    Vec2 _catchUp;
    bool _hasFollowed = false;
    float _lean = 0;
    float _roll = 0;
    float _rollSpeed = 0;
    RandomSource _jitter;
};

}  // namespace vantorra
