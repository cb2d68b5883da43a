/*
 * Flies an AI vessel around its start, aims its mounts at a carrier within reach and takes it
 * through damage, death and respawn. The client that owns the view simulates; the others ease
 * toward the streamed position and rotation. Damage is sent to all clients but applied by the
 * owner, which also announces death and respawn. Each client then hides or shows the vessel in the
 * matching remote call.
 */
#include "ai/vessels/vessel.h"

#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/type.h"
#include "vehicles/damage/chunk.h"
#include "vehicles/damage/fireable_objects.h"

namespace vantorra {
namespace {

constexpr float kSearchPeriod = 1;
constexpr float kRespawnSeconds = 5;
constexpr const char* kRespawnCall = "Respawn";

constexpr int kWanderReach = 50;
constexpr int kLowestLift = 100;
constexpr int kHighestLift = 120;

constexpr Vec3 kDebrisPush{0, 0, 10000};
constexpr int kDebrisTumble = 3;
constexpr int kDebrisRoll = 30;

}  // namespace

REGISTER_COMPONENT(VehicleAI);

void VehicleAI::Describe(Type<VehicleAI>& type) {
    DESCRIBE_FIELDS(MothershipWeapons, _vehicleForwardSpeedSmooth, _forwardSpeed, _orientSpeed,
                    _vehicleOrientSpeedSmooth, _orientZAngleMax, _vehicleOrientZSpeedSmooth, Chunks, WaypointReached,
                    AttackDistance);
    DESCRIBE_OPERATIONS(DamageVehicle, Death);
    DESCRIBE_REMOTE_CALLS(DamageVehicle_MP, DeathVehicle_MP, RespawnVehicle_MP);
    DESCRIBE_PROPERTIES(IsDeadds);
}

void VehicleAI::OnStart() {
    // Must be set before the first destination is drawn, which is measured from it.
    destinationStart = Object().Position();
    destination = RandomPointAboveStart();
    // Until the first packet arrives a copy stays where the scene has put it.
    correctPlayerPos = destinationStart;
    for (TurretMount& mount : MothershipWeapons) {
        // The result is not needed: a mount without a weapon still turns.
        mount.SetupWeapon();
    }
    Fireable = Get<FireableObjects>();
}

// From a start at height 10 the point lies between 110 and 130 high, and up to 50 off on either
// horizontal axis.
Vec3 VehicleAI::RandomPointAboveStart() const {
    const int x = Random().Range(-kWanderReach, kWanderReach);
    const int y = Random().Range(kLowestLift, kHighestLift);
    const int z = Random().Range(-kWanderReach, kWanderReach);
    return destinationStart + Vec3(x, y, z);
}

void VehicleAI::OnFrame() {
    if (!_view->IsMine()) {
        FollowStream();
    } else if (IsDeadds) {
        // The owner that saw it die may have left since.
        ScheduleRespawn();
        // On its owner a dead vessel neither moves, searches nor aims.
        return;
    } else {
        Simulate();
    }
    for (TurretMount& mount : MothershipWeapons) {
        mount.UpdateTurret(Target);
    }
}

void VehicleAI::Simulate() {
    if (SteerToDestination(Object())) destination = RandomPointAboveStart();
    UpdateMovement(Object());
    tListDelay += time::Delta();
    // The tag search covers the whole scene, so it runs about once a second instead of every
    // frame.
    if (tListDelay > kSearchPeriod) {
        CreateTargetList();
        tListDelay = 0;
    }
}

void VehicleAI::CreateTargetList() {
    // Cleared first, so a carrier that has moved out of reach is dropped. The first one found
    // within AttackDistance wins, not the nearest.
    Target = nullptr;
    for (const Ref<SceneObject>& carrier : FindAllWithTag("Mothership")) {
        if (math::Distance(carrier->Position(), Object().Position()) < static_cast<float>(AttackDistance)) {
            Target = carrier;
            return;
        }
    }
}

void VehicleAI::FollowStream() {
    // Covers a fraction of the gap per frame: at 0.02 seconds, 2 of 100 units. This hides the
    // jumps between packets.
    Object().SetPosition(math::Lerp(Object().Position(), correctPlayerPos, time::Delta()));
    Object().SetRotation(math::Lerp(Object().Rotation(), correctPlayerRot, time::Delta()));
}

void VehicleAI::WriteState(ValueList& values) {
    const Ref<relay::View> targetView = Target ? Target->Get<relay::View>() : nullptr;
    // 0 stands for no target, or for one without a view.
    values.emplace_back(targetView ? targetView->ViewId() : 0);
    values.emplace_back(Object().Position());
    values.emplace_back(Object().Rotation());
}

void VehicleAI::ReadState(const List<Value>& values, const relay::CallInfo& /*info*/) {
    const Ref<relay::View> targetView = relay::View::Find(values[0].AsInt());
    const Vec3 position = values[1].AsVector();
    const Quat rotation = values[2].AsRotation();
    // If the id leads to no view, the previous target stays.
    if (targetView) Target = targetView->Object();
    correctPlayerPos = position;
    correctPlayerRot = rotation;
}

void VehicleAI::DamageVehicle(float damage) {
    // Sent to all because the caller may not own the vessel; the owner alone applies it.
    if (damage > 0 && !IsDeadds) _view->Call(&VehicleAI::DamageVehicle_MP, relay::To::All, ValueList{damage}, "");
}

void VehicleAI::DamageVehicle_MP(const ValueList& values, const std::string&) {
    if (!_view->IsMine() || !Fireable || values.empty() || !values[0].IsNumber()) return;
    const auto damage = static_cast<float>(values[0].AsDouble());
    // Infinity would pass the test for a positive number, hence the finite check.
    if (std::isfinite(damage) && damage > 0) Fireable->AddDamage(Object(), damage);
}

void VehicleAI::Death() {
    if (!_view->IsMine()) return;
    log::Info("Death Global");
    if (IsDeadds) return;
    ScheduleRespawn();
    // Set at once instead of waiting for the remote call, so a second Death message stops at the
    // check above.
    IsDeadds = true;
    DeathVehicle(true);
}

void VehicleAI::DeathVehicle(bool isDead) {
    _view->Call(&VehicleAI::DeathVehicle_MP, relay::To::All, ValueList{isDead}, "");
}

void VehicleAI::DeathVehicle_MP(const ValueList& values, const std::string& /*text*/, const relay::CallInfo& info) {
    // Only the view's current owner may declare the vessel dead or alive.
    if (!info.IsFrom(_view->Owner()) || values.empty() || !values[0].Is(Value::Kind::Bool)) return;
    IsDeadds = values[0].AsBool();
    if (!IsDeadds) return;
    HideVehicle(Object(), false);
    ThrowDebris();
}

void VehicleAI::ThrowDebris() const {
    if (!Chunks) return;
    const int pitch = Random().Range(-kDebrisTumble, kDebrisTumble);
    const int yaw = Random().Range(-kDebrisTumble, kDebrisTumble);
    const int roll = Random().Range(-kDebrisRoll, kDebrisRoll);
    // The Chunks template must carry a Chunk component, as it is used unchecked.
    Instantiate(Chunks, Object().Position(), Object().Rotation())
        ->Get<Chunk>()
        ->Push(kDebrisPush, Vec3(pitch, yaw, roll));
}

void VehicleAI::ScheduleRespawn() {
    // Death and each frame spent dead both come here; without this check they would queue a
    // respawn every time.
    if (HasPendingCall(kRespawnCall)) return;
    CallLater(
        kRespawnSeconds, [this] { Respawn(); }, kRespawnCall);
}

void VehicleAI::Respawn() {
    log::Info("Respawn ");
    // Ownership may have changed during the delay. A new owner has IsDeadds from the remote call
    // and schedules its own respawn in OnFrame.
    if (_view->IsMine()) RespawnVehicle();
}

void VehicleAI::RespawnVehicle() {
    _view->Call(&VehicleAI::RespawnVehicle_MP, relay::To::All, ValueList{}, "");
}

void VehicleAI::RespawnVehicle_MP(const ValueList& /*values*/, const std::string& /*text*/,
                                  const relay::CallInfo& info) {
    if (!info.IsFrom(_view->Owner())) return;
    log::Info("Respawn!");
    // Copies are not moved here; the stream brings them to the new place.
    if (_view->IsMine()) Object().SetPosition(RandomPointAboveStart());
    HideVehicle(Object(), true);
    IsDeadds = false;
}

// Works through all descendants but leaves the root's own components alone. The object stays
// active, so OnFrame keeps running while the vessel is hidden.
void VehicleAI::HideVehicle(SceneObject& root, bool show) {
    for (const Ref<SceneObject>& part : root.Children()) {
        if (const Ref<Renderer> renderer = part->Get<Renderer>()) renderer->SetEnabled(show);
        if (const Ref<physics::Collider> collider = part->Get<physics::Collider>()) {
            collider->SetEnabled(show);
            // Kinematic while hidden, so that physics does not move a part whose collider is off.
            if (const Ref<physics::Body> body = part->Get<physics::Body>()) body->isKinematic = !show;
        }
        HideVehicle(*part, show);
    }
}

}  // namespace vantorra
