/*
 * Follows a raiding vessel through its attack on a carrier: when it appears and leaves, how it
 * dies and returns, and what it sends and accepts over the network. The cycle (Server_Mothership)
 * switches the vessel's object on and off, while the vessel (VehicleAI) keeps its own target, guns
 * and health. Most tests force the attack on through the cycle; the first waits for its clock.
 */
#include "ai/vessels/vessel.h"

#include "ai/vessels/attack_cycle.h"
#include "platform/render/renderer.h"
#include "support/solo_battle_test.h"

namespace vantorra {
namespace {

class VesselTest : public SoloBattleTest {
protected:
    void OpenRaid() {
        OpenBattle(R"(
Carrier: {template: units/Carrier, position: [0, 60, 0]}
Raid: {template: units/VesselRaid}
)");
        cycle = Find<Server_Mothership>();
        // The vessel is inactive until its attack begins, and a plain search would not find it.
        vessel = cycle->Object().GetInChildren<VehicleAI>(Include::Inactive);
    }

    void StartAttack() {
        OpenRaid();
        // Starts the attack at once, without the wait of 35 seconds.
        cycle->SetAtacked(true);
        Step();
    }

    bool IsSeen() const { return vessel->Object().GetInChildren<MeshRenderer>()->IsEnabled(); }

    Ref<Server_Mothership> cycle;
    Ref<VehicleAI> vessel;
};

TEST_F(VesselTest, ComesForFiftySecondsAfterThirtyFiveAndAimsAtTheCarrier) {
    OpenRaid();
    RunFor(34);
    EXPECT_FALSE(vessel->Object().IsActive());
    const Vec3 start = vessel->Object().Position();

    // This reaches second 84. The attack runs from 35 to 85, so the vessel is still there, and two
    // seconds later it is gone.
    RunFor(50);
    EXPECT_TRUE(vessel->Object().IsActive());
    EXPECT_GT(math::Distance(vessel->Object().Position(), start), 30);
    ASSERT_EQ(vessel->Target, FindWithTag("Mothership"));
    const SceneObject& gun = *vessel->MothershipWeapons[0].TurretGun;
    EXPECT_LT(math::Angle(gun.Forward(), vessel->Target->Position() - gun.Position()), 25);

    RunFor(2);
    EXPECT_FALSE(vessel->Object().IsActive());
}

TEST_F(VesselTest, DiesAndComesBackAfterFiveSeconds) {
    StartAttack();
    // Far more than the vessel's 900 hit points, so a single hit kills.
    vessel->DamageVehicle(10'000);
    EXPECT_TRUE(vessel->ISDead());
    EXPECT_FALSE(IsSeen());
    RunFor(5.2F);
    EXPECT_FALSE(vessel->ISDead());
    EXPECT_TRUE(IsSeen());
}

TEST_F(VesselTest, AnOwnerWhoDidNotSeeItDieBringsItBack) {
    StartAttack();
    // The death arrives as a message, with no damage dealt here first. The return after five
    // seconds has to start from the message as well.
    vessel->DeathVehicle_MP({true}, "");
    RunFor(5.2F);
    EXPECT_FALSE(vessel->ISDead());
}

TEST_F(VesselTest, ThePacketsCarryTheAttackAndATargetThatStaysUntilAnotherIsNamed) {
    StartAttack();
    // Gives the vessel time to choose a target; without one the first packet would name nothing
    // and the two would not differ.
    RunFor(1.5F);
    const auto packetOf = [](relay::Streamed& sender) {
        ValueList values;
        sender.WriteState(values);
        return List<Value>(values.begin(), values.end());
    };
    const List<Value> aiming = packetOf(*vessel);
    vessel->Target = nullptr;
    const List<Value> idle = packetOf(*vessel);
    vessel->ReadState(aiming, {});
    // A packet without a target leaves the last one in place instead of clearing it.
    vessel->ReadState(idle, {});
    EXPECT_EQ(vessel->Target, FindWithTag("Mothership"));

    const List<Value> attacking = packetOf(*cycle);
    cycle->SetAtacked(false);
    // The cycle's packet was written during the attack, so reading it switches the vessel on
    // again.
    cycle->ReadState(attacking, {});
    EXPECT_TRUE(vessel->Object().IsActive());
}

TEST_F(VesselTest, IgnoresStrangersAndNonsense) {
    StartAttack();
    // No value, text, a negative number, NaN and infinity must all leave the 900 hit points
    // untouched. NaN matters because it fails every comparison, so a plain check for a value below
    // zero would let it through.
    for (const ValueList& damage : {ValueList{}, {"much"}, {-50.0F}, {NAN}, {INFINITY}}) {
        vessel->DamageVehicle_MP(damage);
    }
    const FireableObjects& hitPoints = *vessel->Get<FireableObjects>();
    EXPECT_EQ(hitPoints.GetHealth(), 900);

    vessel->DeathVehicle_MP({}, "");
    Relay().InjectJoin(77, "Stranger");
    vessel->DeathVehicle_MP({true}, "", {Relay().FindPlayer(77)});
    EXPECT_FALSE(vessel->ISDead());
    const Vec3 place = vessel->Object().Position();
    vessel->RespawnVehicle_MP({}, "", {Relay().FindPlayer(77)});
    // No frame runs between the two readings, so the places can be compared exactly.
    EXPECT_EQ(vessel->Object().Position(), place);

    EXPECT_ANY_THROW(cycle->ReadState({1.0F, 2.0F}, {}));
    // The malformed packet throws, and the attack that was on before it is still on.
    EXPECT_TRUE(cycle->Atacked());
}

}  // namespace
}  // namespace vantorra
