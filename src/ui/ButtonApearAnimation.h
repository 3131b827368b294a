#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/CanvasGroup.h"

/// Keeps a secondary button (no thanks, decline) invisible and dead for a configured time after
/// it is shown, then fades it in over about a second; it takes presses once a tenth visible.
class ButtonApearAnimation : public Platform::Component {
public:
    static constexpr int FADE_STEPS = 30; ///< The fade takes this many steps of 1/FADE_STEPS real seconds.

    void Awake() override;
    void OnEnable() override;

private:
    Platform::Routine Appear();
    Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
};
