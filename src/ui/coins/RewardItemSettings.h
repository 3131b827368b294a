#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/ui/Sprite.h"

#include <glm/vec2.hpp>
#include <memory>

/// How one kind of reward icon flies between two UI elements.
struct RewardItemSettings {
    std::shared_ptr<Platform::UI::Sprite> Icon; ///< The picture; the icon takes its pixel size.
    glm::vec2 SpawnArea{0.0f};                  ///< Half-size of the launch area around the start.
    /// Share of the way travelled over the flight's progress 0..1.
    Platform::AnimationCurve MoveCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// Uniform scale of the icon over the flight's progress 0..1.
    Platform::AnimationCurve ScaleCurve = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float Delay = 0.0f;    ///< Longest random wait before an icon sets off, game seconds.
    float Duration = 1.0f; ///< Flight time, game seconds.
};
