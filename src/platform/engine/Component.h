#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <string_view>

namespace Platform {

class Collider;
struct Collision;

/// Behaviour attached to one object. The engine calls the callbacks while the object is
/// active (and, for all but Awake and OnDestroy, while the component is enabled).
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& GetGameObject() const { return *_gameObject; }
    [[nodiscard]] Transform& GetTransform() const { return _gameObject->GetTransform(); }

    [[nodiscard]] bool Enabled() const { return _enabled; }
    /// Enables or disables the component; runs OnEnable/OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, awake and on an object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const { return _enableCalled; }

    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        return _gameObject->GetComponent<T>();
    }
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <typename T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const {
        return _gameObject->GetComponentInParent<T>(includeInactive);
    }

    /// Runs the routine until its first wait, then each time its wait is over.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    /// Calls a registered operation of this component by name after a delay in game seconds.
    void Invoke(std::string_view operation, float delaySeconds);
    /// Calls it after the delay and then every interval, until cancelled.
    void InvokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    [[nodiscard]] bool IsInvoking(std::string_view operation) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _destroying = false;
    bool _destroyed = false;
    int _updateSlot = -1;
};

} // namespace Platform
