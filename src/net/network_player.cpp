/*
 * Keeps the copies of a vehicle in step with the one its owner flies. OnCreate settles whose
 * vehicle this is, and OnSpawned checks a bot's instantiation data and applies the data to the
 * player. After that the owner's WriteState packs a StatePacket, which ReadState unpacks on the
 * copies. ReadState stores the received pose as a goal, and OnFrame eases the copy towards it.
 */
#include "net/network_player.h"

#include "ai/bots/bot_equip.h"
#include "net/player.h"
#include "platform/scene/type.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// The share of the remaining way that a copy covers in a second.
constexpr float kPositionRate = 0.5F;
constexpr float kRotationRate = 5;
constexpr int kMostBotSlots = 5;

// The order of the fields is the wire format: ToValues writes them by position and From reads them
// by index, so both must change together.
struct StatePacket {
    // 0 for none.
    int targetViewId = 0;
    bool isFiring = false;
    bool hasLaunched = false;
    float health = 0;
    Vec3 position;
    Quat rotation;

    ValueList ToValues() const { return {targetViewId, isFiring, hasLaunched, health, position, rotation}; }

    static StatePacket From(const List<Value>& values) {
        // Normalizing comes before the check, so the stored rotation has unit length even if the
        // sent one was scaled.
        const StatePacket packet{values[0].AsInt(),   values[1].AsBool(),   values[2].AsBool(),
                                 values[3].AsFloat(), values[4].AsVector(), glm::normalize(values[5].AsRotation())};
        // One sum tests all the numbers, because a NaN or an infinity in any term makes the total
        // non-finite. A position so large that its length overflows is refused too.
        if (!std::isfinite(packet.health + glm::length(packet.position) + glm::length(packet.rotation))) {
            throw ValueError("a number is not finite");
        }
        return packet;
    }
};

// A bot that claimed a human's actor id would take that player's place in the room.
bool IsBotData(const ValueList& data) {
    const auto isInt = [](const Value& value) { return value.Is(Value::Kind::Int); };
    // The order matters: the size test makes sure that the indexes exist, and the type test that
    // they hold integers. The slot count may run from -5 to 5, and it is widened first because the
    // magnitude of the lowest int does not fit into an int.
    return data.size() > kSNetworkPlayer::kBotActorId && std::all_of(data.begin(), data.end(), isInt) &&
           data[kSNetworkPlayer::kBotActorId].AsInt() > protocol::kLastActorId &&
           std::abs(std::int64_t{data[kSNetworkPlayer::kBotSlotCount].AsInt()}) <= kMostBotSlots;
}

}  // namespace

REGISTER_COMPONENT(kSNetworkPlayer);

void kSNetworkPlayer::Describe(Type<kSNetworkPlayer>& type) {
    DESCRIBE_PROPERTIES(resetRequired, correctPlayerPos, correctPlayerRot);
}

void kSNetworkPlayer::OnCreate() {
    PlayerScr = Get<Player>();
    VehicleScr = Get<VehShip>();
    FireableScr = Get<FireableObjects>();
    _view = Get<relay::View>();
    log::Info("Network vehicle created: " + Object().Name());

    // The master owns the bots it creates, so ownership alone does not make a vehicle the local
    // pilot's.
    const bool isOwnPilot = _view->IsMine() && !PlayerScr->isBot;
    if (isOwnPilot) VehicleScr->EnableCameraControl();
    VehicleScr->_isGlobalPlayer = isOwnPilot;
    PlayerScr->IsGlobalPlayer = isOwnPilot;
    PlayerScr->IsNetPlayer = !isOwnPilot;
    // A bot still has its preset name at this point; CreateBot names the object again once the
    // actor id is known.
    Object().SetName(PlayerScr->PlayerName());
}

