#pragma once

#include "frame/IUIController.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"

/// The fade curtain: a full-screen image above every screen. While it is enabled it also takes
/// every touch, so nothing behind it can be pressed mid-fade. Fades run on real time.
class TransitionController : public Platform::Component, public ITransitionController {
public:
    Platform::Ref<Platform::UI::Image> TransitionImage;

    void Awake() override;

    void Transition(std::function<void()> callback, float duration) override;
    Platform::Routine Show(bool show, float duration) override;

    /// Keeps the image's colour and sets its alpha.
    void SetTransitionImageAlpha(float alpha);
    [[nodiscard]] float Alpha() const;
    /// Whether the curtain is up (its image enabled).
    [[nodiscard]] bool Covering() const;

private:
    Platform::Routine Fade(float target, float duration);
    Platform::Routine TransitionRoutine(std::function<void()> callback, float duration);
    void SetImageEnabled(bool enabled);
};
