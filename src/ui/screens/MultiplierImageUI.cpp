/*
 * Shows one multiplier factor and switches its cell between three animated looks. Each look goes
 * through Clips, which finds the animator and installs the clips on demand, so the bar can call a
 * look before this component has woken.
 */
#include "ui/screens/MultiplierImageUI.h"

#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"
#include "ui/screens/VictoryAnimations.h"

void MultiplierImageUI::Awake() {
    if (!RectTransform) {
        RectTransform = GetComponent<Platform::UI::RectTransform>();
    }
    Clips();
    if (Platform::UI::Text* text = _text.Get()) {
        // The stored template is preferred because Value may already hold finished text without a
        // placeholder; Value serves as the format only when no template exists. With "x{0}" and a
        // factor of 3 the caption reads "x3".
        const std::string format = text->Template().empty() ? text->Value : text->Template();
        ScreenHelpers::ShowNumber(text, format, Multiplier);
    }
}

void MultiplierImageUI::OnEnable() {
    Default();
}

// Installing on each call makes the order of Awake and the first look irrelevant. The result is
// null when the object has no animator.
Platform::Animator* MultiplierImageUI::Clips() {
    if (!_animation) {
        _animation = GetComponent<Platform::Animator>();
    }
    VictoryAnimations::Install(_animation.Get(), VictoryAnimations::MultiplierCell());
    return _animation.Get();
}

void MultiplierImageUI::Default() {
    VictoryAnimations::Play(Clips(), DEFAULT_ANIMATION);
}

void MultiplierImageUI::Select() {
    VictoryAnimations::Play(Clips(), SELECT_ANIMATION);
}

void MultiplierImageUI::Hide() {
    VictoryAnimations::Play(Clips(), FADE_ANIMATION);
}

REFLECT_COMPONENT(MultiplierImageUI) {
    type.Field("Multiplier", &MultiplierImageUI::Multiplier)
        .Field("_text", &MultiplierImageUI::_text)
        .Field("RectTransform", &MultiplierImageUI::RectTransform)
        .Field("_animation", &MultiplierImageUI::_animation)
        .Operation("Default", &MultiplierImageUI::Default)
        .Operation("Select", &MultiplierImageUI::Select)
        .Operation("Hide", &MultiplierImageUI::Hide);
}
