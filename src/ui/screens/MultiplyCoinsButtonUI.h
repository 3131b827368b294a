#pragma once

#include "frame/Multicast.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/EventTrigger.h"

/// The multiply button: it acts when the finger goes down on it (not when it lifts), and only
/// while switched on; its look pulses while it is on offer.
class MultiplyCoinsButtonUI : public Platform::Component {
public:
    static constexpr const char* LOOP = "MultipliyButtonLoop";       ///< The pulse while on offer.
    static constexpr const char* DEFAULT = "MultipliyButtonDisable"; ///< The switched-off look.

    Multicast<> OnClick; ///< A finger went down on the button while it was on.
    Platform::Ref<Platform::UI::PointerDownTrigger> _trigger; ///< Null: the one on this object.
    Platform::Ref<Platform::Animator> _animation;             ///< Null: the one on this object.

    /// Listens to the presses of its trigger.
    void Awake() override;
    void OnDestroy() override;

    /// Takes presses again and plays the pulse.
    void Enable();
    /// Ignores presses and plays the switched-off look.
    void Disable();
    /// Whether presses are taken.
    [[nodiscard]] bool IsEnabled() const;

private:
    void Pressed();
    Platform::UI::PointerDownTrigger* Trigger();
    Platform::Animator* Clips();

    int _pressId = -1;
};
