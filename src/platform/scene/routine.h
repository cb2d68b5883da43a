#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vantorra {
struct RunningRoutine;

// What a routine waits for. Make one with the functions below.
struct Wait {
    enum class Kind { Frame, ScaledSeconds, RealSeconds, FrameEnd, PhysicsStep, Condition };

    Kind kind = Kind::Frame;
    float seconds = 0;
};

// Every wait lasts at least until the next frame's routines, also Seconds(0).
inline Wait NextFrame() {
    return {Wait::Kind::Frame};
}
inline Wait Seconds(float seconds) {
    return {Wait::Kind::ScaledSeconds, seconds};
}
inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
// After this frame has been drawn.
inline Wait FrameEnd() {
    return {Wait::Kind::FrameEnd};
}
inline Wait NextPhysicsStep() {
    return {Wait::Kind::PhysicsStep};
}

// Names a started routine. It can be stopped and awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : _routine(std::move(routine)) {}

    bool IsDone() const;
    bool IsRunning() const { return !IsDone(); }
    void Stop() const;

private:
    std::weak_ptr<RunningRoutine> _routine;
};

// A function that can wait. It does nothing until it is handed to Component::StartRoutine or awaited by another
// routine. It may `co_await` a Wait, another Routine, or anything with IsDone() or ->IsDone(), such as a handle or a
// request. Take its parameters by value, and never make a capturing lambda a routine: neither outlives the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    Frame Release() { return std::exchange(_frame, {}); }

private:
    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

struct Routine::promise_type {
    struct Suspension {
        bool isReady = false;

        bool await_ready() const noexcept { return isReady; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    RunningRoutine* running = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Suspension await_transform(Wait wait);
    Suspension await_transform(Routine&& inner);

    template <class Pending>
    requires requires(const Pending& pending) { pending.IsDone(); }
    Suspension await_transform(const Pending& pending) {
        return WaitUntil([&pending] { return pending.IsDone(); });
    }
    template <class Pending>
    requires requires(const Pending& pending) { pending->IsDone(); }
    Suspension await_transform(const Pending& pending) {
        return WaitUntil([&pending] { return pending->IsDone(); });
    }

private:
    Suspension WaitUntil(std::function<bool()> condition);
};

}  // namespace vantorra
