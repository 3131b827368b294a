#include "platform/ui/CanvasScaler.h"

#include "platform/engine/TypeRegistry.h"

#include <cmath>

namespace Platform::UI {

REFLECT_COMPONENT(CanvasScaler) {
    type.Field("ReferenceResolution", &CanvasScaler::ReferenceResolution)
        .Field("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenPixels) const {
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f || screenPixels.x <= 0.0f ||
        screenPixels.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in log space keeps a half-way match fair between a doubled and a halved axis.
    const float logWidth = std::log2(screenPixels.x / ReferenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / ReferenceResolution.y);
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace Platform::UI
