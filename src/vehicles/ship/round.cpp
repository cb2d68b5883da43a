/*
 * Handles the events of a round and the teams of its pilots. The timer, start and finish calls are
 * obeyed only when they come from the master; the start makes each client choose a team for its
 * own pilot, and the master chooses for the bots. A team change is written to the player's
 * properties and sent to all clients, where a routine applies it and drops locks made under the
 * old team. The queries at the end tell the state of the round, two of them from answers kept for
 * about a second.
 */
#include "battle_ui/audio/audio_sys.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/battle_ui_manager.h"
#include "battle_ui/panels/score_table.h"
#include "core/helpers/extension_methods.h"
#include "modes/game_mode.h"
#include "modes/leave_battle.h"
#include "modes/scene_behaviour.h"
#include "net/custom_properties.h"
#include "net/network_manager.h"
#include "net/player.h"
#include "platform/scene/scene.h"
#include "platform/text/localization.h"
#include "profile/ks_player_info.h"
#include "vehicles/battle_support.h"
#include "vehicles/model/aircraft_fuel_behaviour.h"
#include "vehicles/model/ship.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/veh_ship.h"

namespace vantorra {
namespace {

constexpr float kTickVolume = 0.05F;
// How long an answer that comes from the room's properties is kept.
constexpr float kCacheSeconds = 1;

// A player without a team property counts as team 0.
int TeamOf(const relay::PlayerRef& player) {
    return player->Property(ToString(CustomProperties::TEAM)).IntOr(0);
}

// The terms come from a peer, which must not be able to show any text of the game it likes.
bool IsAnnouncement(std::string_view term, std::string_view unitTerm) {
    return (term == "WAITING_MORE_PLAYERS" || term == "RoundStartsIn" || term == "RoundEndsInMinutes") &&
           (unitTerm.empty() || unitTerm == "Minute");
}

void ShowRoundMessage(std::string message) {
    if (UiPlayerAcircrafthud::Instance) UiPlayerAcircrafthud::Instance->ShowUpperTimerTextMessage(std::move(message));
}

// The own pilot's change can turn friend into enemy for every marker, so all are updated and the
// locks go too; the next targeting pass builds new ones.
void RecolourAllTargets(VehShip& own) {
    for (const Ref<Targetable>& target : GameMode::instance->Targets) {
        if (target) target->UpdateTeam();
    }
    own.VehicleTargets.clear();
}

// When somebody else changes sides, just that vehicle's marker is updated. Projectiles in flight
// and the own vehicle lose their records of it, so that the own lock does not outlive the change.
void RecolourOther(VehShip& other) {
    const Ref<Targetable> marker = other.Get<Targetable>();
    marker->UpdateTeam();
    other.Vehicle_TargetControl_DeleteMeFromTargets();
    if (const Ref<VehShip> own = GameMode::LocalVehicle()) {
        own->VehicleTargets.RemoveIf([&](const TargetRecord& record) { return record && record->target == marker; });
    }
}

Routine JoinTeam(VehShip& vehicle, int team) {
    // The call can arrive before the vehicle has its pilot, so the routine looks again each frame
    // until there is one.
    while (!vehicle.Pilot) {
        co_await NextFrame();
    }
    vehicle.isTeamReceived = true;
    vehicle.Pilot->Team = team;
    // Only the master can write a bot's properties, whoever has moved the bot.
    if (const relay::PlayerRef bot = vehicle.Pilot->isBot ? vehicle.PilotNetPlayer() : nullptr;
        bot && TeamOf(bot) != team) {
        SetProperty(bot, CustomProperties::TEAM, team);
    }
    vehicle._isGlobalPlayer ? RecolourAllTargets(vehicle) : RecolourOther(vehicle);
    if (ScoreUiBehaviour::Instance) ScoreUiBehaviour::Instance->ForcedUpdate();
    log::Info(fmt::format("<color=green>Team change for {} to {}</color>", vehicle.NetView()->OwnerId(), team));
}

void AssignBotsToTeams() {
    for (const Ref<Player>& participant : List<Ref<Player>>(NetworkManager::Instance->Players)) {
        if (participant && participant->isBot) participant->Vehicle->DetermineTeamToJoin();
    }
}

// A draw is not a lead for either side, since both comparisons are strict.
bool IsLocalTeamLeading() {
    const ValueTable& room = Relay().RoomProperties();
    const int alpha = room.Get(ToString(CustomProperties::TEAM_ALPHA)).IntOr(0);
    const int bravo = room.Get(ToString(CustomProperties::TEAM_BRAVO)).IntOr(0);
    return TeamOf(Relay().LocalPlayer()) == 0 ? alpha > bravo : bravo > alpha;
}

}  // namespace

void VehShip::ChangeTeam(int newTeam) {
    log::Info(fmt::format("ChangeTeam = {}", newTeam));
    if (const relay::PlayerRef player = PilotNetPlayer()) SetProperty(player, CustomProperties::TEAM, newTeam);
    _view->Call(&VehShip::ChangeTeamMP, relay::To::All, ValueList{newTeam}, "");
}

void VehShip::ChangeTeamMP(const ValueList& values, const std::string&) {
    if (!values.empty()) StartRoutine(JoinTeam(*this, values[0].AsInt()));
}

void VehShip::DetermineTeamToJoin() {
    log::Info("DetermineTeamToJoin");
    if (!PilotNetPlayer()) return;
    const std::vector<relay::PlayerRef> players = Relay().Players();
    // Sides alternate by the number of lower ids: ids 3, 7 and 9 have 0, 1 and 2 below them and
    // get teams 0, 1 and 0. Clients that see the same list reach the same result without asking
    // one another.
    const auto place = std::count_if(players.begin(), players.end(),
                                     [this](const relay::PlayerRef& player) { return player->Id() < Pilot->ActorID; });
    const int team = static_cast<int>(place % 2);
    log::Info(fmt::format("<color=green>Changing team for playerID {} to team: {}</color>", Pilot->ActorID, team));
    ChangeTeam(team);
}

void VehShip::MoveToWeakestTeam() {
    log::Info("MoveToWeakestTeam");
    // The own pilot is not counted. Three others in team 0 and one in team 1 give 2, so the pilot
    // goes to team 1; a tie gives team 0.
    int alphaSurplus = 0;
    for (const relay::PlayerRef& player : Relay().OtherPlayers()) {
        alphaSurplus += TeamOf(player) == 0 ? 1 : -1;
    }
    ChangeTeam(alphaSurplus > 0 ? 1 : 0);
}

void VehShip::AnnounceTimer(const std::string& mainKey, int timerValue, const std::string& timerValueLocKey,
                            const relay::CallInfo& info) {
    if (!info.IsFromMaster() || !IsAnnouncement(mainKey, timerValueLocKey)) return;
    const std::string unit = timerValueLocKey.empty() ? "" : OneFewMany(timerValueLocKey, timerValue);
    ShowRoundMessage(text::Translate(mainKey, timerValue, unit));
    PlayAtCamera(tickSound, kTickVolume);
}

void VehShip::RoundStarted(const relay::CallInfo& info) {
    if (!info.IsFromMaster()) return;
    log::Info("RoundStarted");
    roundStartedEventCalled = true;
    ShowRoundMessage(text::Translate("RoundStarted"));
    PlayAtCamera(startSound);

    // The call comes on the master's vehicle, but it concerns every client's own pilot.
    if (const Ref<VehShip> own = GameMode::LocalVehicle()) {
        if (KS_PlayerInfo::instance) KS_PlayerInfo::instance->SetDeltaRating(0);
        own->roundStartedEventCalled = true;
        own->DetermineTeamToJoin();
    }
    // One client alone assigns the bots, or each client would send its own team calls for them.
    if (Relay().IsMaster()) AssignBotsToTeams();
}

void VehShip::RoundFinished(int tdmMissionEndStatusAsInt, const relay::CallInfo& info) {
    if (!info.IsFromMaster()) return;
    log::Info("RoundFinished");
    // A further call while the battle is ending would replace the stored status.
    if (IsBattleEnding()) return;

    if (const Ref<VehShip> own = GameMode::LocalVehicle()) own->StopCamera();
    if (const Ref<SceneBehaviour> scene = Find<SceneBehaviour>()) PlayOn(scene->endLevelSound, Object());
    if (BattleUIManager::Instance) BattleUIManager::Instance->SwitchState(InGameStateWindowEnum::CloseAll);
    LeaveBattleBehaviour::Instance->tdmMissionEndStatus = static_cast<TDMMissionEndStatus>(tdmMissionEndStatusAsInt);
    LeaveBattleOnce(true);
}

bool VehShip::IsWarmupTimerStillActive() {
    // Once a room value of 0 has been stored, later calls stop here without reading the room
    // again.
    if (cachedWarmupTimer < 1 || !IsCurrentMode(RoundType::KS_TEAMDEATHMATCH)) return false;
    if (time::Now() - _warmupReadTime < kCacheSeconds) return true;

    _warmupReadTime = time::Now();
    const Value& remaining = Relay().RoomProperties().Get(ToString(CustomProperties::REMAINING_WARMUP_TIME));
    if (remaining.IsNull()) return false;
    cachedWarmupTimer = remaining.IntOr(0);
    return cachedWarmupTimer > 0;
}

// Team deathmatch has started when the warm-up is over. Other modes count as started with a second
// player in the room or, for a lone pilot, once the tank is no longer full; a tank not yet
// initialised gives false.
bool VehShip::IsRoundStarted() {
    if (IsCurrentMode(RoundType::KS_TEAMDEATHMATCH)) return !IsWarmupTimerStillActive();
    if (Relay().InRoom() && Relay().CurrentRoom()->PlayerCount() > 1) return true;
    const Ref<AircraftFuelBehaviour> tank = _ship ? _ship->Fuel : nullptr;
    return tank && tank->IsInitialized() && tank->CurrentFuel() != tank->maxFuel;
}

bool VehShip::IsTDMAndMyTeamIsWinning() {
    // Each call adds the whole frame time, so the interval holds for one call a frame; two calls a
    // frame would refresh the answer twice as often.
    IsTDMAndMyTeamIsWinningTimer += time::Delta();
    if (IsTDMAndMyTeamIsWinningTimer >= kCacheSeconds) {
        IsTDMAndMyTeamIsWinningTimer = 0;
        IsTDMAndMyTeamIsWinningCache = IsCurrentMode(RoundType::KS_TEAMDEATHMATCH) && IsLocalTeamLeading();
    }
    return IsTDMAndMyTeamIsWinningCache;
}

}  // namespace vantorra
