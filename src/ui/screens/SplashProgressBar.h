#pragma once

#include "frame/SplashUI.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

/// The splash screen's progress bar: a filled image that follows the splash's progress.
class SplashProgressBar : public Platform::Component {
public:
    Platform::Ref<SplashUI> Splash;                ///< Null: the current splash.
    Platform::Ref<Platform::UI::Image> _fillImage; ///< Null: the image on this object.

    void Awake() override;
    /// Catches up at once when the bar comes into view.
    void OnEnable() override;
    /// After the start-up routine has set this frame's progress.
    void LateUpdate() override;

    /// Copies the splash's progress into the fill amount.
    void Refresh();
};
