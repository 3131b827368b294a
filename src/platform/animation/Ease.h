#pragma once

#include "platform/engine/FieldCodec.h"

namespace Platform {

/// Shapes of a tween from 0 to 1.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutBounce,
    OutElastic,
    InOutElastic
};

/// The eased fraction for t in [0, 1] (elastic and back shapes overshoot).
float Evaluate(Ease ease, float t);

/// Reads an ease from data by name ("OutElastic").
void RegisterEaseNames();

} // namespace Platform
