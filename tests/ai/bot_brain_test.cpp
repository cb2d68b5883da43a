/*
 * Runs bots in a simulated battle and checks when they look for targets, how long they hesitate
 * and how they steer. ReleaseBot provides a lone bot with its weapons off for the last two tests;
 * the first one uses a bot that belongs to a peer.
 */
#include "ai/bots/bot_equip.h"
#include "ai/brains/aircraft_brain.h"
#include "ai/brains/orders.h"
#include "support/battle_test.h"

namespace vantorra {
namespace {

class BotBrainTest : public BattleTest {
protected:
    // A bot of that power that flies by itself and harms nobody.
    AircraftAritifitialInteligence& ReleaseBot(int power) {
        StartBattle();
        bot = AddBot({0, 0, -2000});
        bot->Get<BotEquip>()->BotSummaryPower = power;
        AircraftAritifitialInteligence& brain = *bot->Get<AircraftAritifitialInteligence>();
        brain._controlWeapon = false;
        // Enabled last, so the brain starts with its power and weapon settings in place.
        brain.SetEnabled(true);
        return brain;
    }

    Ref<VehShip> bot;
};

TEST_F(BotBrainTest, ABotLooksForTargetsOnceThisClientBecomesTheMaster) {
    JoinPeersBattle(RoundType::KS_DEATHMATCH);
    const Ref<AritifitialInteligence> brain = AddPeersBot()->Get<AritifitialInteligence>();
    RunFor(4);
    // While the peer is master, this client's copy of the bot must stay idle.
    EXPECT_FALSE(brain->CurrentTarget());

    (*peer)->LeaveRoom();
    // Messages must be dispatched during the wait, or the change of master would not arrive.
    peer->meanwhile = [] { Relay().Dispatch(); };
    ASSERT_TRUE(peer->Await([] { return Relay().IsMaster(); }));
    EXPECT_TRUE(RunUntil([&] { return bool(brain->CurrentTarget()); }, 4));
}

TEST_F(BotBrainTest, AWeakBotHesitatesHalfASecondForEachPointOfPowerItLacks) {
    const AircraftAritifitialInteligence& brain = ReleaseBot(6);
    // The checks at 5.5 and 6.5 seconds bracket a hesitation of 6, the price of 12 missing points.
    RunFor(5.5F);
    EXPECT_TRUE(brain.Hesitating);
    RunFor(1);
    EXPECT_FALSE(brain.Hesitating);
    RunFor(4);
    EXPECT_FALSE(brain.Hesitating) << "it stays alert for five seconds";
    // Five alert seconds after the sixth end at about 11, between the check at 10.5 and the limit
    // of 13.5.
    EXPECT_TRUE(RunUntil([&] { return brain.Hesitating; }, 3));
}

TEST_F(BotBrainTest, ABotRunsAtAFarGoalCirclesANearOneAndClimbsFromTheDepths) {
    AircraftAritifitialInteligence& brain = ReleaseBot(19);
    // With the brain off, only the calls in steerTo drive the bot.
    brain.SetEnabled(false);
    const auto steerTo = [&](Vec3 offset) {
        const auto order = std::make_shared<AritifitialInteligenceAssigmentMove>(brain);
        // The offset is turned into the bot's own frame, so z is straight ahead whichever way it
        // faces.
        order->SetDestiny(bot->Object().Position() + bot->Object().Rotation() * offset);
        brain.SetCurrentAssigment(order);
        for (int frame = 0; frame < 300; ++frame) {
            brain.OnlineBotControll();
        }
    };
    steerTo({0, 0, 500});
    EXPECT_NEAR(bot->_forwardSpeed, 1, 0.02F);
    EXPECT_NEAR(bot->_leftRight, 0, 0.02F);

    steerTo({0, 0, 90});
    EXPECT_NEAR(bot->_forwardSpeed, 0, 0.02F);
    EXPECT_NEAR(bot->_leftRight, 0.25F, 0.02F);

    bot->Object().SetPosition({0, -60, -2000});
    const float pitch = bot->_orient.x;
    // The goal lies lower still, so a nose that rises, which is a smaller x, must come from the
    // depth and not from the goal.
    steerTo({0, -100, 500});
    EXPECT_LT(bot->_orient.x, pitch);
}

}  // namespace
}  // namespace vantorra