void kSNetworkPlayer::OnSpawned(const relay::CallInfo& info) {
    const List<Value> data = _view->Data();
    if (PlayerScr->isBot && !(info.IsFromMaster() && IsBotData(data))) {
        log::Warning("Ignored a bot that is not the master's or has no proper data");
        // Returning here keeps the refused bot out of the room's player list, which it would enter
        // through the last call below.
        return Destroy(Object());
    }
    PlayerScr->Team = data[kTeam].AsInt();
    log::Info(fmt::format("<color=red>Team = {}</color>", PlayerScr->Team));
    if (!PlayerScr->isBot) return;

    PlayerScr->botEquip->BotRang = data[kBotRank].AsInt();
    PlayerScr->botEquip->SlotCount = data[kBotSlotCount].AsInt();
    PlayerScr->ActorID = data[kBotActorId].AsInt();
    log::Info(fmt::format("<color=red>ActorID = {}</color>", PlayerScr->ActorID));
    // Comes last, because it joins the bot to the room with the actor id, team and rank set above.
    PlayerScr->setBotCustomPropreties();
}

void kSNetworkPlayer::WriteState(ValueList& values) {
    const Ref<SceneObject> target = VehicleScr->_vehicleTarget;
    const Ref<relay::View> targetView = target ? target->Get<relay::View>() : nullptr;
    // A target without a view is sent as 0, just like no target at all.
    values = StatePacket{targetView ? targetView->ViewId() : 0,
                         VehicleScr->IsFiring(),
                         std::exchange(VehicleScr->_controlFireSecodaryNetCall, false),
                         FireableScr->_health,
                         Object().Position(),
                         Object().Rotation()}
                 .ToValues();
}

void kSNetworkPlayer::ReadState(const List<Value>& values, const relay::CallInfo&) {
    const StatePacket packet = StatePacket::From(values);
    const Ref<relay::View> targetView = relay::View::Find(packet.targetViewId);
    // A target unknown on this device drops the whole packet, pose and health included. A pending
    // reset stays pending.
    if (packet.targetViewId != 0 && !targetView) return log::Info("player == null");

    FollowTarget(targetView ? &targetView->Object() : nullptr);
    VehicleScr->_controlFirePrimary = packet.isFiring;
    VehicleScr->SetControlFireSecodary(packet.hasLaunched);
    FireableScr->_health = packet.health;
    correctPlayerPos = packet.position;
    correctPlayerRot = packet.rotation;

    // The first accepted packet places the copy outright; later ones just move the goal for
    // OnFrame.
    if (!std::exchange(resetRequired, false)) return;
    Object().SetPosition(correctPlayerPos);
    Object().SetRotation(correctPlayerRot);
}

void kSNetworkPlayer::FollowTarget(Ref<SceneObject> target) {
    VehShip& vehicle = *VehicleScr;
    // The same target arrives with packet after packet, and its record should not be rebuilt each
    // time.
    if (target == vehicle._vehicleTarget) return;
    vehicle._vehicleTarget = target;
    vehicle.VehicleTargets.clear();
    vehicle.ProximalToSightTarget = nullptr;
    if (!target) return;

    const Ref<Targetable> targetable = target->Get<Targetable>();
    if (!targetable) log::Error("Null NET target");
    vehicle.ProximalToSightTarget = MakeTargetRecord(vehicle, targetable);
    vehicle.VehicleTargets.Add(vehicle.ProximalToSightTarget);
}

void kSNetworkPlayer::OnFrame() {
    // The owner's vehicle is moved by its own controls, and easing would drag it towards a pose
    // meant for copies.
    if (_view->IsMine()) return;
    // At 60 frames a second, one frame covers about 0.8% of the remaining way and about 8% of the
    // remaining turn, so a copy turns much faster than it closes a gap.
    Object().SetPosition(math::Lerp(Object().Position(), correctPlayerPos, time::Delta() * kPositionRate));
    Object().SetRotation(math::Lerp(Object().Rotation(), correctPlayerRot, time::Delta() * kRotationRate));
}

}  // namespace vantorra
