/*
 * Runs the ability, the ship's special weapon and the consumables. Vehicle_Control calls the three
 * Update methods, which advance a cooldown and, once it is over and the input asks for it, call a
 * Vehicle_Use method. That one normally sends an _MP call to all clients, and each client then
 * creates the object on its copy of the vehicle and restarts the cooldown by setting the elapsed
 * time to 0. Charges and stock are spent by the Update methods alone, so receiving a call costs
 * nothing.
 */
#include "platform/scene/scene.h"
#include "profile/ks_lodout_data.h"
#include "profile/ks_player_info.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/abilities/consumable_base.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// How long the bay stays open after the special weapon has fired.
constexpr float kBayCloseSeconds = 1;

// Tells whether the cooldown was still running.
bool CoolDown(float& elapsed, float length, float& share) {
    // Elapsed time counts up towards the length. A length of 0 returns here, before the division.
    // The last step may overshoot: 0.99 of 1 second plus a frame of 0.03 gives a share of 1.02 and
    // still answers true, and the next call answers false.
    if (elapsed >= length) return false;
    elapsed += time::Delta();
    share = elapsed / length;
    return true;
}

void StartAbility(Ref<SceneObject> original, VehShip& vehicle) {
    const Ref<SceneObject> instance = TakeAt(original, vehicle.Object());
    instance->SetParent(vehicle.Object());
    const Ref<KS_Ability_Base> ability = instance->Get<KS_Ability_Base>();
    // Set before Init, so that the ability already knows its vehicle when it starts.
    ability->_abVehicle = vehicle;
    ability->Init();
}

// None for a number that is not in the loadout's list.
Ref<KS_Consumable_Base> ConsumableNumbered(int number) {
    const Ref<KS_LodoutData> loadout = KS_LodoutData::instance;
    // Numbers start at 1 and the list at 0, so number 3 is entry 2. Zero, the value left by
    // Vehicle_FlushInput, means no request.
    if (!loadout || number < 1 || number > loadout->Consumables.Count()) return {};
    return loadout->Consumables[number - 1]->Get<KS_Consumable_Base>();
}

}  // namespace

void VehShip::UpdateAbility() {
    // A request made during the cooldown is not cleared here, so it is met once the time is up
    // unless something else resets it.
    if (CoolDown(_theAbilityDelay, _theAbilityDelayMax, _theAbilityDelayProcent)) return;
    if (!_controlAbilityUse || !_theAbility || _abilityUseCnt < 1) return;
    Vehicle_UseAbility();
    --_abilityUseCnt;
    _controlAbilityUse = false;
}

void VehShip::UpdateShipAbility() {
    Ship& model = *_ship;
    // There is no early return as in the other two, because the bay's closing timer below has to
    // run during the cooldown as well.
    const bool isCoolingDown = CoolDown(_shipAbilityDelay, model._shipAbilityDelayMax, _shipAbilityDelayProcent);
    // The special weapon must be selected and the trigger held. _shipAbilityUsed then blocks a
    // second launch until it is reset elsewhere.
    const bool isTriggered = _controlSpecialWeapon && ControlFireSecodary && !_shipAbilityUsed;
    if (!isCoolingDown && isTriggered && model.GetShipAbility() && _shipAbilityUseCnt >= 1) {
        Vehicle_UseShipAbility();
        --_shipAbilityUseCnt;
        model._shipAbilityDelayClose = kBayCloseSeconds;
        _shipAbilityUsed = true;
        _specialWeaponReadyStatus = 0;
    }
    if (model._shipAbilityDelayClose > 0) {
        model._shipAbilityDelayClose -= time::Delta();
        // The timer crosses zero once for each launch, so the bay is told to close once and not in
        // every later frame.
        if (model._shipAbilityDelayClose <= 0) Vehicle_ToogleSpecial_MP(false);
    }
}

void VehShip::UpdateConsumables() {
    if (CoolDown(_theConsumablesDelay, _theConsumablesDelayMax, _theConsumablesDelayProcent)) return;
    const Ref<KS_Consumable_Base> consumable = ConsumableNumbered(_controlConsumableUse);
    const Ref<KS_PlayerInfo> profile = KS_PlayerInfo::instance;
    const int stock = _controlConsumableUse - 1;
    if (!consumable || !profile || !profile->CanUseConsumables(stock) || !consumable->ConsumablePreUseCheck(*this))
        return;
    Vehicle_UseConsumable(_controlConsumableUse);
    profile->SpendConsumables(stock, 1);
}

void VehShip::Vehicle_UseAbility() {
    // An AI vehicle or an offline battle takes the effect directly, without a network call.
    if (IsAIPlayer() || Relay().IsOffline()) return Vehicle_UseAbility_MP();
    _view->Call(&VehShip::Vehicle_UseAbility_MP, relay::To::All, "");
}

void VehShip::Vehicle_UseAbility_MP(const std::string&, const relay::CallInfo& info) {
    if (!IsFromSimulator(info) || !_theAbility) return;
    StartAbility(_theAbility, *this);
    _theAbilityDelay = 0;
}

void VehShip::Vehicle_UseShipAbility() {
    if (IsAIPlayer() || Relay().IsOffline()) return Vehicle_UseShipAbility_MP();
    _view->Call(&VehShip::Vehicle_UseShipAbility_MP, relay::To::All, "");
}

void VehShip::Vehicle_UseShipAbility_MP(const std::string&, const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    if (_ship && _ship->GetShipAbility()) StartAbility(_ship->GetShipAbility()->Object(), *this);
    _shipAbilityDelay = 0;
}

void VehShip::Vehicle_UseConsumable(int number) {
    _view->Call(&VehShip::Vehicle_UseConsumable_MP, relay::To::All, ValueList{number}, "");
}

void VehShip::Vehicle_UseConsumable_MP(const ValueList& values, const std::string&, const relay::CallInfo& info) {
    if (!IsFromSimulator(info)) return;
    // A call without values becomes number 0, which ConsumableNumbered turns into none.
    const Ref<KS_Consumable_Base> original = ConsumableNumbered(values.empty() ? 0 : values[0].IntOr(0));
    if (!original) return log::Error("Ignored the use of an unknown consumable");

    const Ref<KS_Consumable_Base> consumable =
        Instantiate(original, Object().Position(), Object().Rotation(), Ref<SceneObject>(Object()));
    consumable->_abVehicle = this;
    _theConsumablesDelay = 0;
    // The length comes from the consumable just used, so the wait can differ from one kind to the
    // next.
    _theConsumablesDelayMax = consumable->_abTimer;
}

void VehShip::Vehicle_ReloadAbility() {
    _theAbilityDelay = _theAbilityDelayMax;
    // With the elapsed time at its maximum, CoolDown returns before it writes the share, so the
    // share has to be set here.
    _theAbilityDelayProcent = 1;
}

void VehShip::Vehicle_ReloadShipAbility() {
    if (_ship) _shipAbilityDelay = _ship->_shipAbilityDelayMax;
    _shipAbilityDelayProcent = 1;
}

void VehShip::Vehicle_ReloadConsumable() {
    _theConsumablesDelay = _theConsumablesDelayMax;
    _theConsumablesDelayProcent = 1;
}

void VehShip::Vehicle_SetCantHit(bool isTrue) {
    if (_fireable) _fireable->SetCanHit(isTrue);
}

}  // namespace vantorra
