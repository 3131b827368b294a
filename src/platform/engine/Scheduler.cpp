/*
 * Runs coroutines and delayed calls on behalf of components. A routine runs at once up to its
 * first wait, then sits in the list for that wait's phase until RunPhase finds the wait over and
 * resumes it. Stopping a suspended routine frees its frame but leaves the list entry, which the
 * next pass over that phase sweeps out. Delayed calls have their own list, which RunInvokes checks
 * against game time; cancelling only flags them, so indexes stay valid while calls run.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>

namespace Platform {
namespace {

size_t PhaseIndex(RoutinePhase phase) {
    return static_cast<size_t>(phase);
}

} // namespace

// Handles held elsewhere can outlive the scheduler, so each task is marked stopped as its frame is
// freed.
Scheduler::~Scheduler() {
    for (auto& list : _lists) {
        for (const RoutineHandle& task : list) {
            task->Stopped = true;
            Release(*task);
        }
    }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    auto task = std::make_shared<RoutineTask>();
    task->Root = routine.Release();
    if (!task->Root) {
        return nullptr;
    }
    task->Owner = &owner;
    task->Root.promise().Task = task.get();
    task->Current = task->Root;
    Resume(*task);
    // A routine that ends without waiting never enters a list.
    if (!task->Finished()) {
        _lists[PhaseIndex(task->Wait.Phase())].push_back(task);
    }
    return task;
}

void Scheduler::Resume(RoutineTask& task) {
    task.Running = true;
    task.Current.resume();
    task.Running = false;
    if (task.Finished()) {
        Release(task);
    }
}

// A frame must not be destroyed while it executes, so a routine that stops itself is only marked,
// and Resume releases it once control is back. Root is emptied before the destroy, so a destructor
// in the frame that stops the same task finds nothing left to free.
void Scheduler::Release(RoutineTask& task) {
    if (task.Running || !task.Root) {
        return;
    }
    // Destroying the root frame destroys the frames of routines it is awaiting.
    std::exchange(task.Root, {}).destroy();
    task.Current = {};
}

void Scheduler::Stop(const RoutineHandle& task) {
    task->Stopped = true;
    Release(*task);
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& list : _lists) {
        for (const RoutineHandle& task : list) {
            if (task->Owner == &owner && !task->Finished()) {
                Stop(task);
            }
        }
    }
}

bool Scheduler::IsOver(const RoutineWait& wait) {
    switch (wait.WaitKind) {
    case RoutineWait::Kind::Frames:
        return Time::FrameCount() >= wait.Target;
    case RoutineWait::Kind::FixedSteps:
        return Time::FixedStepCount() >= wait.Target;
    case RoutineWait::Kind::EndOfFrame:
        return Time::FrameCount() >= wait.Target;
    case RoutineWait::Kind::GameSeconds:
        return Time::Reached(Time::GameTime(), wait.Until);
    case RoutineWait::Kind::RealSeconds:
        return Time::Reached(Time::RealtimeSinceStartup(), wait.Until);
    case RoutineWait::Kind::Predicate:
        // A wait without a predicate is over at once.
        return !wait.Predicate || wait.Predicate();
    }
    return true;
}

void Scheduler::RunPhase(RoutinePhase phase) {
    auto& list = _lists[PhaseIndex(phase)];
    // Each task is looked at once per pass; routines started during the pass wait for the next one.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // The handle is copied because the resumed routine may start another one, and that
        // push_back can reallocate the list.
        RoutineHandle task = list[i];
        if (!task->Finished() && task->Wait.Phase() == phase && IsOver(task->Wait)) {
            Resume(*task);
        }
    }
    std::vector<RoutineHandle> moved;
    std::erase_if(list, [&](const RoutineHandle& task) {
        if (task->Finished()) {
            return true;
        }
        // After a resume the routine may be waiting for a different phase; it changes lists once
        // the erase is done.
        if (task->Wait.Phase() != phase) {
            moved.push_back(task);
            return true;
        }
        return false;
    });
    for (RoutineHandle& task : moved) {
        _lists[PhaseIndex(task->Wait.Phase())].push_back(std::move(task));
    }
}

int Scheduler::RoutineCount() const {
    int count = 0;
    for (const auto& list : _lists) {
        // Finished tasks stay listed until their phase next runs, so the list sizes alone would
        // count too many.
        count += static_cast<int>(std::count_if(list.begin(), list.end(),
                                                [](const RoutineHandle& task) { return !task->Finished(); }));
    }
    return count;
}

void Scheduler::Invoke(Component& owner, std::string operation, double due, double interval) {
    _calls.push_back({Ref<Component>(&owner), &owner, std::move(operation), due, interval});
}

void Scheduler::CancelInvokes(const Component& owner, std::string_view operation) {
    for (Call& call : _calls) {
        // An empty operation name cancels every call of the owner.
        if (call.OwnerKey == &owner && (operation.empty() || call.Operation == operation)) {
            call.Cancelled = true;
        }
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const Call& call) {
        return !call.Cancelled && call.OwnerKey == &owner && call.Owner && call.Operation == operation;
    });
}

void Scheduler::RunInvokes() {
    const size_t count = _calls.size();
    for (size_t i = 0; i < count; ++i) {
        if (_calls[i].Cancelled || !_calls[i].Owner || !Time::Reached(Time::GameTime(), _calls[i].Due)) {
            continue;
        }
        Component* owner = _calls[i].Owner.Get();
        // Owner and name are copied out because the operation may call Invoke, which can
        // reallocate _calls.
        const std::string operation = _calls[i].Operation;
        if (_calls[i].Interval > 0.0) {
            // Counting from the due time avoids drift, and a late call catches up one run per
            // pass: due 2.0 with interval 0.5 at time 3.2 runs once and becomes due at 2.5.
            _calls[i].Due += _calls[i].Interval;
        } else {
            _calls[i].Cancelled = true;
        }
        if (const TypeInfo* type = TypeRegistry::Instance().Of(*owner)) {
            if (const OperationInfo* op = type->FindOperation(operation)) {
                op->Call(*owner, EventArg());
            }
        }
    }
    std::erase_if(_calls, [](const Call& call) { return call.Cancelled || !call.Owner; });
}

} // namespace Platform
