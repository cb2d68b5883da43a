/*
 * Credits a kill and pays for it. SettleKill takes the victim's last hit and names the killer; the
 * master client alone then sends AddKill to the shooter's vehicle and a message for the kill log.
 * AddKill counts the kill, has it valued and passes the sum to OnKIllEvent, which books score and
 * team points and, for the player's own vehicle, plays voice and effect. OfflineKill joins the
 * same path with a reward of its own in place of the master's call.
 */
#include "battle_ui/audio/aircraft_voice_computer.h"
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/kill_effect.h"
#include "battle_ui/hud/kill_log.h"
#include "core/helpers/extension_methods.h"
#include "core/round_type.h"
#include "meta/achievements/achievement_signals.h"
#include "meta/statistics/statistic_tracker.h"
#include "modes/game_mode_base.h"
#include "net/custom_properties.h"
#include "net/network_manager.h"
#include "net/player.h"
#include "profile/economy/reward_tracker.h"
#include "profile/items/ks_item.h"
#include "profile/ks_lodout_data.h"
#include "services/analytics/analytics_behaviour.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/damage/kill_reward.h"
#include "vehicles/model/ship.h"
#include "vehicles/power_ups/power_up_manager.h"
#include "vehicles/veh_ship.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr int kHighestRank = 99;

// Shared by online and offline kills, which differ only in the statistic. A vehicle without a
// tracker or a game mode simply skips that step.
void CountKill(VehShip& vehicle, std::string_view statistic, const std::string& weaponName) {
    vehicle.OnPlayerDestoyTarget();
    if (vehicle._statTracker) vehicle._statTracker->AddStatisticValue(statistic, 1);
    if (vehicle._gameModeBase) vehicle._gameModeBase->OnKIllObject();
    vehicle.CheckKillAchievements(weaponName);
}

// The master client's rank sets the worth of every kill in its room. Only the killer's own client pays.
int ValueKill(const VehShip& killer, const relay::PlayerRef& master) {
    const Ref<RewardTracker> tracker = killer._rewardTracker;
    if (!tracker) return 0;
    float multiplier = tracker->_moneyFromKillLvlMult;
    int level = 1;
    if (const Value rank = master ? master->Property(ToString(CustomProperties::PLAYER_RANK)) : Value();
        !rank.IsNull()) {
        level = math::Clamp(rank.IntOr(1), 1, kHighestRank);
        multiplier = static_cast<float>(level) * multiplier + 1;
    }
    // AddKill runs on every client, so the others take the second branch: they need the value for
    // the score, but it is not their player's money.
    const RewardTracker::Reward reward = killer._isGlobalPlayer && !killer.Pilot->isBot
                                             ? tracker->AddReward(RewardTracker::REWARD_KILL, multiplier, true)
                                             : tracker->AddRewardForBot(RewardTracker::REWARD_KILL, multiplier);
    reward->SetLevel(level);
    return reward->GetRewardValue(CurrencyType::SOFT);
}

// The points are added relative to what the room holds, so only the master may do it; otherwise
// each client would add them once more. A killer without a team number counts as team 0, and
// numbers other than 0 and 1 score nothing.
void AddTeamScore(int killerViewId, int points) {
    const relay::PlayerRef killer = NetworkManager::Instance->GetNetPlayerByViewID(killerViewId);
    if (!killer || !Relay().IsMaster()) return;
    const int team = killer->Property(ToString(CustomProperties::TEAM)).IntOr(0);
    if (team != 0 && team != 1) return;
    SetPropertyRelative(Relay().CurrentRoom(), team == 0 ? CustomProperties::TEAM_ALPHA : CustomProperties::TEAM_BRAVO,
                        points);
}

// Among the loadout's items, or else the one that the aircraft's special weapon brings, which is no item.
Ref<VehWeapon> WeaponNamed(const std::string& name, Ref<Ship> model) {
    for (const Ref<KS_Item>& item : KS_LodoutData::instance->Definitions()) {
        // The first item with the name ends the search, even if it carries no weapon; the result
        // is then null.
        if (item->GetItemName() == name) return item->Get<VehWeapon>();
    }
    const Ref<KS_Ability_Base> special = model ? model->GetShipAbility() : nullptr;
    const Ref<VehWeapon> weapon = special && special->_abWeapon ? special->_abWeapon->Get<VehWeapon>() : nullptr;
    return weapon && weapon->ItemName() == name ? weapon : nullptr;
}

// Despite their names these statistics are raised for the killer, one per weapon class. Null means
// that the class has none of its own.
const char* KillStatisticOf(WeaponClassification weapon) {
    switch (weapon) {
        case WeaponClassification::PRIMARY: return StatisticTracker::DEATH_STAT_PRIMARY;
        case WeaponClassification::SECONDARY: return StatisticTracker::DEATH_STAT_SECONDARY;
        case WeaponClassification::SHIPSPECIALWEAPON: return StatisticTracker::DEATH_STAT_SHIPSCPECIAL;
        default: return nullptr;
    }
}

}  // namespace

