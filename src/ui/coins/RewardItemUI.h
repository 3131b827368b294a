#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/coins/RewardItemSettings.h"

#include <glm/vec3.hpp>

/// One flying icon of the reward layer.
class RewardItemUI : public Platform::Component {
public:
    bool Active = false;                               ///< In flight (or waiting for its delay).
    RewardItemSettings Settings;                       ///< How it flies.
    float Delay = 0.0f;                                ///< Game seconds left before it sets off.
    glm::vec3 StartOffset{0.0f};                       ///< Its spread around the start, screen pixels.
    Platform::Ref<Platform::UI::RectTransform> Start;  ///< Where it flies from.
    Platform::Ref<Platform::UI::RectTransform> Target; ///< Where it flies to.

    /// Progress 0..1 of the flight.
    [[nodiscard]] float T() const { return _t; }
    /// Sets the progress, clamped to 0..1.
    void SetT(float t);

    /// Sets off from start to target (after a random part of the settings' delay).
    void Launch(const RewardItemSettings& settings, Platform::UI::RectTransform& start,
                Platform::UI::RectTransform& target);
    /// One frame of dt game seconds: waits out the delay, then moves, scales and at the end stops.
    void Step(float dt);
    /// Out of flight: inactive and not drawn.
    void Deactivate();

private:
    Platform::UI::RectTransform& Rect();
    Platform::UI::Image* Picture();

    Platform::Ref<Platform::UI::RectTransform> _rectTransform;
    Platform::Ref<Platform::UI::Image> _image;
    float _t = 0.0f;
};
