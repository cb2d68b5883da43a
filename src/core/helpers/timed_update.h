#pragma once

#include <functional>

namespace vantorra {

// An interval timer that its owner advances once a frame. Time beyond the delay is not carried over to the next one.
class TimedUpdate {
public:
    enum class UpdateMode { USING_TIMER_LIMIT, REALTIME };

    TimedUpdate(float delay, std::function<void()> callback);
    TimedUpdate(float delay, std::function<void(TimedUpdate&)> callback);

    void Update();
    // Fires at once, unless it is stopped.
    void ResetTimerAndUpdate();
    // In REALTIME every Update fires.
    void SetUpdateMode(UpdateMode mode) { updateMode = mode; }
    void DelayBy(float seconds) { timer -= seconds; }
    void SpeedupBy(float seconds) { timer += seconds; }
    // For good.
    void Stop() { stopped = true; }

private:
    float timer = 0;
    float updateDelayInSeconds;
    bool stopped = false;
    UpdateMode updateMode = UpdateMode::USING_TIMER_LIMIT;
    std::function<void()> callback;
    std::function<void(TimedUpdate&)> callbackWithSelfReference;
};

}  // namespace vantorra
