/*
 * Steers the battle camera in two layers. CameraTranslate moves the rig, CameraObject, either
 * through Follow or, in the kill shot, by a slow glide. OnFrame steps the field of view, the shake
 * and the contrast pulses, and OnAfterFrame turns shake, pulses, lean, roll and lag into view
 * settings on the Camera. The frame callbacks do not call CameraTranslate, so the rig moves only
 * when a caller steps it; Follow then leaves _lag and _hasFollowed for Swing to use.
 */
#include "battle_ui/cameras/camera_control.h"

#include "platform/render/camera.h"
#include "platform/render/orbit_view.h"
#include "platform/render/renderer.h"
#include "platform/scene/type.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kStartSmoothness = 10;
constexpr float kNormalHeight = 1.6F;
constexpr float kAimHeight = 1;
constexpr float kKillCamSeconds = 5;
constexpr float kUsualManeuverability = 6;
constexpr float kFieldOfViewFrames = 2.5F;

constexpr float kLongestShake = 0.14F;
constexpr float kLongestSecondShake = 0.35F;
constexpr float kShakeSlowness = 3;
constexpr float kContrastDrop = 0.05F;
constexpr float kRestingRollSmoothness = 50;

constexpr float kOverlayFadeRate = 3;
constexpr float kOverlayJitter = 0.03F;
constexpr float kOverlayJitterRate = 15;
constexpr float kOverlayDistance = 3.22F;

constexpr float kLeanRate = 3;
constexpr float kLongestCatchUp = 12;
constexpr float kSecondsPerSmoothness = 0.01F;
constexpr float kHighestContrast = 1.45F;

// Falls by a fixed 0.05 per call, whatever the frame time. From 0.92 with a floor of 0.8 it goes
// to 0.87, 0.82, 0.77 and then 0.8; ShowInPicture counts the dip under the floor as zero.
void StepPulse(float& current, float floor) {
    current = floor < current ? current - kContrastDrop : floor;
}

}  // namespace

REGISTER_COMPONENT(CameraControl);

void CameraControl::Describe(Type<CameraControl>& type) {
    DESCRIBE_FIELDS(cameraDistanceNormal, cameraDistanceAim, _cameraFOVClamp, forsageEffect, Vehicle, ObjectPrefab);
    DESCRIBE_FIELDS(CameraObject, TranslateTargetObject, FrontalVeiwObject, MoveEffects, OnLateUpdate);
    DESCRIBE_FIELDS(_TranslateSmoothness, _enableTranslate, _shakeEnable, _shakeForce, _contrastLimMin,
                    _contrastLimMin2);
    DESCRIBE_FIELDS(shakeDegrees, leanScale, leanRollDegrees, contrastScale, lagCatchUp);
    DESCRIBE_OPERATIONS(Shake, FOvAdd, SetContrastStr, SetEnableShake, SetEnableTranslate, StateMoveEffects);
    DESCRIBE_PROPERTIES(killCam, _cameraFOV, _shakingTime, _cinimatic, _blockTranslate);
}

void CameraControl::OnCreate() {
    instance = this;
    _translateSmoothness = _TranslateSmoothness;
    _cameraFOV = Get<Camera>()->fieldOfView;
    // Until a vehicle steers the camera, the view stays as the scene has it.
    _cameraFOVDest = _cameraFOV;
}

void CameraControl::OnStart() {
    // A set ObjectPrefab takes precedence over a Vehicle that was assigned directly.
    if (ObjectPrefab) Vehicle = ObjectPrefab->Get<VehShip>();
    if (Vehicle) Vehicle->cameraControl = this;
    AssignToObject({}, true, kStartSmoothness);
}

void CameraControl::OnFrame() {
    StepFieldOfView();
    StepShake();
    StepPulse(_contrastLimMinCurrent, _contrastLimMin);
    StepPulse(_contrastLimMinCurrent2, _contrastLimMin2);
    if (Vehicle && forsageEffect) StepAfterburnerOverlay();
}

void CameraControl::OnAfterFrame() {
    // A second step within the same frame: the shake timers run down twice as fast, and the offset
    // shown is the one made here.
    if (OnLateUpdate) StepShake();
    ShowInPicture();
}

// Ends the kill shot. An empty nTarget keeps the present target, so the call can also serve just
// to snap the rig back to it or to change the smoothness.
void CameraControl::AssignToObject(Ref<SceneObject> nTarget, bool repos, float Smoothness) {
    killCam = false;
    if (nTarget) TranslateTargetObject = nTarget;
    if (TranslateTargetObject && repos) {
        CameraObject->SetPosition(TranslateTargetObject->Position());
        CameraObject->SetRotation(TranslateTargetObject->Rotation());
    }
    _translateSmoothness = Smoothness;
}

void CameraControl::ChangeBackToFrontal(float smooth) {
    // Look target and follow target trade places, so a second call restores them.
    std::swap(FrontalVeiwObject, TranslateTargetObject);
    _translateSmoothness = smooth;
}

