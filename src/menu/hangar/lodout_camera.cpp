/*
 * Steers the main camera by easing it toward targets for position, viewing direction and field of
 * view. Each frame CameraUpdate first moves the camera toward the targets left by the frame
 * before, then ChooseTargets sets new ones from CameraMode, and FOvUpdate eases the lens. Screens
 * choose a view through SetCameraLookMode, while the Q key goes through SetCustomizeRotateMode,
 * which also starts or stops the customizer's preview. The orbit keeps its yaw, pitch and distance
 * in fields, so they survive a change of view.
 */
#include "menu/hangar/lodout_camera.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/cameras/orbit_cameras.h"
#include "menu/older/request_operator.h"
#include "net/hangar.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/type.h"
#include "profile/customizer/customizer.h"

namespace vantorra {
namespace {

using input::Key;

constexpr float kSecondsPerSmoothness = 0.017F;
// The smoothing time is this many frame lengths: about 1.7 seconds at 60 frames a second, 3.3 at
// 30.
constexpr float kFieldOfViewFrames = 100;
constexpr float kCloseUpFieldOfView = 20;
constexpr float kDragPerSecond = 20;
constexpr float kZoomPerSecond = 3;

// Gives -1 for closer, 1 for farther and 0 for neither; closer wins when keys of both kinds are
// held.
float ZoomDirection() {
    if (input::KeyHeld(Key::Q) || input::KeyHeld(Key::KeypadPlus) || input::KeyHeld(Key::Equals)) return -1;
    return input::KeyHeld(Key::E) || input::KeyHeld(Key::KeypadMinus) || input::KeyHeld(Key::Minus) ? 1 : 0;
}

Vec2 Drag() {
    if (!input::KeyHeld(input::MouseButton(0)) && !input::KeyHeld(input::MouseButton(1))) return {};
    return Vec2(input::Axis("Mouse X"), input::Axis("Mouse Y")) * kDragPerSecond * time::Delta();
}

}  // namespace

REGISTER_COMPONENT(KS_LodoutCamera);

void KS_LodoutCamera::Describe(Type<KS_LodoutCamera>& type) {
    // After the camera's own creation, so that there is a main camera to ask.
    type.Order(1);
    DESCRIBE_FIELDS(LDCenterTf, LDCameraStdTf, LDCameraMssTf, LDCameraMssLook, LDCameraGunsTf, LDCameraGunsLook);
    DESCRIBE_FIELDS(LDCameraDecalsTf, LDCameraDecalsLook, SwitchSound, _translateSmoothness, _rotateSmoothness);
    DESCRIBE_FIELDS(StdRotateY, distance, distanceMin, distanceMax, xSpeed, ySpeed, yMinLimit, yMaxLimit);
    DESCRIBE_OPERATIONS(SetCustomizeRotateMode, SetCameraLookMode, ResetCamera);
    DESCRIBE_PROPERTIES(CameraMode, rotateMode, x, y);
}

void KS_LodoutCamera::OnCreate() {
    instance = this;
    // All three start equal, so the first FOvUpdate leaves the lens unchanged.
    CAMERAFOVDEF = _cameraFOVDest = _cameraFOV = Camera::Main()->fieldOfView;
    // The first step comes before any view has set its targets.
    Translate = Camera::Main()->Object().Position();
}

void KS_LodoutCamera::OnStart() {
    orbit::Begin(Object(), x, y);
    SetCameraLookMode(LOOK_STD);
}

void KS_LodoutCamera::OnFrame() {
    CameraUpdate();
    // These conditions block the switch alone; the camera has already made its step for this
    // frame.
    if (!input::KeyPressed(Key::Q) || KS_RequestOperator::instance->isActivate || Hangar::Instance->IsLoading()) return;
    SetCustomizeRotateMode(!rotateMode);
}

void KS_LodoutCamera::SetCustomizeRotateMode(bool IsTrue) {
    log::Info(IsTrue ? "CHANGE MODE: True" : "CHANGE MODE: False");
    rotateMode = IsTrue;
    CameraMode = IsTrue ? LOOK_CUSTOM : LOOK_STD;
    if (IsTrue) {
        KS_Customizer::instance->OnPreviewStart();
    } else {
        KS_Customizer::instance->OnPreviewStop();
    }
    KS_AudioSys::instance->Play(SwitchSound, Object());
}

void KS_LodoutCamera::SetCameraLookMode(int mode) {
    CameraMode = mode;
    // Choosing another view ends the orbit, so the next Q enters it again instead of leaving it.
    if (mode != LOOK_CUSTOM) rotateMode = false;
}

void KS_LodoutCamera::CameraSet(Ref<SceneObject> look, Vec3 translate) {
    Look = look;
    Translate = translate;
}

void KS_LodoutCamera::ResetCamera() {
    // Undoes the turning that the standard view gives to the centre object; the camera itself is
    // not touched.
    LDCenterTf->SetRotation(math::kIdentity);
}

void KS_LodoutCamera::CameraUpdate() {
    SceneObject& camera = Camera::Main()->Object();
    if (Look) {
        const Quat towardLook = math::LookRotation(Look->Position() - camera.Position());
        // Covers a share of the remaining angle: with smoothness 2 and a frame of 0.02 seconds, 4
        // percent. The turn therefore slows as it nears its goal.
        camera.SetRotation(math::Slerp(camera.Rotation(), towardLook, time::Delta() * _rotateSmoothness));
    }
    const float smoothTime = _translateSmoothness * kSecondsPerSmoothness;
    // camSpeed carries the velocity from frame to frame, which keeps the glide smooth when the
    // target jumps. The default smoothness of 10 gives a smoothing time of 0.17 seconds.
    camera.SetPosition(math::SmoothDamp(camera.Position(), Translate, camSpeed, smoothTime, time::Delta()));
    ChooseTargets();
    FOvUpdate();
}

void KS_LodoutCamera::FOvUpdate() {
    const float step = time::Delta();
    _cameraFOV = math::SmoothDamp(_cameraFOV, _cameraFOVDest, _cameraFOV_ref, step * kFieldOfViewFrames, step);
    Camera::Main()->fieldOfView = _cameraFOV;
}

float KS_LodoutCamera::ClampAngle(float angle, float min, float max) {
    return orbit::ClampAngle(angle, min, max);
}

void KS_LodoutCamera::ChooseTargets() {
    switch (CameraMode) {
        case LOOK_STD:
            CameraSet(LDCenterTf, LDCameraStdTf->Position());
            FOvSet(CAMERAFOVDEF);
            if (LDCenterTf) LDCenterTf->Rotate({0, StdRotateY, 0});
            return;
        case LOOK_MISSILES: return CloseUp(LDCameraMssLook, *LDCameraMssTf, kCloseUpFieldOfView);
        case LOOK_GUNS: return CloseUp(LDCameraGunsLook, *LDCameraGunsTf, CAMERAFOVDEF);
        case LOOK_DECALS: return CloseUp(LDCameraDecalsLook, *LDCameraDecalsTf, kCloseUpFieldOfView);
        case LOOK_CUSTOM: return Orbit();
        // An unknown mode keeps the last targets.
        default: return;
    }
}

void KS_LodoutCamera::CloseUp(Ref<SceneObject> look, const SceneObject& place, float fov) {
    CameraSet(look, place.Position());
    FOvSet(fov);
    ResetCamera();
}

void KS_LodoutCamera::Orbit() {
    const Vec2 drag = Drag();
    // Keys and drag enter with opposite signs: a positive horizontal key axis lowers the yaw, a
    // positive drag raises it.
    x -= (input::Axis("Horizontal") - drag.x) * xSpeed * time::Delta();
    y += (input::Axis("Vertical") - drag.y) * ySpeed * time::Delta();
    // The pitch limits stop the camera short of straight above, where the view would flip over.
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    // Holding a zoom key for one second changes the distance by 3, for example from 10 to 7.
    distance += ZoomDirection() * kZoomPerSecond * time::Delta();
    distance = orbit::ZoomByWheel(distance, distanceMin, distanceMax);

    const Vec3 standard = LDCameraStdTf->Position();
    // The offset takes its x and y from the standard place and its depth from distance, then turns
    // by pitch and yaw. With both angles at 0 and distance 10, the camera goes to the centre plus
    // (standard.x, standard.y, -10).
    CameraSet(LDCenterTf, LDCenterTf->Position() + math::Euler(y, x, 0) * Vec3(standard.x, standard.y, -distance));
    FOvSet(CAMERAFOVDEF);
}

}  // namespace vantorra