void VehShip::SettleKill() {
    // Taking the hit out empties it, so a later settlement finds no shooter and cannot credit the
    // same hit again.
    const auto [shooter, weapon, when] = std::exchange(_lastHit, {});
    const bool isMaster = Relay().IsMaster();
    // Without a shooter, or with the victim as its own, nobody is paid and no Killer is set. The
    // message then names the victim in both places.
    if (!shooter || shooter == this) {
        if (isMaster) KillMessage(Pilot->ActorID, Pilot->ActorID, "");
        return;
    }
    // The master is tested first, so other clients leave the flag alone. On the master it is
    // raised with the first reward, and a second one for the same vehicle is held back.
    if (isMaster && !std::exchange(_fireable->RewardWasSended, true)) {
        shooter->_view->Call(&VehShip::AddKill, relay::To::All, ValueList{weapon}, "");
    }
    if (PowerUpManager::Instance) PowerUpManager::Instance->SpawnBonus(Object().Position());
    // Set on every client that settles the kill, not just on the master, because the kill camera
    // reads it there. FreeKiller later drops it and turns _Optimize back on.
    Killer = shooter;
    shooter->_Optimize = false;
    if (isMaster) shooter->KillMessage(shooter->Pilot->ActorID, Pilot->ActorID, weapon);
}

// Runs on the killer's vehicle. As only the master's call gets through, info.sender is also the
// master whose rank sets the value. An empty list still counts the kill, but without a weapon
// name.
void VehShip::AddKill(const ValueList& values, const std::string&, const relay::CallInfo& info) {
    if (!info.IsFromMaster()) return;
    CountKill(*this, StatisticTracker::KILL_STAT, values.empty() ? "" : values[0].AsText());
    OnKIllEvent(ValueKill(*this, info.sender), _view->ViewId(), false);
}

// The kill counts even without a reward. The tracker is needed only once there is a currency to
// pay out, and its absence then throws.
void VehShip::OfflineKill(Ref<KillReward> killReward, const std::string& weaponName) {
    CountKill(*this, StatisticTracker::AI_KILL_STAT, weaponName);
    if (!killReward) return;
    for (const CurrencyType currency : killReward->GetRewardCosts()) {
        if (!_rewardTracker) throw NullReferenceError("no statistic reward to add reward");
        const RewardTracker::Reward reward =
            _rewardTracker->AddReward(killReward->_rewardName, static_cast<float>(killReward->_level), true);
        log::Info("OfflineKill");
        OnKIllEvent(reward->GetRewardValue(currency), 0, false);
    }
}

// KillerID is a network view id here, while KillMessage works with actor ids. The score part runs
// for any vehicle; voice, analytics and effect are only for this client's player.
void VehShip::OnKIllEvent(int rewardValue, int KillerID, bool /*showKillEffect*/) {
    const bool isTeamRound = IsCurrentMode(RoundType::KS_TEAMDEATHMATCH);
    if (isTeamRound || IsCurrentMode(RoundType::KS_DEATHMATCH)) Hashtable_AddValue(KillerID, 1, 0, rewardValue);
    if (isTeamRound) AddTeamScore(KillerID, rewardValue);
    if (!_isGlobalPlayer) return;

    if (_voiceComputer) _voiceComputer->AddVoice(_voiceComputer->GetVoice(AircraftVoiceComputer::VOICE_ENEMYDEAD));
    AnalyticsBehaviour::Report(AnalyticsBehaviour::ANALYTICS_KILL_EVENT,
                               {{"UsedShip", _ship ? _ship->_shipDisplayName : ""}, {"EarnedMoney", rewardValue}});
    if (AircraftHud && AircraftHud->_killEffect) {
        AircraftHud->_killEffect->Object().SetActive(true);
        AircraftHud->_killEffect->StartEffect(std::to_string(rewardValue), "", CurrencyType::SOFT);
    }
}

void VehShip::CheckKillAchievements(const std::string& weaponName) {
    if (!_isGlobalPlayer || !KS_LodoutData::instance) return;
    const Ref<VehWeapon> weapon = WeaponNamed(weaponName, _ship);
    // A name that fits no weapon, such as the empty one from AddKill, ends here without a signal
    // or a statistic.
    if (!weapon) return;
    AchevementSignalKill(weapon->Classification, _ship).Raise();
    const char* statistic = KillStatisticOf(weapon->Classification);
    if (_statTracker && statistic != nullptr) _statTracker->AddStatisticValue(statistic, 1);
}

// Both ids are actor ids, which KillMessage_MP uses to find the players.
void VehShip::KillMessage(int killerId, int victimId, const std::string& weapon) {
    _view->Call(&VehShip::KillMessage_MP, relay::To::All, ValueList{killerId, victimId, weapon}, "");
}

void VehShip::KillMessage_MP(const ValueList& values, const std::string&, const relay::CallInfo& info) {
    // Two values are enough, since the weapon in third place is not read.
    if (!info.IsFromMaster() || values.size() < 2 || !KillLogUI::Instance) return;
    const relay::PlayerRef killer = Relay().FindPlayer(values[0].AsInt());
    const relay::PlayerRef victim = Relay().FindPlayer(values[1].AsInt());
    // If either player can no longer be found in the room, the log gets no line.
    if (killer && victim) KillLogUI::Instance->Log(killer, victim, KillLogUI::LogUITypeEnum::Kill);
}

}  // namespace vantorra
