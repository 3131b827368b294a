#pragma once

#include "platform/engine/Component.h"

/// Breathes its object's scale a little around 1 in real time, so a main button looks alive while
/// the game waits for it. Scale only: the button keeps its place and almost all of its touch area.
class ScalePulse final : public Platform::Component {
public:
    float Amplitude = 0.04f; ///< Largest change of scale either way.
    float Period = 1.6f;     ///< Seconds of one breath.

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    [[nodiscard]] float ScaleAt(float seconds) const;
    void Apply(float scale);

    float _seconds = 0.0f;
};
