/*
 * Plays out whole battles and checks damage, kills, respawns, scores, teams, spectating, and which
 * network calls a client accepts from a peer. A test first starts or joins a battle, which gives
 * it the local vehicle, pilot, and then adds bots, dummies or a peer's vehicle. Damage mostly goes
 * through DamageFrom and remote calls through CallAsPeer. Results are read from vehicle fields or
 * from published player and room properties. Many tests build on their own earlier steps, such as
 * a hit that names the killer before a death arrives, so statements cannot be reordered freely.
 */
#include "battle_ui/hud/aircraft_hud.h"
#include "battle_ui/hud/kill_log.h"
#include "core/helpers/extension_methods.h"
#include "net/custom_properties.h"
#include "net/player.h"
#include "net/reconecter.h"
#include "platform/content/library.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/ui/text.h"
#include "platform/web/request.h"
#include "profile/economy/reward_tracker.h"
#include "profile/ks_player_info.h"
#include "support/battle_test.h"
#include "vehicles/abilities/ability_base.h"
#include "vehicles/abilities/consumable_base.h"
#include "vehicles/battle_support.h"
#include "vehicles/damage/distruction.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/model/ship_camo.h"
#include "vehicles/power_ups/power_up_base.h"
#include "vehicles/power_ups/power_up_manager.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/weapons/weap_bullet.h"

namespace vantorra {
namespace {

using enum CustomProperties;

class CombatRulesTest : public BattleTest {
protected:
    // Must stay above the full health of the vehicles and scenery it is used on, because the tests
    // expect one such hit to destroy them.
    static constexpr float kFatal = 10'000;

