/*
 * Fires weapons in a running battle and checks launching, reloading, homing, blast, target locks,
 * abilities and repair. Start opens the battle with the pilot's own control switched off, Arm fits
 * a secondary weapon, and Launch puts a single projectile in the air without going through the
 * trigger. After some simulated time Lost reads the damage a vehicle has taken and Loaded the
 * missiles left on the pylons. Steps within a test depend on each other, because targets,
 * ammunition and charges carry over.
 */
#include "meta/statistics/statistic_tracker.h"
#include "modes/game_mode.h"
#include "net/player.h"
#include "platform/content/library.h"
#include "profile/ks_player_info.h"
#include "support/battle_test.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/model/ship.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/weapons/veh_weapon.h"
#include "vehicles/weapons/weap_bullet.h"
#include "vehicles/weapons/weapon_pilon.h"

namespace vantorra {
namespace {

// The participant is switched off, so that the tests can write the controls.
class WeaponsTest : public BattleTest {
protected:
    // With its use count at 0 the special weapon stays shut. A test that needs it sets the count
    // itself before bringing a target in front.
    void Start(const std::string& scenery = {}) {
        StartBattle(RoundType::KS_DEATHMATCH, scenery);
        pilot->Pilot->SetEnabled(false);
        pilot->_shipAbilityUseCnt = 0;
    }

    // Gives the change two frames to take effect before reading the new weapon. The reference is
    // to the weapon fitted now, so fetch it again after another change.
    VehWeapon& Arm(const std::string& launcher) {
        pilot->Vehicle_ChangeSecondaryWeapon(content::FindTemplate(launcher), 1);
        Step(2);
        return *pilot->GetCurrentSecondaryWeapon();
    }

    // Holds the trigger for a single frame, so whatever fires afterwards comes from the salvo and
    // not from a held button.
    void TapMissiles() {
        pilot->ControlFireSecodary = true;
        Step();
        pilot->ControlFireSecodary = false;
    }

    // Straight ahead from the pilot, for exactly 100 damage.
    Ref<WeapBullet> Launch(const std::string& projectile, Ref<VehWeapon> weapon, Ref<VehShip> target, Vec3 from = {}) {
        const Ref<WeapBullet> shot =
            pool::Take(content::FindTemplate(projectile), from, math::kIdentity)->Get<WeapBullet>();
        // Without a target the shot gets a null record and has nothing to home in on. The shooter
        // is taken from the weapon, so a gun that belongs to no vehicle makes an ownerless shot.
        const TargetRecord record = target ? MakeTargetRecord(pilot, target->Get<Targetable>()) : nullptr;
        shot->SetProjectileInfo(weapon->Vehicle, weapon, record, 100, 100, "test", false);
        return shot;
    }

