/*
 * Runs computer-controlled craft through small solo battles and reads their state back. A test
 * opens a battle, spawns templates or lists them in YAML, and lets a few frames pass before it
 * looks, because the brains, weapons and marks set themselves up as frames run. From there it
 * follows a chain: the target list gives the current target, the target gives an order, and the
 * order ends in fire. Other tests follow what a death does to the reward tracker and how a
 * carrier's mounts decide to open fire.
 */
#include "ai/ai_ship.h"
#include "ai/brains/brain.h"
#include "ai/team_tag.h"
#include "ai/turrets/turret_mount.h"
#include "net/player.h"
#include "platform/text/localization.h"
#include "profile/economy/reward_tracker.h"
#include "support/solo_battle_test.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

using BrainsTest = SoloBattleTest;

TEST_F(BrainsTest, AnAircraftHuntsThePilotAndNoOtherEnemy) {
    OpenBattle("");
    Pilot().Object().SetPosition({0, 100, 0});
    const Ref<SceneObject> enemy = Spawn("enemy/Scout", {300, 100, 400});
    // The courier is an enemy as well and flies closer to the scout than the pilot does, so a list
    // that took in every neighbour would count two.
    Spawn("enemy/Courier", {300, 160, 400});
    const auto brain = enemy->Get<AritifitialInteligence>();
    Step(2);
    ASSERT_EQ(brain->GetTargetList()->Count(), 1);
    EXPECT_EQ(brain->CurrentTarget()->Target()->GetVehicle(), &Pilot());

    const FireableObjects& hitPoints = *Pilot()._fireable;
    EXPECT_TRUE(RunUntil([&] { return hitPoints.GetHealth() < hitPoints.GetHealthMax(); }, 40));
}

TEST_F(BrainsTest, AnAttackOrderIsNotDoubledAndGrowsOld) {
    OpenBattle("");
    const auto brain = Spawn("enemy/Scout", {0, 200, 0})->Get<AritifitialInteligence>();
    // Weapon control is off, which leaves the order itself as the thing under test.
    brain->_controlWeapon = false;
    Step(2);
    const AritifitialInteligence::Order first = brain->CurrentAssigment();
    // By now the brain has ordered an attack on the pilot by itself. The same order given by hand
    // must merge with it, so the count stays at one instead of rising to two.
    brain->Order_AttackTarget(MakeTargetRecord(nullptr, Pilot().Get<Targetable>()), false);
    EXPECT_EQ(brain->Assigments().Count(), 1);

    // The order still stands after 9.5 seconds and has been replaced after 10.5, which puts its
    // lifetime at about ten. The margins of half a second leave room for the frames already
    // stepped.
    RunFor(9.5F);
    EXPECT_EQ(brain->CurrentAssigment(), first);
    RunFor(1);
    EXPECT_NE(brain->CurrentAssigment(), first);
}

TEST_F(BrainsTest, APatrolAreaWithinReachDoesNotRecurse) {
    OpenBattle("");
    const auto brain = Spawn("enemy/Scout", {0, 200, 0})->Get<AritifitialInteligence>();
    brain->_behaviour = AritifitialInteligenceBehaviour::PATROL;
    // With so large a radius a patrol point counts as reached the moment it is chosen. A brain
    // that picked the next point within the same call would never return from it, and one that
    // queued them would pile up orders.
    brain->_movementTargetReachRadius = 100'000;
    RunFor(1);
    EXPECT_LE(brain->Assigments().Count(), 1);
}

TEST_F(BrainsTest, AnEnemyIsWeakenedAndOnlyABossNeverOverheats) {
    OpenBattle("");
    for (const auto& [name, overheats] : {std::pair{"enemy/Scout", true}, {"enemy/Boss", false}}) {
        // The two spawn 200 apart on x, so that neither starts inside the other.
        const Ref<SceneObject> enemy = Spawn(name, {overheats ? 0 : 200, 200, 0});
        Step(2);
        const AIShip& setUp = *enemy->Get<AIShip>();
        const VehWeapon& cannon = *enemy->Get<VehShip>()->GetPrimaryWeapons()[0];
        EXPECT_EQ(enemy->Get<FireableObjects>()->GetHealthMax(), setUp.maxHp) << name;
        // The spawned cannon carries the damage of the set-up's cannon times its percentage: with
        // a factor of 0.5, a damage of 10 there would be 5 here. Health has no such factor and
        // equals maxHp as it stands.
        EXPECT_FLOAT_EQ(cannon._bulletDamage[1], setUp.cannon->_bulletDamage[1] * setUp.damagePercent) << name;
        EXPECT_EQ(cannon._overheatUse, overheats) << name;
    }
}

