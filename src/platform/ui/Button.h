#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

/// A pressable control: a finger that goes down and comes up on it clicks it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick; ///< Authored calls, then listeners added in code.

    /// A finger lifted over the button it pressed; subclasses may delay or filter the click.
    void OnPointerClick(PointerEventData& event) override;
    /// Clicks the button as a finger would, if it is interactable.
    void Press();
};

/// An on/off control; a click flips it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn = false;
    Ref<Graphic> Checkmark; ///< Shown while on.
    Event<bool> OnValueChanged;

    void Start() override;
    void OnPointerClick(PointerEventData& event) override;
    /// Sets the state; listeners hear of it only when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

private:
    void ShowCheckmark();
};

} // namespace Platform::UI
