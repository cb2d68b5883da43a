/*
 * Checks timed behaviour by running a scene for set stretches and looking at what has happened by
 * then. A listener on the timer's own object records the ticks and the expiry that the timer
 * reports through the callbacks given in the scene text. The remaining tests cover the time text
 * and objects that spawn or switch on after a delay.
 */
#include "modes/timers/time_controller.h"
#include "modes/timers/timed_objects.h"
#include "platform/scene/type.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

class TimerListener : public Component {
public:
    List<float> ticks;
    int expiries = 0;

    void OnTimeTick(float seconds) { ticks.Add(seconds); }
    void TimeExpired() { ++expiries; }

    // Makes both methods known as operations, through which the timer reaches them.
    static void Describe(Type<TimerListener>& type) { DESCRIBE_OPERATIONS(OnTimeTick, TimeExpired); }
};
REGISTER_COMPONENT(TimerListener);

using TimersTest = SceneTest;

TEST_F(TimersTest, ACountdownTurnsRedAndExpiresInPlaceOfItsLastTick) {
    Open(R"(
Timer:
  TimerListener: {}
  TimeController: {TimerDisplayOptions: RedLabelOnCriticalPeriod, TickCallback: [.], OnTimeExpired: [.]}
)");
    TimeController& timer = *Find<TimeController>();
    const TimerListener& listener = *Find<TimerListener>();
    timer.StartTimer(0, TimerOptionsEnum::Decrement);
    EXPECT_FALSE(timer.TimerIsGoing);

    timer.StartTimer(30, TimerOptionsEnum::Decrement);
    // The second start replaces the first: the tick after 1.5 seconds is 11, counted from 12 and
    // not from 30.
    timer.StartTimer(12, TimerOptionsEnum::Decrement);
    RunFor(1.5F);
    EXPECT_EQ(listener.ticks, List<float>{11});
    EXPECT_EQ(timer.TimerLabelColor, colors::kWhite);
    // The label was white with 10.5 seconds left and is red with 9.5 left.
    RunFor(1);
    EXPECT_EQ(timer.TimerLabelColor, colors::kRed);

    RunFor(12);
    EXPECT_EQ(listener.ticks.back(), 1);
    EXPECT_EQ(listener.expiries, 1);
    EXPECT_FALSE(timer.TimerIsGoing);
}

TEST(TimeText, ShowsMinutesAndSecondsWithoutHours) {
    EXPECT_EQ(TimeController::ComputeStringWithTime(59.9F), "00:59");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the hour is dropped. The 59.9 above
    // loses its fraction instead of rounding up to 01:00.
    EXPECT_EQ(TimeController::ComputeStringWithTime(3725), "02:05");
}

TEST_F(TimersTest, TimedObjectsAppearOnTime) {
    AddTemplates("Crate: {tag: Crate}");
    Open(R"(
Spawner: {position: [100, 0, 0], Random_PointSpawner: {spawnObjectPref: "@Crate", spawnTime: 2}}
Lamp: {}
Switch: {ActivateByTime: {ActivateObject: Lamp}}
)");
    RunFor(2.5F);
    EXPECT_FALSE(FindObject("Lamp"));
    RunFor(2);
    EXPECT_TRUE(FindObject("Lamp"));
    EXPECT_FALSE(Find<ActivateByTime>());
    // At 4.5 seconds the crates due at 2 and at 4 are there.
    ASSERT_EQ(FindAllWithTag("Crate").Count(), 2);
    EXPECT_NEAR(FindWithTag("Crate")->Position().x, 100, 25);
}

}  // namespace
}  // namespace vantorra