// translate is used without a check and must be set; look may be empty, and the rig then keeps the
// rotation of translate.
void CameraControl::ChangeCustom(Ref<SceneObject> translate, Ref<SceneObject> look) {
    _translateSmoothness = 1;
    FrontalVeiwObject = look;
    TranslateTargetObject = translate;
    CameraObject->SetRotation(translate->Rotation());
    // Runs before killCam is set, so outside a kill shot an unblocked rig passes through Follow,
    // which needs Vehicle. The position it gives is replaced below.
    CameraTranslate();
    killCam = true;
    CameraObject->SetPosition(translate->Position() + math::kUp);
    if (look) CameraObject->LookAt(look->Position());
}

void CameraControl::CameraTranslate() {
    // _enableTranslate counts only while _cinimatic is set; _blockTranslate holds the rig in
    // either case, its turning included.
    if (_blockTranslate || (_cinimatic && !_enableTranslate)) return;
    if (FrontalVeiwObject) CameraObject->LookAt(FrontalVeiwObject->Position());
    if (!TranslateTargetObject) return;
    if (!killCam) return Follow();

    const Vec3 goal = TranslateTargetObject->Position() + math::kUp;
    // Covers a share of the remaining way each frame, 0.4 percent at 0.02 s, so the glide slows as
    // it nears the goal. After five seconds it has gone about 63 percent of the way to a resting
    // target.
    CameraObject->SetPosition(math::Lerp(CameraObject->Position(), goal, time::Delta() / kKillCamSeconds));
}

void CameraControl::Follow() {
    const bool isAiming = Vehicle->_controlCameraView == 1;
    _cameraFOVDest = isAiming ? cameraDistanceAim : cameraDistanceNormal;
    const Vec3 goal = TranslateTargetObject->Position() + math::kUp * (isAiming ? kAimHeight : kNormalHeight);
    // Counted in frames: smoothness 10, a _translateSmoothnessAdd of 1 and maneuverability 6 give
    // ten frame times. Despite its name, _translateSmoothnessAdd is a factor, and it stays 0 until
    // SetTransSmAdd is called.
    const float smoothTime = _translateSmoothness * _translateSmoothnessAdd * time::Delta() * Vehicle->maneuverability /
                             kUsualManeuverability;
    CameraObject->SetPosition(math::SmoothDamp(CameraObject->Position(), goal, camSpeed, smoothTime, time::Delta()));
    // Measured after the move, so this is the distance still left, turned into the rig's own axes
    // for Swing.
    _lag = CameraObject->DirectionToLocal(goal - CameraObject->Position());
    _hasFollowed = true;
}

void CameraControl::Shake(float time, float layer2Time) {
    if (!_shakeEnable) return;
    // Calls add up to a cap: 0.1 on top of 0.1 gives 0.14, not 0.2.
    _shakingTime = math::Clamp(_shakingTime + time, 0, kLongestShake);
    _shaking2LayerTime = math::Clamp(_shaking2LayerTime + layer2Time, 0, kLongestSecondShake);
}

void CameraControl::SetTurnZ(float z, float sm) {
    _turnZAddMax = z;
    _turnZAddSmooth = sm;
}

void CameraControl::SetEnableTranslate(bool state) {
    _enableTranslate = state;
    // Any roll is released whichever way the state goes, over a smoothing time of 50 * 0.01 = 0.5
    // s.
    SetTurnZ(0, kRestingRollSmoothness);
}

void CameraControl::StateOrbitCamera(Ref<SceneObject> target, bool state) {
    if (!_blCameraOrbit) _blCameraOrbit = Get<OrbitView>();
    // Thrown when switching off as well, since the orbit script is needed to set its state at all.
    if (!_blCameraOrbit) throw NullReferenceError("Can start camera orbit, need script");
    _blCameraOrbit->target = target;
    _blCameraOrbit->SetEnabled(state);
}

void CameraControl::StateMoveEffects(bool state) {
    for (const Ref<SceneObject>& effect : MoveEffects) {
        if (effect) effect->SetActive(state);
    }
}

void CameraControl::StepFieldOfView() {
    const float goal = math::Clamp(_cameraFOVDest, _cameraFOVClamp[0], _cameraFOVClamp[1]);
    // Only the goal is clamped. A kick from FOvAdd may push the current value past the limits, and
    // it then eases back over a smoothing time of 2.5 frames.
    _cameraFOV = math::SmoothDamp(_cameraFOV, goal, _cameraFOV_ref, time::Delta() * kFieldOfViewFrames, time::Delta());
    Get<Camera>()->fieldOfView = _cameraFOV;
}

