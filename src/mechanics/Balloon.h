#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class HookObject;
namespace Platform {
class Rigidbody;
}

/// A balloon that catches the sausage on its hook and carries it up until it pops.
class Balloon final : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> _popSystem; ///< Pop effect; a copy is shown where it burst.
    Platform::Ref<HookObject> _hookObject;          ///< Holds the sausage.
    bool AllowPlayerDetach = false;                 ///< A swipe may take the sausage off.
    float _lift = 0.0f; ///< Newtons up on its own body while it carries the sausage; alone it hovers.

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// Bursts: hidden, and the sausage it held is let go entirely.
    void Pop();
    [[nodiscard]] bool Popped() const { return _popped; }

private:
    void OnPlayerConnected();

    Platform::Ref<Platform::Rigidbody> _body;
    bool _popped = false;
};