    static float Lost(Ref<VehShip> vehicle) { return vehicle->_fireable->Health - vehicle->_fireable->_health; }
    // Writes one digit per pylon in order, so four pylons with two missiles each read 2222. This
    // is clear only while no pylon holds ten or more.
    static std::string Loaded(const VehWeapon& weapon) {
        std::string counts;
        for (const Ref<WeaponPilon>& pylon : weapon.MainPilons) {
            counts += std::to_string(pylon->ProjectilesOnThisPilon());
        }
        return counts;
    }
};

TEST(InterceptTest, FindsTheEarliestMeetingOrNone) {
    // After one second the target is at (30, 0, 40), which is 50 away, exactly the distance the
    // shot has covered.
    EXPECT_FLOAT_EQ(WeapBullet::FirstOrderInterceptTime(50, {0, 0, 40}, {30, 0, 0}), 1);
    // At equal speeds the squared term of the equation vanishes, so this case cannot use the usual
    // quadratic formula: 10t = 100 - 10t gives 5.
    EXPECT_FLOAT_EQ(WeapBullet::FirstOrderInterceptTime(10, {0, 0, 100}, {0, 0, -10}), 5) << "equal speeds, head on";
    // The shot meets the target at 2 seconds as it approaches and again at about 3.3 after it has
    // passed. The earlier one counts.
    EXPECT_FLOAT_EQ(WeapBullet::FirstOrderInterceptTime(10, {0, 0, 100}, {0, 0, -40}), 2) << "two meetings";
    // The target moves sideways as fast as the shot flies, so the gap never closes. 0 is the
    // answer for no meeting.
    EXPECT_EQ(WeapBullet::FirstOrderInterceptTime(10, {0, 0, 100}, {10, 0, 0}), 0) << "equal speeds, abeam";
    EXPECT_EQ(WeapBullet::FirstOrderInterceptTime(10, {0, 0, 100}, {0, 0, 40}), 0) << "it outruns the shot";
}

TEST_F(WeaponsTest, ASalvoRunsToItsEndAndPylonsTakeTurnsAsTheyEmpty) {
    Start();
    VehWeapon& launcher = Arm("missile/2");
    // One tap has to fire seven of the eight missiles.
    launcher._lauchCnt = 7;
    EXPECT_EQ(Loaded(launcher), "2222");
    std::string history;
    launcher.OnWeaponFired = [&] { history += Loaded(launcher) + " "; };
    TapMissiles();
    RunFor(1);
    // The first four shots take one missile from each pylon, and the next three empty pylons in
    // turn, leaving one missile.
    EXPECT_EQ(history, "2122 2112 2111 1111 1011 1010 0010 ");

    // The maximum drops to 3 before reloading. Pylons fill from the first, two and then one, and
    // the missile still hanging on the third is not added on top.
    launcher._ammoMax = 3;
    launcher.Weapon_ReloadAmmo();
    RunFor(8);
    EXPECT_EQ(Loaded(launcher), "2100") << "never more than the ammunition";
}

TEST_F(WeaponsTest, NothingFiresOnWhileBlockedEvenBehindTheSpecialWeapon) {
    Start();
    VehWeapon& launcher = Arm("missile/1");
    // The trigger stays down through the whole wait, so the launcher would fire again if the block
    // did not hold. Only the salvo already begun may leave.
    pilot->ControlFireSecodary = true;
    Step();
    pilot->Vehicle_ToogleSpecial_MP(true);
    pilot->BlockFire();
    RunFor(6);
    EXPECT_EQ(launcher._ammo, launcher._ammoMax - launcher._lauchCnt);
}

TEST_F(WeaponsTest, FlaresFoolMissilesButNeitherShellsNorSeekers) {
    Start();
    const Ref<VehShip> dummy = AddDummy({0, 0, 150});
    dummy->Vehicle_SetCantHit(true);
    // Braced values are evaluated from left to right, so Arm has fitted the launcher before the
    // second row asks for the current secondary weapon.
    const std::tuple<const char*, Ref<VehWeapon>, float> shots[] = {
        {"projectile/missile", Arm("missile/3"), 0},
        {"projectile/seeker", pilot->GetCurrentSecondaryWeapon(), 100},
        {"projectile/shell", pilot->GetPrimaryWeapons()[0], 100},
    };
    for (const auto& [projectile, weapon, damage] : shots) {
        dummy->_fireable->SetMaxHealth();
        Launch(projectile, weapon, dummy);
        RunFor(1.5F);
        EXPECT_EQ(Lost(dummy), damage) << projectile;
    }
}

TEST_F(WeaponsTest, ABlastFadesWithDistanceReachesLocalEnemiesAndStopsAtWalls) {
    Start("Wall: {position: [-15, 0, 500], BoxCollider: {size: [1, 50, 50]}}");
    const Ref<VehShip> near = AddDummy({20, 0, 500});
    const Ref<VehShip> covered = AddDummy({-30, 0, 500});
    const Ref<VehShip> far = AddDummy({0, 41, 500});
    const Ref<VehShip> bot = AddBot({0, -20, 500});
    // Explodes the shot where it stands. Two vehicles at distance 20, a dummy and a bot, take a
    // quarter of the 100 damage; the one behind the wall and the one at 41 take none.
    Launch("projectile/blast_missile", Arm("missile/5"), nullptr, {0, 0, 500})->CheckRadiusDamage();
    EXPECT_FLOAT_EQ(Lost(near), 25);
    EXPECT_FLOAT_EQ(Lost(bot), 25);
    EXPECT_EQ(Lost(covered), 0);
    EXPECT_EQ(Lost(far), 0);
}

TEST_F(WeaponsTest, AClusterSharesItsDamageAmongItsBomblets) {
    Start();
    Launch("projectile/cluster", Arm("missile/9"), nullptr);
    Step(4);
    // Exactly five in flight means the carrier projectile is gone, and its 100 damage is split
    // into 20 for each bomblet.
    ASSERT_EQ(WeapBullet::InFlight().Count(), 5);
    EXPECT_EQ(WeapBullet::InFlight()[0]->Projectile_GetFirePower(), 20);
}

TEST_F(WeaponsTest, OfShotsWithoutAnOwnerOnlyATurretsHurtAndOnlyThePilot) {
    Start(R"(
Turret: {template: units/Turret, position: [0, 0, -900]}
Loose: {template: weapon/turret_gun, position: [0, 0, -900]}
)");
    const Ref<VehShip> dummy = AddDummy({500, 0, 0});
    const Ref<VehWeapon> turretGun = FindObject("Turret")->GetInChildren<VehWeapon>();
    // Without regeneration the loss stays exactly what the shots caused.
    pilot->_fireable->SetRegenSpeed(0);
    Launch("projectile/turret_shell", turretGun, pilot, {0, 0, -100});
    Launch("projectile/turret_shell", turretGun, dummy, {500, 0, -100});
    // Flies the same path as the first shot, but its gun is not mounted on a turret. The pilot's
    // total of 100 shows that it did no harm.
    Launch("projectile/turret_shell", FindObject("Loose")->Get<VehWeapon>(), pilot, {0, 0, -100});
    RunFor(1);
    EXPECT_EQ(Lost(pilot), 100);
    EXPECT_EQ(Lost(dummy), 0);
}

TEST_F(WeaponsTest, ANearerTargetTakesTheLockOnlyWhenItIsBetterCentred) {
    Start();
    // Places a vehicle at a given distance with a given cosine to straight ahead. Using sqrt(1 -
    // dot * dot) for the sideways part keeps the distance exact.
    const auto at = [](float distance, float dot) { return Vec3(std::sqrt(1 - dot * dot), 0, dot) * distance; };
    const Ref<VehShip> first = AddDummy({0, 0, -500});
    const Ref<VehShip> rival = AddDummy({0, 0, -600});
    // With the pilot's updates off, targets change only where Vehicle_TargetControl is called
    // below.
    pilot->SetEnabled(false);
    // The holder of the lock is at 500 with a cosine of 0.99. A rival at 400 wins with 0.995 but
    // not with 0.985, and one at 600 loses even when almost perfectly centred.
    const std::tuple<float, float, bool> rivals[] = {
        {400, 0.9996F, true}, {400, 0.995F, true}, {600, 0.9999F, false}, {400, 0.985F, false}};
    for (const auto& [distance, dot, takesOver] : rivals) {
        first->Object().SetPosition(at(500, 0.99F));
        // Moved behind the pilot first, so that the other dummy gets the lock before the
        // comparison.
        rival->Object().SetPosition({0, 0, -600});
        pilot->Vehicle_TargetControl();
        rival->Object().SetPosition(at(distance, dot));
        pilot->Vehicle_TargetControl();
        EXPECT_EQ(pilot->GetFirstTarget()->target->GetVehicle(), takesOver ? rival : first) << distance << " " << dot;
    }
}

TEST_F(WeaponsTest, SceneryTeamAndSpawnProtectionPreventALock) {
    Start("Hill: {layer: 13, position: [0, 500, 0], BoxCollider: {size: [50, 50, 5]}}");
    const Ref<VehShip> human = AddPeer({0, 0, 600});
    // The newcomer cannot be targeted during its first four seconds, but a lock must be complete
    // 1.3 seconds later.
    RunFor(4);
    EXPECT_FALSE(pilot->GetFirstTarget());
    RunFor(1.3F);
    EXPECT_TRUE(pilot->AnyTargetLocked());

    FindObject("Hill")->SetPosition({0, 0, 100});
    Step();
    EXPECT_FALSE(pilot->GetFirstTarget());

    // The hill goes back out of the way in the same frame as the team change, so only the shared
    // team can still prevent the target.
    FindObject("Hill")->SetPosition({0, 500, 0});
    human->Pilot->Team = pilot->Pilot->Team;
    Step();
    EXPECT_FALSE(pilot->GetFirstTarget());
}

TEST_F(WeaponsTest, ASpecialWeaponThatLosesItsTargetClosesForEveryone) {
    Start();
    AddPeer({0, 0, -600});
    pilot->_shipAbilityUseCnt = 1;
    const Ref<VehShip> dummy = AddDummy({0, 0, 100});
    EXPECT_TRUE(pilot->GetSpecialStatus());
    // Behind the pilot the target is lost. The weapon must close within the time given and keep
    // its charge.
    dummy->Object().SetPosition({0, 0, -100});
    RunFor(1.5F);
    EXPECT_FALSE(pilot->GetSpecialStatus());
    EXPECT_EQ(pilot->GetShipAbilityCnt(), 1);
    // The peer should hear the toggle twice, once for opening and once for closing.
    EXPECT_TRUE(peer->Await([&] {
        return std::count_if(peer->heard.begin(), peer->heard.end(), [](const std::string& line) {
                   return line.starts_with("call Vehicle_ToogleSpecial");
               }) == 2;
    }));
}

TEST_F(WeaponsTest, EachRemoteLaunchReplaysOneProjectile) {
    Start();
    const Ref<VehShip> human = AddPeer({0, 0, 600});
    // A burst of four would show up as extra projectiles if a remote launch replayed all of it.
    // After both calls only one may be in flight.
    human->GetCurrentSecondaryWeapon()->_lauchBurstCnt = 4;
    CallAsPeer(human, "OnWeaponLaunchMP", {ValueList{pilot->NetView()->ViewId()}, ""});
    CallAsPeer(human, "OnWeaponLaunchMP", {ValueList{-1}, ""});
    EXPECT_EQ(WeapBullet::InFlight().Count(), 1);
}

TEST_F(WeaponsTest, TheRocketAbilityFiresOneSalvoForEachCharge) {
    Start();
    const Ref<VehShip> dummy = AddDummy({0, 0, 200});
    // Columns are the ability, the least and the most damage to the dummy. One salvo does at least
    // 80, so a second one from the same charge would pass the upper limit of 104. The shockwave
    // does nothing at this range but still costs a charge.
    const std::tuple<const char*, float, float> uses[] = {
        {"ability/rockets", 80, 104}, {"ability/rockets", 80, 104}, {"ability/shockwave", 0, 0}};
    for (const auto& [ability, least, most] : uses) {
        dummy->_fireable->SetMaxHealth();
        const int charges = pilot->GetAbilityCnt();
        pilot->_theAbility = content::FindTemplate(ability);
        pilot->_controlAbilityUse = true;
        RunFor(8);
        EXPECT_EQ(pilot->GetAbilityCnt(), charges - 1);
        EXPECT_GE(Lost(dummy), least) << ability;
        EXPECT_LE(Lost(dummy), most) << ability;
    }
}

TEST_F(WeaponsTest, OnlyThePilotsOwnKillsCountForTheirKindOfWeapon) {
    Start();
    const Ref<VehShip> bot = AddBot({0, 0, -500});
    const Ref<VehShip> victim = AddBot({0, 0, -600});
    // The bot scores a kill with the same weapon label first, which must not count for the pilot.
    // Only the second kill may raise the statistic to 1.
    bot->NetworkDamageHim(victim->Object(), 10'000, "Swarm");
    pilot->NetworkDamageHim(bot->Object(), 10'000, "Swarm");
    EXPECT_EQ(StatisticTracker::Instance->GetLabel(StatisticTracker::DEATH_STAT_SHIPSCPECIAL)->_value, 1);
}

TEST_F(WeaponsTest, ARepairKitIsSpentOnlyOnADamagedAircraft) {
    Start();
    pilot->_fireable->SetRegenSpeed(0);
    KS_PlayerInfo::instance->SetConsumables(1, 0);
    // Asked for once, at full health, where the kit must be kept. The request is not repeated
    // after the damage, so it has to remain pending until then.
    pilot->_controlConsumableUse = 1;
    Step(3);
    EXPECT_EQ(KS_PlayerInfo::instance->GetConsumables(0), 1);
    pilot->DamageLocally(250);
    Step(3);
    EXPECT_EQ(KS_PlayerInfo::instance->GetConsumables(0), 0);
    // Of the 250 points lost, the kit gives back 200.
    EXPECT_EQ(Lost(pilot), 50);
}

}  // namespace
}  // namespace vantorra
