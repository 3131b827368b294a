/*
 * Runs component callbacks and frees objects and components. Enabling a component puts it in the
 * update list and, until it has started, in the pending start list; update passes skip it until
 * RunPendingStarts has run its Start. Disabling leaves a null hole in the update list, which
 * Compact closes at the end of DestroyPending. Destroy only marks and queues a target, or records
 * a delay, and DestroyPending later frees it after checking its life cell.
 */
#include "platform/engine/Lifecycle.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

#include <algorithm>

namespace Platform {
namespace {

template <typename F>
void ForEachInTree(GameObject& object, F&& visit) {
    visit(object);
    // Copied so that callbacks may change the child list during the walk. The copy is taken after
    // the visit, so children added by it are included.
    const auto children = std::vector<Transform*>(object.GetTransform().Children().begin(),
                                                  object.GetTransform().Children().end());
    for (Transform* child : children) {
        ForEachInTree(child->GetGameObject(), visit);
    }
}

} // namespace

Lifecycle::~Lifecycle() = default;

void Lifecycle::Attached(Component& component) {
    if (Suspended() || !component.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    Awaken(component);
    if (component._enabled) {
        Enable(component);
    }
}

void Lifecycle::Awaken(Component& component) {
    if (component._awoken || component._destroyed) {
        return;
    }
    // Set before the call, so a nested activation from inside Awake cannot run it twice.
    component._awoken = true;
    component.Awake();
}

void Lifecycle::Enable(Component& component) {
    if (component._enableCalled || component._destroyed || component._destroying) {
        return;
    }
    component._enableCalled = true;
    // The index the next push_back will fill, kept so that Disable finds the entry without a
    // search.
    component._updateSlot = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&component);
    // A component disabled and enabled again before its Start is queued twice; the _started check
    // in RunPendingStarts lets only one entry run.
    if (!component._started) {
        _pendingStart.push_back(&component);
    }
    component.OnEnable();
}

void Lifecycle::Disable(Component& component) {
    if (!component._enableCalled) {
        return;
    }
    component._enableCalled = false;
    if (component._updateSlot >= 0) {
        // Nulled rather than erased, so the slots of other components and the index of a running
        // pass stay valid.
        _behaviours[static_cast<size_t>(component._updateSlot)] = nullptr;
        component._updateSlot = -1;
        ++_holes;
    }
    component.OnDisable();
}

void Lifecycle::Activate(GameObject& root) {
    ForEachInTree(root, [this](GameObject& object) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        // Indexed with a fresh size each time because Awake may add components and reallocate the
        // list.
        for (size_t i = 0; i < object.Components().size(); ++i) {
            Component& component = *object.Components()[i];
            Awaken(component);
            // Checked after Awake, which may have disabled the component or deactivated the
            // object.
            if (component._enabled && object.ActiveInHierarchy()) {
                Enable(component);
            }
        }
    });
}

void Lifecycle::RunPendingStarts() {
    // Start may create objects whose components join the list; they start in the same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* component = _pendingStart[i];
        // Null entries belong to destroyed components. A disabled one is dropped here and queued
        // again by its next Enable.
        if (component != nullptr && component->_enableCalled && !component->_started) {
            component->_started = true;
            component->Start();
        }
    }
    _pendingStart.clear();
}

void Lifecycle::ObjectActivationChanged(GameObject& object) {
    if (Suspended()) {
        return;
    }
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (object.ActiveInHierarchy()) {
            Awaken(component);
            if (component._enabled && object.ActiveInHierarchy()) {
                Enable(component);
            }
        } else {
            Disable(component);
            // Deactivating the object stops its components' routines, whereas
            // ComponentEnabledChanged leaves them running.
            Engine::Current()->Routines().StopAll(component);
        }
    }
}

void Lifecycle::ComponentEnabledChanged(Component& component) {
    // A component that has not awoken is left to Activate or ObjectActivationChanged, which run
    // Awake before OnEnable.
    if (Suspended() || !component._awoken || !component.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (component._enabled) {
        Enable(component);
    } else {
        Disable(component);
    }
}

template <typename F>
void Lifecycle::ForEachBehaviour(F&& call) {
    // Components enabled during the pass wait for the next one (they need Start first anyway).
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _behaviours[i];
        if (component != nullptr && component->_started) {
            call(*component);
        }
    }
}

