/*
 * Ties an aircraft model to the vehicle that carries it and passes the vehicle's events on to the
 * gun, gear, tank and missile bay. SetVehicle has to come before OnStart, because the parts look
 * for the vehicle when they are initialized there. The getters for hit points, handling and speed
 * start from the model's own figures and add the upgrade bonus of its item. Most links to parts
 * are optional, and an event for a missing part is dropped.
 */
#include "vehicles/model/ship.h"

#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/sky/cubemap_controller.h"
#include "core/helpers/utilities.h"
#include "platform/physics/collider.h"
#include "platform/render/animation/animator.h"
#include "platform/render/renderer.h"
#include "platform/scene/type.h"
#include "profile/items/ks_item.h"
#include "profile/items/ks_modifications.h"
#include "profile/items/ks_nation_behaviour.h"
#include "profile/upgrades/upgrade_modification.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/child_collider_controll.h"
#include "vehicles/damage/distruction.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship_parts.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kIdleFadeIn = 2;
constexpr float kNacellesUpright = -90;

// Without an item there is no index to look the upgrades up by, so the base figure stands as it
// is.
float Upgraded(const Ship& ship, ModitificationTypeEnum stat, float base, int levelDelta) {
    const Ref<KS_Item> item = ship.GetKsItem();
    return item ? base + UpgradeBonus(stat, base, item->GetDBidx(), levelDelta) : base;
}

// Goes through the pairs in both orders, so three parts lead to six calls; a part is not paired
// with itself. Each relay needs a collider on its own object.
void IgnoreOneAnother(const List<Ref<ChildColliderControll>>& relays) {
    for (const Ref<ChildColliderControll>& first : relays) {
        for (const Ref<ChildColliderControll>& second : relays) {
            if (first != second) first->Get<physics::Collider>()->Ignore(*second->Get<physics::Collider>());
        }
    }
}

void DestroyAll(const List<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
        Destroy(object);
    }
}

}  // namespace

REGISTER_COMPONENT(Ship);

void ShipPilos::Describe(Type<ShipPilos>& type) {
    DESCRIBE_FIELDS(Pilon);
}

void Ship::Describe(Type<Ship>& type) {
    // The gun and the fuel are set up before the weapons and the HUD start.
    type.Order(VehShip::kFrameOrder + 1);
    DESCRIBE_FIELDS(_shipDisplayName, _shipNation, _shipIcon, Generation, weight, Allowed, SecondaryUniqueUpgrades);
    DESCRIBE_FIELDS(engineIdleClip, MainGun, SpecialWeapon, SpecialWeaponCamera, Chassing, Fuel, PilonsPoints, ShipRoot,
                    RotableEngines, AnimationRoot, Chunk, PushSfx, DistructionModel, PushPoint, Trais);
    DESCRIBE_FIELDS(prop_firepower, prop_forwardMax, prop_forsageMax, prop_forwardMin, prop_forwardMed, prop_angleZMax,
                    prop_angleZSmooth, prop_orientSMax, prop_rlStrailMax, prop_rlStrailSmooth, prop_hpMax, prop_hpRegen,
                    prop_UseFastback, _shipMetricsSpeedMax);
    DESCRIBE_FIELDS(_shipAbility, _SpecSwitchSound, _shipAbilityUseCnt, _shipAbilityDelayMax);
    DESCRIBE_PROPERTIES(GetLandingGearStatus);
}

void Ship::OnCreate() {
    _item = Get<KS_Item>();
    childColliders = Object().GetAllInChildren<ChildColliderControll>();
    IgnoreOneAnother(childColliders);
    if (ShipRoot) engineHeat = ShipRoot->FindDescendant("Engine_Heat");
}

void Ship::OnStart() {
    if (const Ref<KS_NationBehaviour> nations = Find<KS_NationBehaviour>()) _nation = nations->GetNation(_shipNation);
    // The animator is taken from AnimationRoot, but only if ShipRoot has one as well. Otherwise
    // shipAnimControl stays as it was, and while it is empty ActivateSpecialWeapon does nothing.
    if (ShipRoot && ShipRoot->Get<Animator>() && AnimationRoot) shipAnimControl = AnimationRoot->Get<Animator>();
    InitializeParts();
    if (const Ref<CubemapController> reflections = Find<CubemapController>()) {
        reflections->SetupMaterials(Object().GetAllInChildren<MeshRenderer>(Include::Inactive));
    }
    InitializeSoundEngine();
    // Has to follow InitializeParts, where the tank is filled: set earlier, a carried-over 40
    // would be back at the maximum. The exchange puts the marker back, so the value is used once.
    // Whoever sets FuelToRestore must make sure that the model has a tank.
    if (FuelToRestore != kNoFuelToRestore) Fuel->SetCurrentFuel(std::exchange(FuelToRestore, kNoFuelToRestore));
}

