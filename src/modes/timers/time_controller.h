#pragma once

#include "platform/scene/component.h"

namespace vantorra {
class Sound;

enum class TimerOptionsEnum { Decrement, Increment };
DESCRIBE_ENUM(TimerOptionsEnum, Decrement, Increment);
enum class TimerDisplayOptionsEnum { Standart, RedLabelOnCriticalPeriod };
DESCRIBE_ENUM(TimerDisplayOptionsEnum, Standart, RedLabelOnCriticalPeriod);

// Counts seconds up or down. It sends its listeners "OnTimeTick" with the time, and "TimeExpired" at zero.
class TimeController : public Component {
public:
    static constexpr float TickPeriod = 1;
    static constexpr float TickedCriticalPeriod = 10;

    // Clearing this stops the timer.
    bool StrartOnStop = true;
    bool StartOnPlay = false;
    float DurationTime = 0;
    TimerOptionsEnum TimerOptions = TimerOptionsEnum::Decrement;
    TimerDisplayOptionsEnum TimerDisplayOptions = TimerDisplayOptionsEnum::Standart;
    List<Ref<SceneObject>> TickCallback;
    List<Ref<SceneObject>> OnTimeExpired;
    Asset<Sound> CriticalTickSound;
    Asset<Sound> TickSound;
    Asset<Sound> TimeExpiredSound;

    bool TimerIsGoing = false;
    Color TimerLabelColor = colors::kWhite;

    // A running timer only takes the new values.
    void StartTimer(float duration, TimerOptionsEnum option);
    std::string GetTime() const { return ComputeStringWithTime(DurationTime); }
    // Minutes and seconds; whole hours are dropped.
    static std::string ComputeStringWithTime(float totalSeconds);

    static void Describe(Type<TimeController>& type);

private:
    void OnStart() override;

    Routine Run();
    // False when the time is up.
    bool Tick();
};

}  // namespace vantorra
