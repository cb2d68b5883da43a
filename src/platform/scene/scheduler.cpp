/*
 * Runs routines and timed calls against the shared clock. A running routine is a stack of
 * coroutine frames with the innermost on top: awaiting a Wait records it, and awaiting another
 * Routine pushes its frame. Resume drives the stack until the top frame really waits, and the
 * ResumeWhere walks decide whose wait is over. Entries that end during a walk are only marked, and
 * erased after it.
 */
#include "platform/scene/scheduler.h"

#include "platform/scene/scene.h"

namespace vantorra {
namespace {

// Frame times are floats, so sixty of them need not add up to exactly a second.
constexpr double kTimeSlack = 1e-6;

}  // namespace

Routine::~Routine() {
    // Frees a routine that was never started or awaited; Release leaves the handle empty.
    if (_frame) _frame.destroy();
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(Wait wait) {
    running->wait = wait;
    return {};
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(Routine&& inner) {
    // The stack now owns the inner frame. The outer one suspends, and Resume finds the new frame
    // on top and runs it at once.
    running->Push(inner.Release());
    return {};
}

Routine::promise_type::Suspension Routine::promise_type::WaitUntil(std::function<bool()> condition) {
    // A condition that already holds does not suspend, so the routine goes on in the same frame.
    if (condition()) return {.isReady = true};
    running->wait = {Wait::Kind::Condition};
    running->condition = std::move(condition);
    return {};
}

bool RoutineHandle::IsDone() const {
    const std::shared_ptr<RunningRoutine> routine = _routine.lock();
    return !routine || routine->isDone;
}

void RoutineHandle::Stop() const {
    if (const std::shared_ptr<RunningRoutine> routine = _routine.lock()) routine->Stop();
}

void RunningRoutine::Push(Routine::Frame frame) {
    frame.promise().running = this;
    stack.push_back(frame);
}

void RunningRoutine::Stop() {
    isDone = true;
    // A frame cannot be destroyed while it runs. When a routine stops itself, only the flag is set
    // here, and Resume calls Stop again once control is back.
    while (!isExecuting && !stack.empty()) {
        const Routine::Frame frame = stack.back();
        stack.pop_back();
        frame.destroy();
    }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    const auto running = std::make_shared<RunningRoutine>();
    running->owner = owner;
    running->Push(routine.Release());
    // Listed before its first run, so StopRoutinesOf also reaches a routine that is stopped during
    // that run.
    _routines.push_back(running);
    Resume(*running);
    return RoutineHandle(running);
}

void Scheduler::StopRoutinesOf(const Component& owner) {
    for (std::size_t index = 0; index < _routines.size(); ++index) {
        if (_routines[index]->owner == &owner) _routines[index]->Stop();
    }
}

// Runs the routine up to its next real wait, stepping into and out of the routines that it awaits.
void Scheduler::Resume(RunningRoutine& routine) {
    const Component& owner = *routine.owner;
    routine.isExecuting = true;
    while (!routine.isDone) {
        const Routine::Frame frame = routine.stack.back();
        frame.resume();
        if (!frame.done()) {
            // Still on top means that the frame met a real wait. Otherwise it pushed an inner
            // routine, which runs next.
            if (frame == routine.stack.back()) break;
            continue;
        }
        // Copied out first, because the promise is destroyed with its frame.
        const std::exception_ptr error = frame.promise().error;
        routine.stack.pop_back();
        frame.destroy();
        if (error) RunCallback(owner, [&error] { std::rethrow_exception(error); });
        // An error in an inner routine ends the whole stack; the awaiting routine does not get to
        // catch it. Without an error the loop goes on with the awaiting one.
        if (error || routine.stack.empty()) routine.isDone = true;
    }
    routine.isExecuting = false;
    if (routine.isDone) routine.Stop();

    const bool isReal = routine.wait.kind == Wait::Kind::RealSeconds;
    // Seconds(0.5) begun at 10 is due from 10.499999. Waits that are not timed ignore this value.
    routine.waitEnd = (isReal ? _clock.realNow : _clock.now) + routine.wait.seconds - kTimeSlack;
    routine.waitFrame = _clock.frame;
}

bool Scheduler::HasWaitedEnough(RunningRoutine& routine) const {
    if (routine.waitFrame == _clock.frame) return false;
    switch (routine.wait.kind) {
        case Wait::Kind::Frame: return true;
        case Wait::Kind::ScaledSeconds: return _clock.now >= routine.waitEnd;
        case Wait::Kind::RealSeconds: return _clock.realNow >= routine.waitEnd;
        case Wait::Kind::Condition: {
            std::optional<bool> isMet;
            RunCallback(*routine.owner, [&] { isMet = routine.condition(); });
            // No answer means that the condition threw, and the routine ends.
            if (!isMet) routine.Stop();
            return isMet.value_or(false);
        }
        // Frame ends and physics steps are served by ResumeRoutinesAt.
        default: return false;
    }
}

void Scheduler::ResumeWhere(const std::function<bool(RunningRoutine&)>& isDue) {
    // Routines that start on the way are appended, and have their turn next time.
    for (std::size_t index = 0, count = _routines.size(); index < count; ++index) {
        // Refers to the routine itself and not to its list entry, since appending may move the
        // entries.
        RunningRoutine& routine = *_routines[index];
        if (!routine.isDone && isDue(routine)) Resume(routine);
    }
    std::erase_if(_routines, [](const auto& routine) { return routine->isDone; });
}

void Scheduler::ResumeFrameRoutines() {
    ResumeWhere([this](RunningRoutine& routine) { return HasWaitedEnough(routine); });
}

void Scheduler::ResumeRoutinesAt(Wait::Kind moment) {
    // There is no check of the frame here, so a wait for the frame's end can be over in the frame
    // in which it began.
    ResumeWhere([moment](RunningRoutine& routine) { return routine.wait.kind == moment; });
}

void Scheduler::Schedule(Component& owner, float delay, float period, std::function<void()> call, std::string name) {
    _calls.push_back({owner, _clock.now + delay - kTimeSlack, period, std::move(call), std::move(name)});
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
    for (TimedCall& call : _calls) {
        // An empty name matches all calls of the owner. Clearing the owner only marks the entry,
        // so a call may cancel itself or others while RunDueCalls walks the list.
        if (call.owner == &owner && (name.empty() || call.name == name)) call.owner = nullptr;
    }
}

bool Scheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const TimedCall& call) { return call.owner == &owner && call.name == name; });
}

void Scheduler::RunDueCalls() {
    for (std::size_t index = 0, count = _calls.size(); index < count; ++index) {
        TimedCall& timed = _calls[index];
        if (!timed.owner || timed.due > _clock.now) continue;
        // The call may schedule another, which moves the list.
        const Component& owner = *timed.owner;
        const std::function<void()> call = timed.call;
        // Counts from the due time and not from now, so delays do not add up: due at 1.0 with
        // period 0.5 and run at 1.2, it is next due at 1.5. After a long frame it catches up by
        // one call per walk.
        timed.due += timed.period;
        // Cleared before the call runs, so a one-time call no longer counts as pending inside
        // itself and can schedule its own name again.
        if (timed.period <= 0) timed.owner = nullptr;
        RunCallback(owner, call);
    }
    std::erase_if(_calls, [](const TimedCall& call) { return !call.owner; });
}

}  // namespace vantorra
