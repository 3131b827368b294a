#pragma once

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace Platform::UI {

/// Scales a canvas so a layout authored for a reference resolution fits any screen.
class CanvasScaler : public Component {
public:
    glm::vec2 ReferenceResolution{1080.0f, 1920.0f}; ///< Pixels the layout is authored for.
    float MatchWidthOrHeight = 0.0f; ///< 0 follows the width, 1 the height, between blends (logarithmically).
    /// True: ignore the match and scale so the whole reference, turned to the screen's orientation,
    /// fits on screen; the spare room goes to the longer side.
    bool FitReference = false;

    /// Screen pixels per UI unit for a screen of that size.
    [[nodiscard]] float ScaleFactorFor(glm::vec2 screenPixels) const;
};

} // namespace Platform::UI
