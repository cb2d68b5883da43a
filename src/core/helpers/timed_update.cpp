/*
 * Adds up frame time until the delay is reached and then calls whichever callback it was built
 * with.
 */
#include "core/helpers/timed_update.h"

#include "platform/base/error.h"
#include "platform/scene/time.h"

namespace vantorra {

TimedUpdate::TimedUpdate(float delay, std::function<void()> callback)
    : updateDelayInSeconds(delay), callback(std::move(callback)) {}

TimedUpdate::TimedUpdate(float delay, std::function<void(TimedUpdate&)> callback)
    : updateDelayInSeconds(delay), callbackWithSelfReference(std::move(callback)) {}

void TimedUpdate::Update() {
    if (stopped) return;
    if (updateMode == UpdateMode::USING_TIMER_LIMIT) {
        timer += time::Delta();
        if (timer < updateDelayInSeconds) return;
        // Cleared before the callback runs, so that a DelayBy or SpeedupBy made inside it counts
        // towards the next interval.
        timer = 0;
    }

    if (callbackWithSelfReference) {
        callbackWithSelfReference(*this);
    } else if (callback) {
        callback();
    } else {
        RaiseNullReference();
    }
}

void TimedUpdate::ResetTimerAndUpdate() {
    // A full timer passes the test in Update even if the frame took no time.
    timer = updateDelayInSeconds;
    Update();
}

}  // namespace vantorra
