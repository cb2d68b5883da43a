/*
 * Carries hits to all clients and shows the wear on the local pilot's screen. NetworkDamageHim
 * sends a DamageMe call on the shooter's vehicle, and each client that accepts it finds the
 * victim, works out the final damage from both pilots' power-ups and applies it to its own copy.
 * Damage and OnRegen refresh the display and the critical status, and ShipCollide sends a crash
 * along the same path with the vehicle as its own victim.
 */
#include "battle_ui/cameras/camera_bright.h"
#include "battle_ui/cameras/camera_control.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "platform/math/random.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// The values of a "DamageMe" call.
enum HitValue { kRawDamage, kVictimViewId, kShooterViewId, kWeaponName, kHitValueCount };

constexpr float kHitSoundGap = 0.1F;
constexpr float kHitSoundVolume = 0.4F;

constexpr float kCollisionGap = 0.5F;
constexpr float kCollisionGraceAfterLoad = 1.5F;
constexpr float kCollisionLift = 20;
constexpr const char* kCollisionWeapon = "KAMIKADZE STRIKE";

Ref<VehShip> VehicleOfView(int viewId) {
    const Ref<relay::View> view = relay::View::Find(viewId);
    return view ? view->Get<VehShip>() : nullptr;
}

bool HasPowerUp(Ref<VehShip> vehicle, CustomProperties key) {
    // A missing vehicle, a vehicle without a network player and an unset property all count as
    // having no power-up.
    const relay::PlayerRef player = vehicle ? vehicle->PilotNetPlayer() : nullptr;
    return player && player->Property(ToString(key)).IntOr(0) == 1;
}

float FinalDamage(float raw, Ref<VehShip> shooter, Ref<VehShip> victim) {
    // Rounding comes before doubling: 12.6 becomes 13, then 26, and defence halves that to 13.
    // Without double damage, defence turns 13 into 6.5 and cuts it to 6.
    const float damage = math::Round(raw) * (HasPowerUp(shooter, CustomProperties::DOUBLE_DAMAGE) ? 2.0F : 1.0F);
    return HasPowerUp(victim, CustomProperties::DEFENCE) ? std::trunc(damage * 0.5F) : damage;
}

void PlayHitSound(VehShip& shooter) {
    const List<Asset<Sound>>& sounds = shooter._mashineGunHitSounds;
    // An empty list must return here, since there would be no sound to draw. The time gap keeps
    // rapid fire from stacking sounds.
    if (sounds.empty() || time::Now() - shooter._mashineGunHitSoundTimer <= kHitSoundGap) return;
    PlayOn(sounds[Random().Range(0, sounds.Count())], shooter.Object(), kHitSoundVolume);
    shooter._mashineGunHitSoundTimer = time::Now();
}

// Answers with the share of the hit points that is left.
float ShowWear(const VehShip& vehicle, bool byHit) {
    const float health = vehicle._fireable->GetHealthProc(false);
    if (vehicle._ship) vehicle._ship->UseDistructionModel_SetDamage(1 - health, byHit);
    if (CameraBright::instance) CameraBright::instance->KS_SetDamageMin(1 - health);
    return health;
}

}  // namespace

void VehShip::NetworkDamageHim(Ref<SceneObject> damageObject, float dmg, const std::string& weaponName) {
    if (!damageObject) return log::Info("NetworkDamageHim: null");
    const int victimId = damageObject->Get<relay::View>()->ViewId();
    // The order must match HitValue, by which DamageMe reads the values.
    _view->Call(&VehShip::DamageMe, relay::To::All, ValueList{dmg, victimId, _view->ViewId(), weaponName}, "");
}

void VehShip::DamageMe(const ValueList& values, const std::string&, const relay::CallInfo& info) {
    if (!IsFromSimulator(info) || values.size() < kHitValueCount) return;
    const float raw = values[kRawDamage].AsFloat();
    const int victimId = values[kVictimViewId].AsInt();
    const int shooterId = values[kShooterViewId].AsInt();
    // An infinite or undefined number would spoil each later sum it entered.
    if (!std::isfinite(raw)) return;
    // Two zero ids in a direct call stand for damage without a shooter, which skips the victim
    // lookup and the power-ups.
    if (info.IsDirect() && victimId == 0 && shooterId == 0) return DamageLocally(raw);

    const Ref<VehShip> victim = VehicleOfView(victimId);
    // Vehicle_Death belongs to the vehicle that received the call, so a dead shooter's late hits
    // are dropped.
    if (!victim || !victim->Pilot || Vehicle_Death) return;
    const Ref<VehShip> shooter = VehicleOfView(shooterId);
    if (victim->_isGlobalPlayer && shooter && shooter->_controlFirePrimary) PlayHitSound(*this);

    // Stored before the damage is applied, so that the hit is on record when SettleKill runs.
    // During the warm-up it is stored as well, though the damage is 0.
    victim->_lastHit = {shooter, values[kWeaponName].AsText(), time::Now()};
    const float damage = IsWarmupTimerStillActive() ? 0 : FinalDamage(raw, shooter, victim);
    if (victim->_fireable->AddDamage(victim->Object(), damage)) victim->SettleKill();
}

void VehShip::DamageLocally(float dmg) {
    _fireable->AddDamage(nullptr, math::Round(dmg));
}

void VehShip::Damage() {
    if (!_isGlobalPlayer) return;
    // Damage only sets the critical status and OnRegen only clears it; a share exactly on the
    // limit changes nothing.
    if (ShowWear(*this, true) < _vehicleCriticalStatCoef) _vehicleCriticalStatus = true;
    if (!cameraControl) return;
    cameraControl->FOvAdd(1);
    if (CameraBright::instance) CameraBright::instance->KS_SetDamage(1);
}

void VehShip::OnRegen() {
    if (_isGlobalPlayer && ShowWear(*this, false) > _vehicleCriticalStatCoef) _vehicleCriticalStatus = false;
}

void VehShip::Vehicle_UpdateFireable() {
    _fireable->Regeneration();
}

void VehShip::ShipCollide() {
    if (!_isGlobalPlayer || !_vehicleSearchCollider || GetLanding()) return;
    // Several contacts within half a second count as one crash, and those just after the scene
    // loads are ignored.
    if (time::Now() - prevCollideTime < kCollisionGap || time::SinceSceneLoad() < kCollisionGraceAfterLoad) return;
    prevCollideTime = time::Now();

    Object().SetPosition(Object().Position() + math::kUp * kCollisionLift);
    const Quat upToNose = math::FromToRotation(math::kUp, Object().Forward());
    _orient = {upToNose.x, upToNose.y, upToNose.z};
    const float pace = _forwardSpeed * 0.5F + _forsageSpeed * 0.5F;
    // With a health of 100, a forward speed of 1 and no afterburner, the damage is 100 * 0.5 * 0.5
    // = 25. It is sent before DeathLocal because DamageMe does nothing once Vehicle_Death is set.
    NetworkDamageHim(Object(), std::abs(_fireable->Health * pace * 0.5F), kCollisionWeapon);
    DeathLocal();
    TakeAt(EffectImpact, Object(), Object());
}

}  // namespace vantorra
