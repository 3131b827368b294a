#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class PlayerController;

/// A bubble of gum: the sausage that touches it floats up inside it, without gravity, for a while.
class BubbleObject final : public Platform::Component {
public:
    /// How much the bubble grows around the sausage.
    static constexpr float GROWTH = 4.0f;

    float _duration = 5.0f; ///< Real seconds of lift.
    float _force = 100.0f;  ///< Lift per part is _force × the fixed step, newtons.

    void OnTriggerEnter(Platform::Collider& other) override;
    void FixedUpdate() override;

    /// Destroys the bubble unless it carries the sausage (bound by levels).
    void DestroyIfInActive();

    [[nodiscard]] bool Active() const { return _active; }

private:
    void Release(PlayerController& player);

    double _activatedTime = 0.0;
    bool _active = false;
    Platform::Ref<PlayerController> _player;
};
