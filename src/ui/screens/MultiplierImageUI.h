#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

/// One cell of the multiplier bar: its factor, its caption and its three looks.
class MultiplierImageUI : public Platform::Component {
public:
    static constexpr const char* SELECT_ANIMATION = "MultiplierSelect"; ///< The chosen cell.
    static constexpr const char* FADE_ANIMATION = "MultiplierFadeOut";  ///< A cell that was not chosen.
    static constexpr const char* DEFAULT_ANIMATION =
        "MultiplierDefault"; ///< Every cell while the bar sweeps.

    int Multiplier = 1;                                       ///< The cell's factor.
    Platform::Ref<Platform::UI::Text> _text;                  ///< Authored as a format: "x{0}".
    Platform::Ref<Platform::UI::RectTransform> RectTransform; ///< Null: the one on this object.
    Platform::Ref<Platform::Animator> _animation;             ///< Null: the one on this object.

    /// Writes the factor into the caption and gives the animator the built-in clips if it has none.
    void Awake() override;
    /// A cell that is shown again starts in its default look.
    void OnEnable() override;

    /// Plays the default look.
    void Default();
    /// Plays the chosen look.
    void Select();
    /// Plays the faded look of a cell that was not chosen.
    void Hide();

private:
    /// The cell's animator, with its clips, even before the cell's own Awake has run.
    Platform::Animator* Clips();
};
