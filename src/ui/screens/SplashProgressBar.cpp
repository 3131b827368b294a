/*
 * Copies the splash's progress into an image's fill amount, once on enable and then late in every
 * frame.
 */
#include "ui/screens/SplashProgressBar.h"

#include "platform/engine/TypeRegistry.h"

void SplashProgressBar::Awake() {
    if (!_fillImage) {
        _fillImage = GetComponent<Platform::UI::Image>();
    }
}

void SplashProgressBar::OnEnable() {
    Refresh();
}

void SplashProgressBar::LateUpdate() {
    Refresh();
}

void SplashProgressBar::Refresh() {
    // Looked up on each call, so an unassigned reference follows whichever splash is current at
    // that moment.
    const SplashUI* splash = Splash ? Splash.Get() : SplashUI::Instance;
    Platform::UI::Image* fill = _fillImage.Get();
    if (splash == nullptr || fill == nullptr) {
        // The fill keeps its last amount when either side is absent.
        return;
    }
    fill->FillAmount = splash->Progress();
}

REFLECT_COMPONENT(SplashProgressBar) {
    type.Field("Splash", &SplashProgressBar::Splash)
        .Field("_fillImage", &SplashProgressBar::_fillImage)
        .Operation("Refresh", &SplashProgressBar::Refresh);
}
