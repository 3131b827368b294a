#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// Relays an animation event to authored calls.
class AnimationEventInvoke final : public Platform::Component {
public:
    Platform::Event<> Event;

    /// Bound to the animation's events; raises Event.
    void Invoke() { Event.Invoke(); }
};
