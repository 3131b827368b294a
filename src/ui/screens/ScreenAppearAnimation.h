#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"

/// Keeps a screen invisible and dead for a short beat each time it is shown, then fades it in;
/// it takes presses once a tenth visible. The victory screen waits so that the won level is seen
/// before the panel covers it.
class ScreenAppearAnimation : public Platform::Component {
public:
    /// Opacity above which the screen takes presses again.
    static constexpr float INTERACTABLE_ALPHA = 0.1f;

    Platform::Ref<Platform::UI::CanvasGroup>
        _canvasGroup;          ///< The screen's group; null: the one on the object.
    float DelaySeconds = 0.7f; ///< Real seconds the screen stays invisible after it is shown.
    float FadeSeconds = 0.3f;  ///< Real seconds of the fade from transparent to opaque.

    void Awake() override;
    /// Every show starts from transparent, so the beat is there at each victory.
    void OnEnable() override;

    /// The screen is fully drawn (the beat and the fade are over).
    [[nodiscard]] bool HasAppeared() const;

private:
    Platform::Routine Appear();
    void SetAlpha(float alpha);
};