// The mark of a computer's aircraft names its kind and the aircraft that it flies, in any language as they stand.
TEST_F(BrainsTest, AMarkNamesTheEnemysKindAndAircraft) {
    OpenBattle("");
    text::SetCurrentLanguage("Russian");
    const std::pair<const char*, const char*> cases[]{
        {"enemy/Scout", "Scout(Wren)"}, {"enemy/Raider", "Raider(Midge)"}, {"enemy/Boss", "Captain(Bastion)"}};
    float apart = 0;
    for (const auto& [name, shown] : cases) {
        // The running offset puts the three at x 300, 600 and 900, and the renamed one below at
        // 1200, so they do not collide while the frames run.
        const Ref<SceneObject> enemy = Spawn(name, {apart += 300, 200, 0});
        Step(2);
        ASSERT_TRUE(enemy) << name;
        EXPECT_EQ(enemy->Get<Targetable>()->_hudInfo.text, shown) << name;
    }
    // A name that arrives later shows too.
    const Ref<SceneObject> renamed = Spawn("enemy/Scout", {apart + 300, 200, 0});
    Step(2);
    // The name is set after the mark has been written once, so the mark has to follow the player's
    // name and may not keep its first text.
    renamed->Get<Player>()->BotName = "Hawk";
    Step();
    EXPECT_EQ(renamed->Get<Targetable>()->_hudInfo.text, "Hawk(Wren)");
}

TEST_F(BrainsTest, OnlyAKillByFirePays) {
    OpenBattle("");
    const Ref<SceneObject> rammed = Spawn("enemy/Scout", {0, 200, 0});
    const Ref<SceneObject> shot = Spawn("enemy/Scout", {100, 200, 0});
    Step(2);
    // This flag is what tells a death by collision from a kill by fire. It has to be set before
    // the message, which is when the reward is decided.
    rammed->Get<AritifitialInteligence>()->collisionDead = true;
    rammed->Send("Death");
    EXPECT_FALSE(RewardTracker::Instance->AnyRewardsRecived());

    Kill(shot);
    shot->Send("Death");
    // One reward stands after both the kill and the message that follows it, and the rammed scout
    // has still added none.
    EXPECT_EQ(RewardTracker::Instance->GetTrackedRewards().Count(), 1);
    Step();
    // A Ref turns false once its object is destroyed, so this holds when both wrecks are gone.
    EXPECT_FALSE(rammed || shot);
}

TEST_F(BrainsTest, ATaggedEnemyIsNeverOnThePilotsTeam) {
    OpenBattle(R"(
Foe: {template: units/Tank, position: [300, -120, 250]}
Friend: {template: [units/Tank, units/Allied], position: [330, -120, 250]}
)");
    // Brains look for targets at intervals. Waiting one interval and half a second more makes sure
    // that a search has taken place, without which the ally's empty target would prove nothing.
    RunFor(AritifitialInteligence::SEARCH_TARGETS_TIME + 0.5F);
    const Ref<SceneObject> foe = FindObject("Foe");
    const Ref<SceneObject> ally = FindObject("Friend");
    EXPECT_NE(foe->Get<ArtifitialIntelegenceTeam>()->GetTeam(), Pilot().Pilot->Team);
    EXPECT_TRUE(foe->Get<AritifitialInteligence>()->CurrentTarget());
    EXPECT_FALSE(ally->Get<AritifitialInteligence>()->CurrentTarget());
    EXPECT_TRUE(ally->Get<Targetable>()->_isAllyForLocalPlayer);
}

TEST_F(BrainsTest, ACarriersMountFiresOnceAlignedUnlessItIsALauncher) {
    OpenBattle("Carrier: {template: units/Carrier, position: [0, 60, 0]}");
    Pilot().Object().SetPosition({200, 100, 0});
    for (const Ref<MothershipTurret>& mount : FindAll<MothershipTurret>()) {
        // Mounts are updated by hand, with no frame in between. A Reilgun opens fire on the first
        // call; Missiles hold their fire even after 180 more; any other class goes from false to
        // true once those calls have turned it onto the pilot.
        mount->UpdateTurret(Pilot().Get<Targetable>());
        EXPECT_EQ(mount->realWeapon->_openFire, mount->WeaponClass == MothershipTurretClass::Reilgun);
        for (int step = 0; step < 180; ++step) {
            mount->UpdateTurret(Pilot().Get<Targetable>());
        }
        EXPECT_EQ(mount->realWeapon->_openFire, mount->WeaponClass != MothershipTurretClass::Missiles);
    }
}

}  // namespace
}  // namespace vantorra
