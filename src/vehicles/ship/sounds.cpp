/*
 * Turns the vehicle's flight state into sound, exhaust effects and HUD reactions. The engine and
 * effect updates both read the afterburner speed, and the radio chatter runs on a timer fed by the
 * sound update. Streaks, engine sounds and HUD objects may be missing, and the methods then leave
 * them out.
 */
#include "battle_ui/effects/effect_streak.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/overlay/hud.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "vehicles/battle_support.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kEngineVolume = 0.1F;
constexpr float kAfterburnerVolume = 0.5F;
constexpr float kOverPowerVolume = 0.4F;
constexpr float kRadioVolume = 0.6F;
constexpr float kRadioPeriod = 13;
constexpr int kRadioOdds = 3;
constexpr float kExhaustSwing = 10;

void SetEngineVolumes(const VehShip& vehicle, float engine, float afterburner) {
    if (!vehicle._AudioSoundEnable || !vehicle._engineSound) return;
    vehicle._engineSound->volume = engine;
    if (vehicle._forsageSound) vehicle._forsageSound->volume = afterburner;
}

}  // namespace

void VehShip::Vehicle_Sound_Control() {
    // The afterburner is heard in step with its speed: at 0.6 its volume is 0.5 * 0.6 = 0.3.
    SetEngineVolumes(*this, kEngineVolume, kAfterburnerVolume * _forsageSpeed);
    Vehicle_Sound_RadioUpdate();
}

void VehShip::MuteEngine() {
    SetEngineVolumes(*this, 0, _forsageSpeed);
}

void VehShip::Vehicle_Sound_RadioUpdate() {
    _radioSoundTime += time::Delta();
    if (_radioSoundTime <= kRadioPeriod) return;
    // The timer restarts whether or not anything is played. With one chance in three every 13
    // seconds, the radio is heard about every 39 seconds.
    _radioSoundTime = 0;
    if (Random().Range(0, kRadioOdds) != 0 || _radioSound.empty()) return;
    PlayOn(_radioSound[Random().Range(0, _radioSound.Count())], Object(), kRadioVolume);
}

void VehShip::Vehicle_Sound_OverPower(int cur) {
    // -1 asks for a random sound; any other number has to be an index of the list, or nothing is
    // played.
    const int index = cur == -1 ? Random().Range(0, _OverPowerSound.Count()) : cur;
    if (_OverPowerSound.HasIndex(index)) PlayOn(_OverPowerSound[index], Object(), kOverPowerVolume);
}

void VehShip::Vehicle_FX_Update() {
    if (!StreakCmp) return;
    StreakCmp->_force = _forsageSpeed + _forwardSpeed;
    StreakCmp->ChangeStage(_controlMoveForsage, true);
    // With speed 1 and both controls at 0.5 the rolls are 5 and -5; without afterburner speed they
    // are 0.
    StreakCmp->SetEngineRoll(_forsageSpeed * _controlOrientY * kExhaustSwing,
                             _forsageSpeed * _controlOrientX * -kExhaustSwing);
    StreakCmp->SetForces(_forsageSpeed);
}

void VehShip::Vehicle_StreakFxEnable(bool state) {
    if (StreakCmp) StreakCmp->SetSereakActive(state);
}

void VehShip::Vehicle_UseStreakStage() {
    if (StreakCmp) StreakCmp->ChangeStage(1, false);
}

void VehShip::HitHighlight(Ref<SceneObject> /*damagedObject*/, float /*damage*/) {
    if (_isGlobalPlayer && AircraftHud) AircraftHud->OnHitTarget();
}

void VehShip::ToogleHud() {
    if (!GetCameraOrientationMode() && Hud::instance) Hud::instance->ToogleHudActive();
}

}  // namespace vantorra