void Ship::InitializeParts() {
    if (Chassing) Chassing->Initialize(this);
    // Initialize comes first because SetupBehaviour returns at once while the gun has no ship.
    if (MainGun) {
        MainGun->Initialize(this);
        MainGun->SetupBehaviour();
    }
    if (SpecialWeapon) SpecialWeapon->Initialize(this);
    // Other vehicles' tanks stay uninitialized: no timer runs on them, none can end the battle,
    // and SaveFuelValue writes nothing for them.
    if (Fuel && Vehicle && Vehicle->_isGlobalPlayer) Fuel->Initialize(this);
}

void Ship::InitializeSoundEngine() {
    // Elsewhere no idle sound is made here, and without one OnFrame returns at its first line.
    if (Utilities::IsMainMenu()) engineIdleSound = LoopSilentlyOn(engineIdleClip, Object());
}

void Ship::OnFrame() {
    if (!engineIdleSound || !KS_AudioSys::instance) return;
    // At 2 per second a silent loop reaches full volume in half a second; a frame of 0.1 seconds
    // adds 0.2. The volume rises even while the sound is switched off.
    engineIdleSound->volume = math::Clamp01(engineIdleSound->volume + kIdleFadeIn * time::Delta());
    const bool shouldPlay = KS_AudioSys::instance->_soundTrackEnable;
    // Compares first, so that Play and Stop are called when the setting and the source disagree
    // and not on every frame.
    if (shouldPlay != engineIdleSound->IsPlaying()) shouldPlay ? engineIdleSound->Play() : engineIdleSound->Stop();
}

void Ship::OnPhysicsStep() {
    // The pitch follows the boost: -90 degrees at a _forsageSpeed of 0, -45 at 0.5 and 0 at 1.
    if (Vehicle && RotableEngines)
        RotableEngines->SetLocalEuler({(1 - Vehicle->_forsageSpeed) * kNacellesUpright, 0, 0});
}

Ref<KS_Item> Ship::GetKsItem() const {
    // The lookup serves calls made before OnCreate has filled _item, as on a template.
    return _item ? _item : Get<KS_Item>();
}

float Ship::GetMaxHp(int levelDelta) const {
    return Upgraded(*this, ModitificationTypeEnum::Armor, prop_hpMax, levelDelta);
}

float Ship::GetManeuverability(int levelDelta) const {
    return Upgraded(*this, ModitificationTypeEnum::Maneuverability, prop_orientSMax, levelDelta);
}

float Ship::GetSpeedMax(int levelDelta) const {
    return Upgraded(*this, ModitificationTypeEnum::Speed, _shipMetricsSpeedMax, levelDelta);
}

// Levels count from 1, so level 3 reads entry 2 of each list, and the lists must be at least that
// long. A level below 1 leaves the figures alone. The new values replace the base ones, which
// means that GetMaxHp and GetManeuverability add their bonus on top of them.
void Ship::UseUpgradeLevel(int upgrade) {
    const Ref<KS_Modifications> levels = Get<KS_Modifications>();
    if (upgrade < 1 || !levels) return;
    prop_hpMax = levels->params_hp_dmg[upgrade - 1];
    prop_hpRegen = levels->params_regen_dmg[upgrade - 1];
    prop_forsageMax = levels->params_spd_ammo[upgrade - 1];
    prop_orientSMax = levels->params_orient_ops[upgrade - 1];
    log::Info(fmt::format("Used HP: {} Level: {}", prop_hpMax, upgrade));
}

void Ship::SetVehicle(Ref<VehShip> vehicle) {
    Vehicle = vehicle;
    // A brain sets its aircraft up before this component has been created.
    for (const Ref<ChildColliderControll>& relay :
         Object().GetAllInChildren<ChildColliderControll>(Include::Inactive)) {
        relay->SetVehicle(vehicle);
    }
}

void Ship::Free() {
    Object().SetActive(false);
    Destroy(Object());
}

void Ship::DisableTrails() {
    DestroyAll(Trais);
}

void Ship::DisablePushPoint() {
    DestroyAll(PushPoint);
}

void Ship::UseDistructionModel_SetDamage(float dmg, bool explode) {
    if (DistructionModel) DistructionModel->SetDistruction(dmg, explode);
}

void Ship::ActivateSpecialWeapon(bool status) {
    if (!shipAnimControl) return;
    shipAnimControl->SetFlag("WpnEnable", status);
    shipAnimControl->Object().SetLocalScale(math::kOne);
}

void Ship::LandingGear(bool state) {
    if (Chassing) Chassing->SetChassing(state);
}

bool Ship::GetLandingGearStatus() const {
    return Chassing && Chassing->Chassing();
}

void Ship::OnShipWeaponPrimaryChanged() {
    // The new weapon comes with a mesh of its own, which has to be hidden again if the built-in
    // gun stands in for it.
    if (MainGun) MainGun->SetupBehaviour();
}

void Ship::OnSpecialWeaponFired(int count) {
    if (SpecialWeapon) SpecialWeapon->OnSpecialWeaponFire(count);
}

void Ship::OnVehicleRespawn() {
    if (SpecialWeapon) SpecialWeapon->OnRespawn();
}

}  // namespace vantorra
