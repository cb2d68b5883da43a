/*
 * Declares the hangar camera as a set of targets, the eased values that chase them, and the mode
 * that picks the targets. Callers normally change the mode and leave the rest to the frame update.
 */
#pragma once

#include "platform/audio/sound.h"
#include "platform/scene/component.h"

namespace vantorra {

// Glides the main camera around the hangar: the standard view, three close-ups for the customisation screens, and a
// free orbit that Q switches on and off.
class KS_LodoutCamera : public Component {
public:
    static constexpr int LOOK_STD = 0;
    static constexpr int LOOK_MISSILES = 1;
    static constexpr int LOOK_GUNS = 2;
    static constexpr int LOOK_DECALS = 3;
    static constexpr int LOOK_CUSTOM = 4;
    static inline Ref<KS_LodoutCamera> instance;

    Ref<SceneObject> LDCenterTf;
    Ref<SceneObject> LDCameraStdTf;
    Ref<SceneObject> LDCameraMssTf;
    Ref<SceneObject> LDCameraMssLook;
    Ref<SceneObject> LDCameraGunsTf;
    Ref<SceneObject> LDCameraGunsLook;
    Ref<SceneObject> LDCameraDecalsTf;
    Ref<SceneObject> LDCameraDecalsLook;
    Asset<Sound> SwitchSound;

    // What the camera turns toward; while it is null the camera keeps its rotation.
    Ref<SceneObject> Look;
    Vec3 Translate;
    int CameraMode = LOOK_STD;
    // A larger value makes the glide slower, as it lengthens the smoothing time.
    float _translateSmoothness = 10;
    // A larger value makes the turn faster, the reverse of the field above.
    float _rotateSmoothness = 2;
    float StdRotateY = 0.01F;

    // The free orbit; x is its yaw and y its pitch.
    float distance = 10;
    float distanceMin = 5;
    float distanceMax = 15;
    float xSpeed = 320;
    float ySpeed = 100;
    int yMinLimit = -20;
    int yMaxLimit = 80;
    float x = 0;
    float y = 0;
    bool rotateMode = false;

    void SetCustomizeRotateMode(bool IsTrue);
    void SetCameraLookMode(int mode);
    // With a known mode active, targets set from outside last for one step, because ChooseTargets
    // then replaces them.
    void CameraSet(Ref<SceneObject> look, Vec3 translate);
    void FOvSet(float fov) { _cameraFOVDest = fov; }
    // Shifts the current value and not the goal, so the change fades out as FOvUpdate eases back.
    void FOvAdd(float fov) { _cameraFOV += fov; }
    float GetFOvDef() const { return CAMERAFOVDEF; }
    void ResetCamera();
    void CameraUpdate();
    void FOvUpdate();
    static float ClampAngle(float angle, float min, float max);

    static void Describe(Type<KS_LodoutCamera>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void ChooseTargets();
    void CloseUp(Ref<SceneObject> look, const SceneObject& place, float fov);
    void Orbit();

    // Velocity memory of SmoothDamp; it must persist between frames, as must _cameraFOV_ref.
    Vec3 camSpeed;
    float CAMERAFOVDEF = 0;
    float _cameraFOVDest = 0;
    float _cameraFOV = 0;
    float _cameraFOV_ref = 0;
};

}  // namespace vantorra
