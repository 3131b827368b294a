#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <string>
#include <vector>

namespace Platform {

class Component;

/// Owns started routines and delayed calls, and resumes them at their point of the frame.
class Scheduler {
public:
    ~Scheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& task);
    void StopAll(const Component& owner);

    /// Resumes the routines whose waits belong to this phase and are over.
    void RunPhase(RoutinePhase phase);
    /// Runs delayed calls that are due (game time).
    void RunInvokes();

    void Invoke(Component& owner, std::string operation, double due, double interval);
    void CancelInvokes(const Component& owner, std::string_view operation = {});
    [[nodiscard]] bool IsInvoking(const Component& owner, std::string_view operation) const;

    [[nodiscard]] int RoutineCount() const;

private:
    struct Call {
        Ref<Component> Owner;
        const Component* OwnerKey;
        std::string Operation;
        double Due;
        double Interval; ///< 0 for a single call.
        bool Cancelled = false;
    };
    static bool IsOver(const RoutineWait& wait);
    void Resume(RoutineTask& task);
    void Release(RoutineTask& task);

    std::vector<RoutineHandle> _lists[3];
    std::vector<Call> _calls;
};

} // namespace Platform