void CameraControl::StepShake() {
    const float step = time::Delta();
    for (float* layer : {&_shakingTime, &_shaking2LayerTime}) {
        // Time runs at a third of its speed here, so a full first layer of 0.14 lasts about 0.42
        // s.
        if (*layer > 0) *layer -= step / kShakeSlowness;
        if (!_shakeEnable) *layer = 0;
    }
    _shakeOnFrame = math::kZero;
    // The second layer cannot shake alone: once the first has run out, the offset stays zero.
    if (_shakingTime <= 0) return;

    const float first = _shakingTime;
    const float second = _shaking2LayerTime;
    // The first two parts get a new random factor each frame, the third none, so it is a steady
    // push that fades with the second layer. With a step of 0.02 s, a first layer of 0.14, no
    // second one and a force of 20, x reaches at most 0.056, which shakeDegrees of 6 turns into
    // about 0.34 degrees.
    _shakeOnFrame = {step * _jitter.Range(-1.0F, 1.0F) * (first + second) * _shakeForce,
                     step * _jitter.Range(-1.0F, 1.0F) * (second + first * _shakeForce / 2),
                     second * _shakeForce * step};
}

void CameraControl::StepAfterburnerOverlay() {
    SceneObject& overlay = forsageEffect->Object();
    overlay.SetActive(Vehicle->_forsageSpeed > 0);
    if (!overlay.IsActiveSelf()) {
        // Reset while hidden, so that the next afterburner fades in from nothing.
        forsageEffectAlpha = 0;
        return;
    }
    forsageEffectAlpha = math::Lerp(forsageEffectAlpha, Vehicle->_forsageSpeed, time::Delta() * kOverlayFadeRate);
    forsageEffect->OwnMaterial()->SetColor("_TintColor", colors::kWhite.WithAlpha(forsageEffectAlpha));

    const Vec2 aim(_jitter.Range(-kOverlayJitter, kOverlayJitter), _jitter.Range(-kOverlayJitter, kOverlayJitter));
    // Moves only part of the way to a new random point each frame, which softens the jitter.
    const Vec2 place = math::Lerp(Vec2(overlay.LocalPosition()), aim, time::Delta() * kOverlayJitterRate);
    overlay.SetLocalPosition({place, kOverlayDistance});
}

// Shake, lean and roll move only the view. The rig itself stays where the vehicle's rules put it.
void CameraControl::ShowInPicture() {
    Camera& camera = *Get<Camera>();
    const Vec2 swing = Swing();
    camera.viewOffset = {swing, -_shakeOnFrame.z};

    // The view turns back by what the swing has moved it, so that the crosshair stays on the point looked at.
    const float range =
        FrontalVeiwObject ? math::Distance(FrontalVeiwObject->Position(), Object().Position()) : INFINITY;
    // A swing of 1 at a range of 10 turns the view by about 5.7 degrees. Without a look target the
    // range is infinite, both angles become 0 and nothing is turned back.
    const Vec2 turnBack = Vec2(std::atan2(swing.y, range), -std::atan2(swing.x, range)) * math::kRadToDeg;
    const float roll = _turnZAddMax - _lean * leanRollDegrees;
    _roll = math::SmoothDamp(_roll, roll, _rollSpeed, _turnZAddSmooth * kSecondsPerSmoothness, time::Delta());
    camera.viewTurn = {turnBack + Vec2(_shakeOnFrame.y, _shakeOnFrame.x) * shakeDegrees, _roll};

    // Each pulse counts only by its height above its own floor, so contrast rests at 1. A pulse at
    // 1.8 over a floor of 0.8 adds 1 * 0.12 and gives 1.12.
    const float pulse = std::max(_contrastLimMinCurrent - _contrastLimMin, 0.0F) +
                        std::max(_contrastLimMinCurrent2 - _contrastLimMin2, 0.0F);
    camera.contrast = std::min(1 + pulse * contrastScale, kHighestContrast);
}

// In a hard turn the rig falls so far behind its seat that the aircraft would leave the picture.
Vec2 CameraControl::Swing() {
    // The exchange stands first so that the flag is cleared even when the other conditions fail. A
    // frame without a Follow call thus never reuses an old lag.
    const bool isFollowing = std::exchange(_hasFollowed, false) && !_cinimatic && !killCam;
    const bool isOrbiting = _blCameraOrbit && _blCameraOrbit->IsEnabled();
    const bool isChasing = isFollowing && !isOrbiting;
    _lean = math::Lerp(_lean, isChasing ? _transXAddMax : 0, time::Delta() * kLeanRate);
    // The lag is followed directly during a chase but eased out afterwards, so the view does not
    // jump when the chase stops. At the default lagCatchUp of 0 it adds nothing.
    _catchUp = isChasing ? math::ClampLength(_lag * lagCatchUp, kLongestCatchUp)
                         : math::Lerp(_catchUp, Vec2(0), time::Delta() * kLeanRate);
    return _catchUp - Vec2(_lean * leanScale, 0);
}

}  // namespace vantorra
