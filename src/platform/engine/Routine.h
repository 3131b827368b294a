#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

class Component;
class AsyncOperation;
struct RoutineTask;

/// The point of the frame at which a waiting routine is looked at.
enum class RoutinePhase { Fixed, Frame, EndOfFrame };

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frames, FixedSteps, EndOfFrame, GameSeconds, RealSeconds, Predicate };
    Kind WaitKind = Kind::Frames;
    std::int64_t Target = 0;         ///< Frame or fixed-step count at which the wait is over.
    double Until = 0.0;              ///< Seconds on the game or real clock at which the wait is over.
    std::function<bool()> Predicate; ///< Wait is over once this returns true.
    [[nodiscard]] RoutinePhase Phase() const;
};

/// Handle to a started routine: it can be stopped or awaited by another routine.
using RoutineHandle = std::shared_ptr<RoutineTask>;

/// A C++20 coroutine owned by a component. Write `Routine Step() { co_await WaitForSeconds(1); }`
/// and start it with Component::StartRoutine, or co_await it from another routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine frame (the scheduler then owns it).
    Handle Release() { return std::exchange(_handle, {}); }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(_handle); }

    /// Awaiting a routine runs it as a step of the awaiting one and resumes when it ends.
    struct NestedAwaiter {
        Handle Child;
        bool await_ready() const noexcept { return !Child || Child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return {_handle}; }

private:
    Handle _handle;
};

/// Suspends until the wait is over; the scheduler decides when.
struct WaitAwaiter {
    RoutineWait Wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

struct Routine::promise_type {
    RoutineTask* Task = nullptr;
    Handle Parent;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(WaitAwaiter awaiter) { return awaiter; }
    NestedAwaiter await_transform(Routine&& nested) { return std::move(nested).operator co_await(); }
    WaitAwaiter await_transform(const RoutineHandle& other);
    WaitAwaiter await_transform(const std::shared_ptr<AsyncOperation>& operation);
};

/// Scheduler entry of one started routine.
struct RoutineTask {
    Routine::Handle Root;
    std::coroutine_handle<> Current;
    Component* Owner = nullptr;
    RoutineWait Wait;
    bool Running = false;
    bool Stopped = false;
    bool Done = false;
    [[nodiscard]] bool Finished() const { return Done || Stopped; }
};

/// Resumes in the next frame's routine step.
WaitAwaiter NextFrame();
/// Resumes after n frames.
WaitAwaiter WaitForFrames(int frames);
/// Resumes after rendering, at the end of this frame.
WaitAwaiter WaitForEndOfFrame();
/// Resumes after the next physics step.
WaitAwaiter WaitForFixedUpdate();
/// Resumes after n physics steps.
WaitAwaiter WaitForFixedSteps(int steps);
/// Resumes once this many seconds of game time (scaled by the time scale) have passed.
WaitAwaiter WaitForSeconds(double seconds);
/// Resumes once this many seconds of real time have passed, whatever the time scale.
WaitAwaiter WaitForSecondsRealtime(double seconds);
/// Resumes on the first frame check at which the predicate is true.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
/// Resumes on the first frame check at which the predicate is false.
WaitAwaiter WaitWhile(std::function<bool()> predicate);

// g++ 12 destroys a lambda that is a temporary inside a co_await expression twice, which breaks
// captures such as Ref or shared_ptr. Lambdas given straight to the waits must therefore capture
// only what needs no destructor (references, this, pointers, numbers); to wait on a predicate that
// owns more, name the awaitable first: `auto wait = WaitUntil(std::function<bool()>(...)); co_await wait;`.
template <typename F>
requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>>) WaitAwaiter WaitUntil(F&& predicate) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "capture only references, this, pointers or numbers in a lambda given to WaitUntil");
    return WaitUntil(std::function<bool()>(std::forward<F>(predicate)));
}
template <typename F>
requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>>) WaitAwaiter WaitWhile(F&& predicate) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "capture only references, this, pointers or numbers in a lambda given to WaitWhile");
    return WaitWhile(std::function<bool()>(std::forward<F>(predicate)));
}

} // namespace Platform
