/*
 * Runs a timer as a coroutine that wakes once per TickPeriod, changes DurationTime and notifies
 * the listeners. DurationTime is both the setting and the live value, so what StartTimer writes
 * during a run takes effect at the next tick.
 */
#include "modes/timers/time_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

constexpr float kLongestTime = 2147483648.0F;

// Silent without a sound or a main camera; the camera has to carry an AudioSource.
void PlayOnCamera(const Asset<Sound>& sound) {
    if (sound && Camera::Main()) Camera::Main()->Get<AudioSource>()->PlayOnce(sound);
}

void Tell(List<Ref<SceneObject>> listeners, std::string_view message, const Argument& argument = {}) {
    for (const Ref<SceneObject>& listener : listeners) {
        if (listener) listener->Send(message, argument);
    }
}

}  // namespace

REGISTER_COMPONENT(TimeController);

void TimeController::Describe(Type<TimeController>& type) {
    DESCRIBE_FIELDS(StrartOnStop, StartOnPlay, DurationTime, TimerOptions, TimerDisplayOptions, TickCallback,
                    OnTimeExpired, CriticalTickSound, TickSound, TimeExpiredSound);
    DESCRIBE_PROPERTIES(TimerIsGoing, GetTime);
}

void TimeController::OnStart() {
    if (StartOnPlay) StartTimer(DurationTime, TimerOptions);
}

// A countdown from zero or less doesn't start and sends no "TimeExpired". If a timer is already
// running, the same call makes it expire at its next tick.
void TimeController::StartTimer(float duration, TimerOptionsEnum option) {
    DurationTime = duration;
    TimerOptions = option;
    const bool hasNothingToCount = option == TimerOptionsEnum::Decrement && duration <= 0;
    if (!hasNothingToCount && !TimerIsGoing) StartRoutine(Run());
}

Routine TimeController::Run() {
    TimerIsGoing = true;
    // The flag is read between ticks: clearing it during a wait still lets that tick happen, and
    // then the timer ends without "TimeExpired".
    while (StrartOnStop) {
        co_await Seconds(TickPeriod);
        if (Tick()) continue;
        Tell(OnTimeExpired, "TimeExpired");
        PlayOnCamera(TimeExpiredSound);
        break;
    }
    TimerIsGoing = false;
}

// A countdown from 2.5 goes to 1.5, 0.5 and then 0 by the clamp. The first two are sent as ticks;
// the third returns false, and Run sends "TimeExpired" instead.
bool TimeController::Tick() {
    const bool countsDown = TimerOptions == TimerOptionsEnum::Decrement;
    DurationTime = math::Clamp(DurationTime + (countsDown ? -TickPeriod : TickPeriod), 0, kLongestTime);

    const bool isCritical = countsDown && DurationTime <= TickedCriticalPeriod &&
                            TimerDisplayOptions == TimerDisplayOptionsEnum::RedLabelOnCriticalPeriod;
    if (countsDown) TimerLabelColor = isCritical ? colors::kRed : colors::kWhite;
    if (isCritical) PlayOnCamera(CriticalTickSound);
    if (countsDown && DurationTime <= 0) return false;

    Tell(TickCallback, "OnTimeTick", DurationTime);
    // The critical sound replaces the normal one, which still plays if no critical sound is set.
    if (!(isCritical && CriticalTickSound)) PlayOnCamera(TickSound);
    return true;
}

// Fractions are cut off: 59.9 gives "00:59", and 3725 gives "02:05".
std::string TimeController::ComputeStringWithTime(float totalSeconds) {
    const int seconds = math::TruncateToInt(totalSeconds);
    return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

}  // namespace vantorra
