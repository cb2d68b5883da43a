/*
 * Sets one emplacement against another and follows the turret frame by frame: it finds its primary
 * target in the list it was given, turns at its rate, and opens fire once the angle left is small.
 * Targets are handed over directly, so no search has to run first. The later tests take away the
 * gun, the list and at last the turret's life.
 */
#include "ai/turrets/ai_turret.h"
#include "profile/economy/reward_tracker.h"
#include "support/solo_battle_test.h"
#include "vehicles/targeting/targetable.h"
#include "vehicles/weapons/veh_weapon.h"

namespace vantorra {
namespace {

constexpr Vec3 kMount{0, 60, 0};
constexpr float kRange = 300;
// In degrees per second, as a yaw of 25 after one second shows.
constexpr float kTurnRate = 25;

// An emplacement that faces +Z, and a second one at `degrees` to its right for it to aim at.
class TurretTest : public SoloBattleTest {
protected:
    void SetUp() override { OpenBattle(""); }

    // Zero degrees is straight along +Z and positive angles lean to +X: at 30 degrees the target
    // stands 150 to the right and about 260 ahead. The rate is set here so that the tests do not
    // depend on the template's own.
    Ref<TurretAritifitialInteligence> Aim(float degrees, Vec3 mount = kMount) {
        const float radians = degrees * math::kDegToRad;
        target = Spawn("units/Emplacement", mount + Vec3(std::sin(radians), 0, std::cos(radians)) * kRange);
        const auto turret = Spawn("units/Emplacement", mount)->Get<TurretAritifitialInteligence>();
        turret->turretRotationSpeed = kTurnRate;
        turret->SetCurrentTargets(
            std::make_shared<TargetList>(TargetList{MakeTargetRecord(nullptr, target->Get<Targetable>())}));
        return turret;
    }

    static bool IsFiring(const TurretAritifitialInteligence& turret) { return turret._weapon->_openFire; }
    static float Yaw(const TurretAritifitialInteligence& turret) {
        // Measured as a signed difference from zero, so that a turn to the left reads -5 and not
        // 355.
        return math::DeltaAngle(0, turret.Object().Euler().y);
    }

    Ref<SceneObject> target;
};

TEST_F(TurretTest, ATargetWithinTenDegreesEitherSideIsFiredOnFromTheSecondFrame) {
    for (const float degrees : {5.0F, -5.0F}) {
        // The mounts lie at x 1000 and -1000, which keeps the first pair out of the second's way.
        const auto turret = Aim(degrees, kMount + Vec3(degrees * 200, 0, 0));
        Step();
        EXPECT_FALSE(IsFiring(*turret)) << degrees << "° before the turret has looked";
        Step();
        EXPECT_TRUE(IsFiring(*turret)) << degrees << "°";
    }
}

TEST_F(TurretTest, AWideTargetIsTurnedToAtTheTurretsRateAndFiredOnOnceItIsTenDegreesOff) {
    const auto turret = Aim(60);
    RunFor(1);
    EXPECT_NEAR(Yaw(*turret), kTurnRate, 1);
    EXPECT_FALSE(IsFiring(*turret));

    // From 60 degrees the turret has 50 to cover before ten are left. At 25 a second that takes
    // two seconds, one of which has passed, so a limit of three is ample.
    ASSERT_TRUE(RunUntil([&] { return IsFiring(*turret); }, 3));
    EXPECT_NEAR(Yaw(*turret), 50, 1) << "fires the frame after it has come within ten degrees";
}

TEST_F(TurretTest, ATurretWithoutAGunTurnsButNeverFires) {
    const auto turret = Aim(30);
    turret->_turretGun = nullptr;
    // Thirty degrees take 1.2 seconds, so the turret has been aligned for a while when its fire is
    // checked.
    RunFor(2);
    EXPECT_NEAR(Yaw(*turret), 30, 1);
    EXPECT_FALSE(IsFiring(*turret));
}

TEST_F(TurretTest, WithoutATargetListOrWithAnEmptyOneATurretHoldsItsFire) {
    const auto turret = Spawn("units/Emplacement", kMount)->Get<TurretAritifitialInteligence>();
    Step();
    EXPECT_FALSE(turret->GetPrimaryTarget());
    EXPECT_FALSE(IsFiring(*turret));

    // An empty list is a different case from none at all, and both must end without a primary
    // target.
    turret->SetCurrentTargets(std::make_shared<TargetList>());
    Step();
    EXPECT_FALSE(turret->GetPrimaryTarget());
    EXPECT_FALSE(IsFiring(*turret));
}

TEST_F(TurretTest, ADeadTurretPaysOnceAndGoesASecondLater) {
    const Ref<SceneObject> turret = Spawn("units/Emplacement", kMount);
    Step();
    turret->Send("Death");
    // A second message before the object is removed must not pay again.
    turret->Send("Death");
    EXPECT_EQ(RewardTracker::Instance->GetTrackedRewards().Count(), 1);

    // The checks at 0.9 and 1.1 seconds enclose the delay of one second.
    RunFor(0.9F);
    EXPECT_TRUE(turret);
    RunFor(0.2F);
    EXPECT_FALSE(turret);
}

}  // namespace
}  // namespace vantorra
