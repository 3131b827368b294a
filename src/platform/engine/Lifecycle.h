#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Component;
class GameObject;
class Object;

/// Drives component callbacks: awake/enable/start, the per-frame update lists, and destruction.
class Lifecycle {
public:
    Lifecycle() = default;
    ~Lifecycle();

    /// While suspended (the loader building a tree), attached components get no callbacks yet.
    void Suspend() { ++_suspended; }
    void Resume() { --_suspended; }
    [[nodiscard]] bool Suspended() const { return _suspended > 0; }

    /// A component was attached: awake and enable it now when its object is active.
    void Attached(Component& component);
    /// Awakens and enables every component of the tree that is active (after a suspended build).
    void Activate(GameObject& root);
    /// Runs Start of every component waiting for it.
    void RunPendingStarts();

    void ObjectActivationChanged(GameObject& object);
    void ComponentEnabledChanged(Component& component);

    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    /// Marks for destruction at the end of the frame, or after a delay of game time.
    void Destroy(Object& target, float delaySeconds, double now);
    /// Runs due delayed destructions and then every marked one.
    void DestroyPending(double now);
    /// Destroys an object tree now: disable, OnDestroy, free.
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);

    [[nodiscard]] int UpdateListSize() const { return static_cast<int>(_behaviours.size()); }

private:
    void Awaken(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void RefreshTree(GameObject& object);
    void MarkDestroying(GameObject& object);
    void Compact();
    template <typename F>
    void ForEachBehaviour(F&& call);

    struct Delayed {
        double Due;
        Object* Target;
        std::shared_ptr<Object*> Cell;
    };
    std::vector<Component*> _behaviours;
    std::vector<Component*> _pendingStart;
    std::vector<Delayed> _delayed;
    std::vector<Object*> _toDestroy;
    std::vector<std::shared_ptr<Object*>> _toDestroyCells;
    int _suspended = 0;
    int _holes = 0;
};

} // namespace Platform
