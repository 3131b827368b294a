#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "ui/screens/GameUI.h"

namespace Platform::UI {
class CanvasGroup;
}

/// The HUD's strip of keys: when a key is picked up it fades in with the keys held before, pops the
/// new ones in, and fades out again. Invisible and not interactive otherwise.
class KeysContainer final : public Platform::Component, public IKeysDisplay {
public:
    Platform::TemplateRef _keyTemplate; ///< One key icon; the first child, kept hidden, when unset.
    float _fadeInSeconds = 0.25f;
    float _holdSeconds = 2.0f; ///< Game seconds the strip stays.
    float _fadeOutSeconds = 1.0f;

    /// Takes the HUD's keys row.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Shows start keys at once and animates count more.
    void Show(int start, int count);
    void ShowKeys(int start, int count) override { Show(start, count); }

    /// The strip's opacity now.
    [[nodiscard]] float Alpha() const;

private:
    Platform::Routine ShowRoutine(int start, int count);
    Platform::Routine Fade(float from, float to, float seconds);
    void SetAlpha(float alpha);
    Platform::GameObject* AddKey(const char* trigger);

    Platform::Ref<Platform::UI::CanvasGroup> _group;
    Platform::Ref<GameUI> _hud;
    Platform::RoutineHandle _show;
};
