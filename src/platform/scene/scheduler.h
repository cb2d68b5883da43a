#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace vantorra {

// The clocks behind platform/scene/time.h. Doubles, so that waits stay exact in a long run.
struct Clock {
    double now = 0;
    double realNow = 0;
    double sceneLoadedAt = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    int frame = 0;
};

// A started routine: its own frame at the bottom of the stack, and above it the routines that it is awaiting.
struct RunningRoutine {
    Ref<Component> owner;
    std::vector<Routine::Frame> stack;

    Wait wait;
    double waitEnd = 0;
    int waitFrame = 0;
    std::function<bool()> condition;

    bool isExecuting = false;
    bool isDone = false;

    void Push(Routine::Frame frame);
    // A routine that is stopped from inside itself runs on to its next wait.
    void Stop();
};

// Runs what has been put off: routines and timed calls.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : _clock(clock) {}

    RoutineHandle Start(Component& owner, Routine routine);
    void StopRoutinesOf(const Component& owner);
    void ResumeFrameRoutines();
    void ResumeRoutinesAt(Wait::Kind moment);

    // A period of 0 means once.
    void Schedule(Component& owner, float delay, float period, std::function<void()> call, std::string name);
    // The empty name stands for all of the owner's calls.
    void Cancel(const Component& owner, std::string_view name);
    bool IsPending(const Component& owner, std::string_view name) const;
    void RunDueCalls();

private:
    struct TimedCall {
        Ref<Component> owner;
        double due = 0;
        float period = 0;
        std::function<void()> call;
        std::string name;
    };

    bool HasWaitedEnough(RunningRoutine& routine) const;
    void Resume(RunningRoutine& routine);
    void ResumeWhere(const std::function<bool(RunningRoutine&)>& isDue);

    const Clock& _clock;
    std::vector<std::shared_ptr<RunningRoutine>> _routines;
    std::vector<TimedCall> _calls;
};

}  // namespace vantorra
