/*
 * Keeps the state that a battle scene shares: its targets, the pause and the local player's
 * vehicle. Mode and teams are not stored here but read from the relay's room and player properties
 * at each call. A function that works out the round type is also handed to Utilities during static
 * initialisation; it asks the scene's rules first and the room second.
 */
#include "modes/game_mode.h"

#include "battle_ui/sky/dynamic_shadows.h"
#include "core/helpers/utilities.h"
#include "modes/cinematic/cinematic.h"
#include "modes/rules/mission.h"
#include "modes/rules/survival.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/relay/client.h"
#include "platform/scene/type.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

// The scene's rules overrule the room. Only their exact class counts: missions derive from survival.
RoundType WorkOutRoundType() {
    // GetCurrentMode is static and would answer without an instance, so a missing GameMode is
    // raised explicitly.
    if (!GameMode::instance) RaiseNullReference();
    if (const Ref<GameModeBase> found = Find<GameModeBase>()) {
        // Through this reference typeid sees the class of the object; applied to the Ref it would
        // name the handle's type.
        const GameModeBase& rules = *found;
        if (typeid(rules) == typeid(GameModeSurvival)) return RoundType::KS_SURVIVAL;
        if (typeid(rules) == typeid(GameModeMission)) return RoundType::KS_MISSION;
    }
    return static_cast<RoundType>(GameMode::GetCurrentMode());
}

// The constant exists so that the assignment in its initialiser runs; the comma expression then
// yields true.
const bool kWorksOutRoundTypes = (Utilities::workOutRoundType = WorkOutRoundType, true);

}  // namespace

REGISTER_COMPONENT(GameMode);

void GameMode::Describe(Type<GameMode>& type) {
    // Whatever else is created with the scene registers itself here.
    type.Order(-100);
    DESCRIBE_FIELDS(RespawnPoint, DefaulMode, InGame);
    DESCRIBE_OPERATIONS(KS_Pause, InGameMode);
    DESCRIBE_PROPERTIES(KS_PauseGame);
}

int GameMode::GetCurrentMode() {
    const Value& mode = Relay().RoomProperties().Get(room_keys::kRoundType);
    return mode.IntOr(0);
}

int GameMode::GetWeakestTeam() {
    // Members of team 0 minus members of team 1, where a player without a team counts for team 0.
    // Three against two gives 1, so the answer is team 1; a tie gives team 1 as well.
    int alphaLead = 0;
    for (const relay::PlayerRef& player : Relay().Players()) {
        const Value& team = player->Property(ToString(CustomProperties::TEAM));
        if (team.IsNull() || team == Value(0)) ++alphaLead;
        if (team == Value(1)) --alphaLead;
    }
    return alphaLead >= 0 ? 1 : 0;
}

Ref<VehShip> GameMode::LocalVehicle() {
    return instance && instance->GlobalPlayer ? instance->GlobalPlayer->Vehicle : nullptr;
}

void GameMode::AddTarget(Ref<Targetable> target) {
    // A target that registers twice is held once, so a single RemoveTarget takes it out.
    if (!Targets.Contains(target)) Targets.Add(target);
}

void GameMode::RemoveTarget(Ref<Targetable> target) {
    Targets.Remove(target);
}

Ref<Targetable> GameMode::FindTargetByGameObject(Ref<SceneObject> target) const {
    for (const Ref<Targetable>& candidate : Targets) {
        if (candidate && target == &candidate->Object()) return candidate;
    }
    return {};
}

void GameMode::KS_Pause(int pause) {
    if (GetCurrentMode() != KS_MISSION) return;
    // During a cinematic the request is dropped, and KS_PauseGame keeps its old value.
    if (KS_Cinematic::instance && KS_Cinematic::instance->InCinematic()) return;
    KS_PauseGame = pause;
    time::SetScale(pause == 1 ? 0 : 1);
    AudioListener::SetPaused(pause == 1);
}

Ref<SceneObject> GameMode::GetRepawnPoint() const {
    // Null when the scene has no respawn points, so the caller must test the answer.
    return RespawnPoint.empty() ? nullptr : RespawnPoint[Random().Range(0, RespawnPoint.Count())];
}

void GameMode::ReassignPlayerFromShip(Ref<VehShip> target) {
    // Sets both links that LocalVehicle follows: the player found on the ship's object, then that
    // player's vehicle.
    GlobalPlayer = target->Get<Player>();
    GlobalPlayer->Vehicle = target;
    if (const auto shadows = Find<DynamicShadowsCreator>()) shadows->shadowCamTarget = GlobalPlayer->Object();
}

}  // namespace vantorra
