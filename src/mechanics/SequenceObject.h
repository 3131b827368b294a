#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <functional>

/// A checkpoint of a sequence: a trigger volume the sausage activates by touching it.
class SequenceObject final : public Platform::Component {
public:
    /// Asked when a body part touches the inactive checkpoint: may it activate? Unset allows.
    std::function<bool(SequenceObject&)> OnActivate;
    Platform::Event<> OnActive;   ///< The checkpoint became active.
    Platform::Event<> OnInActive; ///< The checkpoint was reset (or refused).

    void OnTriggerEnter(Platform::Collider& other) override;

    /// Sets Active and raises OnActive or OnInActive.
    void SetState(bool active);
    [[nodiscard]] bool Active() const { return _active; }

private:
    bool _active = false;
};
