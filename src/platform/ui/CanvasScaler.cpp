#include "platform/ui/CanvasScaler.h"

#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

REFLECT_COMPONENT(CanvasScaler) {
    type.Field("ReferenceResolution", &CanvasScaler::ReferenceResolution)
        .Field("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight)
        .Field("FitReference", &CanvasScaler::FitReference);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenPixels) const {
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f || screenPixels.x <= 0.0f ||
        screenPixels.y <= 0.0f) {
        return 1.0f;
    }
    if (FitReference) {
        // A portrait layout on a landscape screen reads as the same layout turned, not a third of it.
        const bool turned =
            (screenPixels.x > screenPixels.y) != (ReferenceResolution.x > ReferenceResolution.y);
        const glm::vec2 reference =
            turned ? glm::vec2(ReferenceResolution.y, ReferenceResolution.x) : ReferenceResolution;
        return std::min(screenPixels.x / reference.x, screenPixels.y / reference.y);
    }
    // Blending in log space keeps a half-way match fair between a doubled and a halved axis.
    const float logWidth = std::log2(screenPixels.x / ReferenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / ReferenceResolution.y);
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace Platform::UI