    // A key that was never published reads as 0, so these checks cannot tell an unwritten score
    // from a score of zero.
    static int PropertyOf(Ref<VehShip> vehicle, CustomProperties key) {
        return GetPropertyAsIntDef(vehicle->PilotNetPlayer(), key, 0);
    }
    // Refills the victim before the hit, so the result is the loss from this shot alone and
    // successive calls do not add up. The refill also applies to a victim that is already dead,
    // which lets a test aim a second lethal hit at it.
    static float DamageFrom(Ref<VehShip> shooter, Ref<VehShip> victim, float raw) {
        victim->_fireable->SetMaxHealth();
        shooter->NetworkDamageHim(victim->Object(), raw, "test");
        return victim->_fireable->Health - victim->_fireable->_health;
    }
    // A vehicle should be visible and solid together or neither. The expectation fails when the
    // first renderer and first collider disagree, and the renderer then decides the answer.
    static bool IsShown(Ref<VehShip> vehicle) {
        const SceneObject& model = vehicle->_ship->Object();
        EXPECT_EQ(model.GetInChildren<MeshRenderer>()->IsEnabled(),
                  model.GetInChildren<physics::Collider>()->IsEnabled());
        return model.GetInChildren<MeshRenderer>()->IsEnabled();
    }
    // Packs a DamageMe call the way the tests send it: one inner list with damage, victim view id,
    // shooter view id and a label, followed by an empty string as the second argument.
    static ValueList HitOn(int victimId, Ref<VehShip> shooter, float damage) {
        return {ValueList{damage, victimId, shooter->NetView()->ViewId(), "test"}, ""};
    }
};

TEST_F(CombatRulesTest, DamageIsRoundedDoubledAndHalvedByEachPilotsOwnPowerUps) {
    StartBattle();
    const Ref<VehShip> bot = AddBot({0, 0, -500});
    // Columns are raw damage, shooter's DOUBLE_DAMAGE, victim's DEFENCE and expected loss. Halves
    // round to the even number, so 12.5 gives 12 and 13.5 gives 14. Rounding comes after the
    // power-ups: 25 halved is 12.5 and lands on 12, while 25 doubled and halved stays 25.
    const std::tuple<float, int, int, float> hits[] = {
        {12.5F, 0, 0, 12}, {13.5F, 0, 0, 14}, {25, 0, 1, 12}, {25, 1, 1, 25}, {20, 1, 0, 40}};
    for (const auto& [raw, doubled, defended, expected] : hits) {
        SetProperty(pilot->PilotNetPlayer(), DOUBLE_DAMAGE, doubled);
        SetProperty(bot->PilotNetPlayer(), DEFENCE, defended);
        EXPECT_EQ(DamageFrom(pilot, bot, raw), expected) << raw;
    }
    // The last row left DOUBLE_DAMAGE set on the pilot, and the marker object follows that
    // property only once a frame has run.
    Step();
    EXPECT_TRUE(pilot->doubleDamageGo->IsActive());
    EXPECT_FALSE(bot->doubleDamageGo->IsActive()) << "a bot does not wear the master's power-ups";

    pilot->Death();
    EXPECT_EQ(DamageFrom(pilot, bot, 20), 0) << "the dead deal no damage";
}

TEST_F(CombatRulesTest, AKillPaysOnceALifeAndTheBotComesBack) {
    StartBattle();
    const Ref<VehShip> bot = AddBot({0, 0, -500});
    DamageFrom(pilot, bot, kFatal);
    // DamageFrom has refilled the health, so this hit would be lethal again. The counters below
    // stay at 1 only if the death itself is remembered, not just the empty health.
    DamageFrom(pilot, bot, kFatal);
    EXPECT_FALSE(IsShown(bot));
    EXPECT_EQ(PropertyOf(pilot, FRAG_SCORE), 1);
    EXPECT_EQ(PropertyOf(bot, DEATH_SCORE), 1);
    EXPECT_EQ(RewardTracker::Instance->GetTrackedRewards().Count(), 1);

    // Leaves exactly one frame on the timer, so the next step brings it to 0 and not below, which
    // tests the boundary itself.
    bot->_vehicle_Death_timer = time::Delta();
    Step();
    EXPECT_TRUE(IsShown(bot)) << "a timer that lands on 0 has run out";
    DamageFrom(pilot, bot, kFatal);
    EXPECT_EQ(PropertyOf(pilot, FRAG_SCORE), 2);
}

TEST_F(CombatRulesTest, AHumansScoreGrowsFromWhatIsPublishedAndAKillSurvivesAStaleCopy) {
    StartBattle();
    const Ref<VehShip> human = AddPeer({0, 0, -500});
    // Three deaths are published by property alone. The expected 4 shows that the next death
    // counts on from the published value.
    SetProperty(human->PilotNetPlayer(), DEATH_SCORE, 3);
    // Ten points do not kill, so by local figures the vehicle is still alive when its owner's
    // Death_MP arrives. The hit matters because it marks the pilot as the one to credit.
    DamageFrom(pilot, human, 10);
    CallAsPeer(human, "Death_MP", {""});
    EXPECT_EQ(PropertyOf(human, DEATH_SCORE), 4);
    EXPECT_EQ(PropertyOf(pilot, FRAG_SCORE), 1);
}

TEST_F(CombatRulesTest, ShotsThatFollowTheFatalOneDoNotKillACopyAgain) {
    StartBattle();
    const Ref<VehShip> human = AddPeer({0, 0, -500});
    // With no chance of an empty drop, a handled death leaves a power-up behind, so counting
    // power-ups counts how often the copy died.
    PowerUpManager::Instance->chanceForNothing = 0;
    DamageFrom(pilot, human, kFatal);
    // A late shot after the fatal one, followed by the owner's own death message: together they
    // must still amount to one death and one power-up.
    DamageFrom(pilot, human, 10);
    CallAsPeer(human, "Death_MP", {""});
    EXPECT_EQ(FindAll<PowerUpBase>().Count(), 1);

    // After the respawn a light hit and a death message must score again, giving two frags for two
    // lives.
    CallAsPeer(human, "Respawn_MP");
    DamageFrom(pilot, human, 10);
    CallAsPeer(human, "Death_MP", {""});
    EXPECT_EQ(PropertyOf(pilot, FRAG_SCORE), 2) << "the next life starts without a killer";
}

TEST_F(CombatRulesTest, OnlyTheKillersOwnDeviceReportsAKill) {
    StartBattle();
    const Ref<VehShip> bot = AddBot({0, 0, -500});
    // A bot kills another bot first. That kill must stay out of the analytics, so the count read
    // below can only come from the pilot's own kill that follows.
    DamageFrom(bot, AddBot({0, 0, -600}), kFatal);
    DamageFrom(pilot, bot, kFatal);

    std::string count;
    // The report arrives some time after the kill, so the counter is polled: the inner wait
    // finishes one request, and the outer one repeats until the answer is no longer 0.
    EXPECT_TRUE(RunUntil([&] {
        const web::Request request = web::Get("/analytics/count?event=Kill");
        RunUntil([&] { return request.IsDone(); });
        return (count = request.Body()) != "0";
    }));
    EXPECT_EQ(count, "1");
}

TEST_F(CombatRulesTest, APeerCanSpeakOnlyForItsOwnVehicle) {
    StartBattle();
    const Ref<VehShip> human = AddPeer({0, 0, -500});
    const Ref<Ship> ownModel = pilot->_ship;
    const Ref<Ship> peersModel = human->_ship;
    // A Ref tests false once its object has been freed, so holding the two weapons here shows at
    // the end whether either was replaced.
    const auto ownWeapons = std::pair(pilot->GetPrimaryWeapons()[0], pilot->GetCurrentSecondaryWeapon());
    const float spawnTime = pilot->spawnTime;
    // The peer's client sends all of these. Rows on pilot address a vehicle that is not the
    // peer's. Rows on human use its own vehicle, but with calls that are not its to make, an
    // unknown or zero id, NaN or text as damage, or content of the wrong kind, such as a cannon
    // given as an aircraft.
    const std::tuple<Ref<VehShip>, const char*, ValueList> calls[] = {
        {pilot, "Death_MP", {""}},
        {pilot, "DamageMe", HitOn(pilot->NetView()->ViewId(), pilot, kFatal)},
        {pilot, "Vehicle_SetShip_MP", {"midge"}},
        {pilot, "Vehicle_WeaponSetPrimary_MP", {"cannon_2"}},
        {pilot, "Vehicle_WeaponSetSecondary_MP", {"missile_2"}},
        {pilot, "Respawn_MP", {}},
        {pilot, "OnWeaponLaunchMP", {ValueList{human->NetView()->ViewId()}, ""}},
        {pilot, "Vehicle_UseAbility_MP", {""}},
        {pilot, "Vehicle_UseShipAbility_MP", {""}},
        {pilot, "Vehicle_UseConsumable_MP", {ValueList{1}, ""}},
        {pilot, "Vehicle_ToogleSpecial", {ValueList{true}, ""}},
        {pilot, "Vehicle_AeroRoll_MP", {1}},
        {human, "AddKill", {ValueList{"test"}, ""}},
        {human, "RoundStarted", {}},
        {human, "RoundFinished", {1}},
        {human, "DamageMe", HitOn(424242, human, kFatal)},
        {human, "DamageMe", {ValueList{kFatal, 0, 0, "test"}, ""}},
        {human, "DamageMe", HitOn(pilot->NetView()->ViewId(), human, NAN)},
        {human, "DamageMe", {ValueList{"much"}, ""}},
        {human, "Vehicle_SetShip_MP", {"no such aircraft"}},
        {human, "Vehicle_SetShip_MP", {"cannon_1"}},
        {human, "Vehicle_WeaponSetPrimary_MP", {"midge"}},
        {human, "Vehicle_UseConsumable_MP", {ValueList{99}, ""}},
    };
    // Nothing is checked between the calls, so a failure below names the state that changed and
    // not the row that changed it.
    for (const auto& [vehicle, name, arguments] : calls) {
        CallAsPeer(vehicle, name, arguments);
    }
    EXPECT_FALSE(pilot->Vehicle_Death);
    EXPECT_EQ(pilot->_fireable->GetHealthProc(true), 1);
    // This also catches the NaN row: a health that had become NaN would equal nothing, maxHp
    // included.
    EXPECT_EQ(human->_fireable->_health, human->maxHp);
    EXPECT_EQ(human->Frags, 0);
    EXPECT_EQ(pilot->_ship, ownModel);
    EXPECT_TRUE(ownWeapons.first && ownWeapons.second);
    EXPECT_EQ(pilot->spawnTime, spawnTime);
    EXPECT_TRUE(WeapBullet::InFlight().empty());
    EXPECT_FALSE(Find<KS_Ability_Base>() || Find<KS_Consumable_Base>());
    EXPECT_FALSE(pilot->GetSpecialStatus() || pilot->_aero_Roll || pilot->roundStartedEventCalled);
    EXPECT_FALSE(IsBattleEnding());
    EXPECT_EQ(human->_ship, peersModel);
    EXPECT_TRUE(human->GetPrimaryWeapons()[0]);
}

// The rest of the checks of the sender: only the pilot's own client repaints, rearms or sends its vehicle spectating,
// and only the master announces.
TEST_F(CombatRulesTest, NoPeerRepaintsRearmsOrBenchesAnotherVehicleNorAnnouncesForTheMaster) {
    StartBattle();
    const Ref<VehShip> human = AddPeer({0, 0, -500});
    // Going spectating shakes off what homes in on the vehicle.
    const Ref<WeapBullet> missile =
        pool::Take(content::FindTemplate("projectile/missile"), {0, 0, -1000}, math::kIdentity)->Get<WeapBullet>();
    // Puts the pilot's vehicle under a homing missile, so that a ChangeObserver accepted from the
    // peer would show as a lost target.
    missile->SetProjectileInfo(human, human->GetCurrentSecondaryWeapon(),
                               MakeTargetRecord(human, pilot->Get<Targetable>()), 1, 1, "test", true);
    const auto paint = [](Ref<VehShip> vehicle) { return vehicle->_ship->Get<ShipCamo>()->GetCamouflage().Texture; };
    const auto feedLines = [] { return KillLogUI::Instance->Object().GetAllInChildren<KillLogElementUI>().Count(); };
    const Asset<Texture> ownPaint = paint(pilot);
    const Asset<Texture> peersPaint = paint(human);
    const int lines = feedLines();
    // Cleared first, so that an accepted Vehicle_ChangeAbility_MP would leave something here.
    pilot->_theAbility = nullptr;
    const int peersActor = (*peer)->LocalPlayer()->Id();
    const std::tuple<Ref<VehShip>, const char*, ValueList> calls[] = {
        {pilot, "Vehicle_ChangeMaterial_MP", {"item_camo_3"}},
        {pilot, "Vehicle_ChangeAbility_MP", {"shockwave"}},
        {pilot, "ChangeObserver", {}},
        {human, "KillMessage_MP", {ValueList{peersActor, Relay().LocalPlayer()->Id(), "test"}, ""}},
        {human, "AnnounceTimer", {"RoundStartsIn", 5, ""}},
    };
    for (const auto& [vehicle, name, arguments] : calls) {
        CallAsPeer(vehicle, name, arguments);
    }
    EXPECT_EQ(paint(pilot), ownPaint);
    EXPECT_FALSE(pilot->_theAbility);
    EXPECT_TRUE(HasTarget(missile->Targetibles));
    EXPECT_EQ(feedLines(), lines);
    EXPECT_EQ(UiPlayerAcircrafthud::Instance->UpperTimerText->GetText(), "");

    // The same calls do take effect from whoever may send them.
    CallAsPeer(human, "Vehicle_ChangeMaterial_MP", {"item_camo_3"});
    EXPECT_NE(paint(human), peersPaint);
    // These two go out from the pilot's client, which is the master here. They prove that the
    // unchanged feed and the empty timer above were refusals and not calls that do nothing.
    pilot->KillMessage(peersActor, Relay().LocalPlayer()->Id(), "test");
    pilot->NetView()->Call(&VehShip::AnnounceTimer, relay::To::All, "RoundStartsIn", 5, "");
    AwaitPeersMessages();
    EXPECT_EQ(feedLines(), lines + 1);
    EXPECT_NE(UiPlayerAcircrafthud::Instance->UpperTimerText->GetText(), "");
}

TEST_F(CombatRulesTest, ACopyStaysHiddenWhileDeadOrSpectating) {
    StartBattle();
    const Ref<VehShip> human = AddPeer({0, 0, -500});
    CallAsPeer(human, "Death_MP", {""});
    // Changing aircraft while dead brings in a new model, which must take over the hidden state
    // instead of appearing on its own.
    CallAsPeer(human, "Vehicle_SetShip_MP", {"wren"});
    EXPECT_FALSE(IsShown(human));
    CallAsPeer(human, "Respawn_MP");
    EXPECT_TRUE(IsShown(human));

    // ChangeObserver carries no argument, so the property has to be published before the call is
    // sent. True must hide the copy and drop it as a target, and false must undo both.
    for (const bool observes : {true, false}) {
        (*peer)->LocalPlayer()->SetProperty(player_keys::kObserver, observes);
        CallAsPeer(human, "ChangeObserver");
        EXPECT_EQ(IsShown(human), !observes);
        EXPECT_EQ(human->Get<Targetable>()->IsEnabled(), !observes);
    }
}

TEST_F(CombatRulesTest, SpectatingNeedsSomebodyToWatchAndKeepsTheScore) {
    StartBattle();
    // The pilot is alone in the battle, so the request has to be refused.
    pilot->SetIsObserver(true);
    EXPECT_FALSE(pilot->IsObserver());

    const Ref<VehShip> bot = AddBot({0, 0, -500});
    // The first bot is about to be killed for the score; this second one stays alive, so there is
    // still somebody to watch.
    AddBot({0, 0, -600});
    DamageFrom(pilot, bot, kFatal);
    pilot->SetIsObserver(true);
    Step(2);
    EXPECT_FALSE(IsShown(pilot));
    EXPECT_EQ(PropertyOf(pilot, FRAG_SCORE), 1);
    pilot->SetIsObserver(false);
    Step(2);
    EXPECT_TRUE(IsShown(pilot));
}

TEST_F(CombatRulesTest, ATeamRoundIsHarmlessUntilItStartsAndThenScoresByTeam) {
    StartBattle(RoundType::KS_TEAMDEATHMATCH);
    const relay::RoomRef room = Relay().CurrentRoom();
    const Ref<VehShip> enemy = AddBot({0, 0, -500});
    const Ref<VehShip> ally = AddBot({0, 0, -600});
    EXPECT_EQ(DamageFrom(enemy, pilot, 20), 0);

    // The same hit of 20 did nothing during the warm-up. Ending the warm-up, starting the round
    // and giving it a little over a second must assign the teams and make damage count.
    SetProperty(room, REMAINING_WARMUP_TIME, 0);
    pilot->RoundStarted();
    RunFor(1.1F);
    EXPECT_EQ(PropertyOf(enemy, TEAM), 1);
    EXPECT_EQ(ally->Pilot->Team, pilot->Pilot->Team);
    EXPECT_EQ(DamageFrom(enemy, pilot, 20), 20) << "the first hit after the warm-up counts";

    // The enemy is on team 1, so its kill goes to TEAM_BRAVO, and the room total must equal the
    // points it earned.
    DamageFrom(enemy, ally, kFatal);
    // This event leads to no killer that can be found. Had its points fallen to a default team,
    // one of the two room totals below would be off.
    pilot->OnKIllEvent(500, 0, false);
    EXPECT_EQ(GetPropertyAsIntDef(room, TEAM_BRAVO, 0), enemy->Points);
    EXPECT_EQ(GetPropertyAsIntDef(room, TEAM_ALPHA, 0), 0) << "a killer who is not found scores for no team";
}

TEST_F(CombatRulesTest, AGuestTakesItsOwnTeamAndLeavesTheTeamScoreToTheMaster) {
    JoinPeersBattle(RoundType::KS_TEAMDEATHMATCH);
    const Ref<VehShip> master = AddPeer({0, 0, -500});
    // The local client is a guest here and the peer is the master. The guest has to pick its own
    // team from this call and publish it itself.
    CallAsPeer(master, "RoundStarted");
    EXPECT_TRUE(pilot->roundStartedEventCalled);
    EXPECT_EQ(pilot->Pilot->Team, 1);
    EXPECT_EQ(PropertyOf(pilot, TEAM), 1);

    // Both calls come from the master, but only the one on the pilot's own vehicle may add a
    // reward. The room total stays 0, because writing it is left to the master.
    CallAsPeer(pilot, "AddKill", {ValueList{"test"}, ""});
    CallAsPeer(master, "AddKill", {ValueList{"test"}, ""});
    EXPECT_EQ(RewardTracker::Instance->GetTrackedRewards().Count(), 1);
    EXPECT_EQ(GetPropertyAsIntDef(Relay().CurrentRoom(), TEAM_BRAVO, 0), 0);
}

TEST_F(CombatRulesTest, ABotThatIsDeadWhenTheMasterLeavesStillComesBack) {
    JoinPeersBattle(RoundType::KS_DEATHMATCH);
    const Ref<VehShip> bot = AddPeersBot();
    CallAsPeer(bot, "Death_MP", {""});
    // While it is a guest, the local client must not revive the bot, even after six seconds.
    RunFor(6);
    EXPECT_TRUE(bot->Vehicle_Death);

    (*peer)->LeaveRoom();
    // Awaiting on the peer does not by itself move the local client on. Dispatching its messages
    // meanwhile lets it learn that it has become the master.
    peer->meanwhile = [] { Relay().Dispatch(); };
    ASSERT_TRUE(peer->Await([] { return Relay().IsMaster(); }));
    EXPECT_TRUE(RunUntil([&] { return !bot->Vehicle_Death; }, 6));
}

TEST_F(CombatRulesTest, ARejoinBringsBackTheScoreAndTheAircraftButNotTheSpectating) {
    // These statics stand for what an interrupted battle left behind and must be filled before
    // StartBattle, which consumes them. The score of 4 comes back, the observer flag is reset to
    // false, and isReconnected is cleared.
    Reconecter::playerProperties = ValueTable{{ToString(FRAG_SCORE), 4}, {player_keys::kObserver, true}};
    Reconecter::lastUsedShip = "item_f14";
    Reconecter::isReconnected = true;
    StartBattle();
    EXPECT_EQ(pilot->Frags, 4);
    EXPECT_EQ(pilot->shipToRestore, "");
    EXPECT_EQ(Relay().LocalPlayer()->Property(player_keys::kObserver), Value(false));
    EXPECT_FALSE(Reconecter::isReconnected);
}

TEST_F(CombatRulesTest, APilotMovesToTheSmallerTeam) {
    StartBattle(RoundType::KS_TEAMDEATHMATCH);
    const Ref<VehShip> bot = AddBot({0, 0, -500});
    // The bot's team is the fuller one, so the pilot must end up opposite: bot on 0 sends it to 1,
    // bot on 1 sends it to 0. The bot's ally flag has to follow each time.
    for (const int team : {0, 1}) {
        bot->ChangeTeam(team);
        pilot->MoveToWeakestTeam();
        EXPECT_EQ(PropertyOf(pilot, TEAM), 1 - team);
        EXPECT_FALSE(bot->Get<Targetable>()->_isAllyForLocalPlayer);
    }
}

TEST_F(CombatRulesTest, ScriptedLossesLeaveTheirEffectsBehind) {
    StartBattle(RoundType::KS_DEATHMATCH, "Cruiser: {template: units/Freighter, position: [0, -200, 0]}");
    FindObject("Cruiser")->Send("AddDamage", kFatal);
    EXPECT_TRUE(FindObject("CargoBlast(Clone)"));

    const Ref<VehShip> dummy = AddDummy({0, 0, -300});
    // Freed directly, without any damage, yet the explosion must still appear.
    dummy->Free();
    Step();
    EXPECT_FALSE(dummy);
    EXPECT_TRUE(FindObject("explosion_air(Clone)"));
}

TEST_F(CombatRulesTest, TheKillRatioIsWeighedAgainstTheRoomsLevel) {
    StartBattle();
    // Columns are own level, room level, frags, deaths and expected ratio. At 1.4 in a room of 1
    // the ratio 3/1 stays 3. In a room below the pilot's level 3/1 shrinks to 1.8, and in a room
    // above it 2/4 = 0.5 grows to 0.8.
    const std::tuple<float, int, int, int, float> battles[] = {
        {1.4F, 1, 3, 1, 3}, {5, 2, 3, 1, 1.8F}, {1, 4, 2, 4, 0.8F}};
    for (const auto& [own, room, frags, deaths, expected] : battles) {
        KS_PlayerInfo::instance->SetMetalevel(own);
        SetProperty(Relay().CurrentRoom(), METALEVEL, room);
        pilot->Frags = frags;
        pilot->Deaths = deaths;
        pilot->SetLocalPlayerMetaLevel();
        EXPECT_NEAR(KS_PlayerInfo::instance->MetalevelGetLastKD(), expected, 0.001);
    }
}

TEST_F(CombatRulesTest, ASecondPowerUpOfAKindExtendsTheEffect) {
    StartBattle();
    // The second power-up is taken ten seconds after the first. The effect must still hold at 20
    // seconds and be gone by 25.5.
    for (int pickUps = 0; pickUps < 2; ++pickUps) {
        PowerUpManager::Instance->SpawnBonus(pilot->Object().Position(), "PowerUpDoubleDamage", false);
        RunFor(10);
    }
    EXPECT_EQ(PropertyOf(pilot, DOUBLE_DAMAGE), 1);
    RunFor(5.5F);
    EXPECT_EQ(PropertyOf(pilot, DOUBLE_DAMAGE), 0);
    EXPECT_FALSE(Find<PowerUpBase>());
}

TEST_F(CombatRulesTest, SmokeAndFireFollowTheDamageAndAWreckFallsApart) {
    StartBattle();
    Distruction_Aircraft& look = *pilot->_ship->DistructionModel;
    // Pairs of damage and number of running effects. Repeating 0.6 must not add a second effect,
    // 1.5 goes past the full scale and runs both, and falling back to 0.4 removes them again.
    for (const auto& [damage, effects] : {std::pair(0.6F, 1), {0.6F, 1}, {1.5F, 2}, {0.4F, 0}}) {
        look.SetDistruction(damage, false);
        EXPECT_EQ(!!look.SfxList[0].distr_sfx + !!look.SfxList[1].distr_sfx, effects) << damage;
    }
    look.SetDistruction(1, false);
    look.SfxList[1].distr_sfx->Send("SetDistruction", 0.5F);
    EXPECT_TRUE(look.SfxList[1].distr_sfx->Get<Distruction_Sfx>()->distr_status[0]);

    AddDummy({0, 0, -300})->Object().Send("AddDamage", kFatal);
    // After one second the wreck must have come apart, with a chunk falling and a piece detached
    // from its parent. Six seconds later both have to be cleaned up.
    RunFor(1);
    EXPECT_LT(FindWithTag("Chunk")->Position().y, -1);
    EXPECT_FALSE(FindObject("Piece5")->Parent());
    RunFor(6);
    EXPECT_FALSE(FindWithTag("Chunk"));
    EXPECT_FALSE(FindObject("Piece5"));
}

}  // namespace
}  // namespace vantorra