void Lifecycle::RunFixedUpdate() {
    ForEachBehaviour([](Component& c) { c.FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
    ForEachBehaviour([](Component& c) { c.Update(); });
}
void Lifecycle::RunLateUpdate() {
    ForEachBehaviour([](Component& c) { c.LateUpdate(); });
}

void Lifecycle::MarkDestroying(GameObject& object) {
    ForEachInTree(object, [](GameObject& node) { node._destroying = true; });
}

void Lifecycle::Destroy(Object& target, float delaySeconds, double now) {
    if (delaySeconds > 0.0f) {
        // A delayed target is not marked yet, so it keeps working until due. The shared cell can
        // be read even after the target is gone.
        _delayed.push_back({now + delaySeconds, &target, target.LifeCell()});
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        MarkDestroying(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        component->_destroying = true;
    }
    _toDestroy.push_back(&target);
    // Kept parallel to _toDestroy: the same index refers to the same target.
    _toDestroyCells.push_back(target.LifeCell());
}

void Lifecycle::DestroyPending(double now) {
    for (size_t i = 0; i < _delayed.size();) {
        // The small tolerance absorbs rounding, so a target due at 2.0 is still taken at
        // 1.9999999999.
        if (_delayed[i].Due <= now + 1e-9) {
            // Copied out because the erase removes the entry. The index then stays put, as the
            // next entry has moved into its place.
            Delayed due = _delayed[i];
            _delayed.erase(_delayed.begin() + static_cast<std::ptrdiff_t>(i));
            if (*due.Cell != nullptr) {
                Destroy(*due.Target, 0.0f, now);
            }
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is marked.
    while (!_toDestroy.empty()) {
        // The batch is moved out so that Destroy calls made from OnDestroy fill fresh lists,
        // handled by the next round.
        auto targets = std::move(_toDestroy);
        auto cells = std::move(_toDestroyCells);
        _toDestroy.clear();
        _toDestroyCells.clear();
        for (size_t i = 0; i < targets.size(); ++i) {
            // The target is already gone, for example because it was queued twice or freed with
            // its parent earlier in the batch.
            if (*cells[i] == nullptr) {
                continue;
            }
            if (auto* object = dynamic_cast<GameObject*>(targets[i])) {
                DestroyObjectNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(targets[i])) {
                DestroyComponentNow(*component);
            }
        }
    }
    Compact();
}

void Lifecycle::DestroyObjectNow(GameObject& object) {
    MarkDestroying(object);
    Scheduler& routines = Engine::Current()->Routines();
    // The whole tree is disabled before the first OnDestroy, so OnDisable callbacks run while the
    // tree's objects still exist.
    ForEachInTree(object, [&](GameObject& node) {
        for (const auto& component : node.Components()) {
            Disable(*component);
            routines.StopAll(*component);
            routines.CancelInvokes(*component);
        }
    });
    ForEachInTree(object, [&](GameObject& node) {
        for (const auto& component : node.Components()) {
            // A component that never awoke gets no OnDestroy.
            if (component->_awoken && !component->_destroyed) {
                component->_destroyed = true;
                component->OnDestroy();
            }
            component->_destroyed = true;
            // Nulled in place because RunPendingStarts may be indexing this list.
            std::replace(_pendingStart.begin(), _pendingStart.end(), component.get(),
                         static_cast<Component*>(nullptr));
        }
    });
    object.GetTransform().DetachFromParent();
    // Children first, so no child outlives its parent's memory.
    std::vector<GameObject*> order;
    // Parents are listed before their children, so A, B, C in a chain are deleted as C, B, A.
    ForEachInTree(object, [&](GameObject& node) { order.push_back(&node); });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        (*it)->GetTransform()._children.clear();
        delete *it;
    }
}

void Lifecycle::DestroyComponentNow(Component& component) {
    if (component._destroyed) {
        return;
    }
    Disable(component);
    Engine::Current()->Routines().StopAll(component);
    Engine::Current()->Routines().CancelInvokes(component);
    component._destroyed = true;
    if (component._awoken) {
        component.OnDestroy();
    }
    std::replace(_pendingStart.begin(), _pendingStart.end(), &component, static_cast<Component*>(nullptr));
    auto& components = component.GetGameObject()._components;
    // Erasing the owning pointer frees the component, so this must come last and the reference is
    // dead afterwards.
    std::erase_if(components,
                  [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
}

void Lifecycle::Compact() {
    if (_holes == 0) {
        return;
    }
    std::erase(_behaviours, nullptr);
    // Closing [A, null, C] moves C from slot 2 to 1, so stored slots must be renumbered before the
    // next Disable.
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->_updateSlot = static_cast<int>(i);
    }
    _holes = 0;
}

} // namespace Platform
