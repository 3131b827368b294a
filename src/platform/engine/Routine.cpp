/*
 * Connects coroutines to the scheduler through RoutineTask. A co_await on a wait stores its
 * condition and the suspended handle in the task, then returns control to whoever resumed the
 * routine. A co_await on another Routine switches straight into the child and back to the parent
 * when it ends, all under the same task. Current therefore names the innermost routine to resume,
 * and Done is set only when the outermost one ends.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

#include <exception>

namespace Platform {

RoutinePhase RoutineWait::Phase() const {
    switch (WaitKind) {
    case Kind::FixedSteps:
        return RoutinePhase::Fixed;
    case Kind::EndOfFrame:
        return RoutinePhase::EndOfFrame;
    // Frame counts, both clocks and predicates are looked at in the ordinary frame step.
    default:
        return RoutinePhase::Frame;
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame already held is destroyed first, since overwriting its handle would leak it.
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().Task;
    // The child shares its parent's task, so a wait inside it, however deeply nested, suspends the
    // whole chain.
    Child.promise().Task = task;
    Child.promise().Parent = parent;
    task->Current = Child;
    // Returning the handle resumes the child at once by symmetric transfer, without waiting for a
    // frame or growing the stack.
    return Child;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.Parent) {
        // Current must leave the finished child before its frame goes away, or the task would
        // point at a dead coroutine.
        promise.Task->Current = promise.Parent;
        return promise.Parent;
    }
    promise.Task->Done = true;
    // With no parent to continue, the no-op handle gives control back to the resumer. The finished
    // frame stays suspended until its owner destroys it.
    return std::noop_coroutine();
}

// Returning normally leads on to final_suspend, so a parent awaiting the failed routine continues
// as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error(std::string("routine ended by an exception: ") + error.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    // The captured handle keeps the task alive during the wait. A stopped routine counts as
    // finished, and a null handle ends the wait at its first check.
    return WaitUntil(std::function<bool()>([other] { return other == nullptr || other->Finished(); }));
}

WaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& operation) {
    return WaitUntil(
        std::function<bool()>([operation] { return operation == nullptr || operation->IsDone(); }));
}

void WaitAwaiter::await_suspend(Routine::Handle handle) {
    RoutineTask* task = handle.promise().Task;
    task->Wait = std::move(Wait);
    task->Current = handle;
}

WaitAwaiter NextFrame() {
    return WaitForFrames(1);
}

WaitAwaiter WaitForFrames(int frames) {
    RoutineWait wait;
    wait.WaitKind = RoutineWait::Kind::Frames;
    // At least one frame ahead: at frame 10, both 0 and 1 give target 11, and 3 gives 13.
    wait.Target = Time::FrameCount() + std::max(frames, 1);
    return {std::move(wait)};
}

WaitAwaiter WaitForEndOfFrame() {
    RoutineWait wait;
    wait.WaitKind = RoutineWait::Kind::EndOfFrame;
    wait.Target = Time::FrameCount();
    return {std::move(wait)};
}

WaitAwaiter WaitForFixedUpdate() {
    return WaitForFixedSteps(1);
}

WaitAwaiter WaitForFixedSteps(int steps) {
    RoutineWait wait;
    wait.WaitKind = RoutineWait::Kind::FixedSteps;
    wait.Target = Time::FixedStepCount() + std::max(steps, 1);
    return {std::move(wait)};
}

WaitAwaiter WaitForSeconds(double seconds) {
    RoutineWait wait;
    wait.WaitKind = RoutineWait::Kind::GameSeconds;
    // The deadline is fixed when the wait is created, not when it is awaited, so an awaitable kept
    // in a variable is already counting.
    wait.Until = Time::GameTime() + seconds;
    return {std::move(wait)};
}

WaitAwaiter WaitForSecondsRealtime(double seconds) {
    RoutineWait wait;
    wait.WaitKind = RoutineWait::Kind::RealSeconds;
    wait.Until = Time::RealtimeSinceStartup() + seconds;
    return {std::move(wait)};
}

// The predicate is not tested here, and the awaiter always suspends, so even a condition that is
// already true gives up control once.
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait wait;
    wait.WaitKind = RoutineWait::Kind::Predicate;
    wait.Predicate = std::move(predicate);
    return {std::move(wait)};
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil(std::function<bool()>([predicate = std::move(predicate)] { return !predicate(); }));
}

} // namespace Platform
