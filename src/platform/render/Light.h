#pragma once

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace Platform {

enum class LightShadows { None, Hard, Soft };

/// The scene's sun: a directional light shining along its object's forward (+Z).
class Light final : public Component {
public:
    glm::vec4 Colour{1.0f, 0.97f, 0.92f, 1.0f};
    float Intensity = 1.0f;
    LightShadows Shadows = LightShadows::Soft;
    float ShadowStrength = 0.6f;  ///< 0: shadows invisible, 1: only ambient light in shadow.
    float ShadowBias = 0.003f;    ///< Depth offset against shadow acne, in light-space depth units.
    float ShadowDistance = 40.0f; ///< World units around the camera's focus that get shadows.

    /// The first enabled light, or null (then only ambient light shines).
    static Light* Main();

    [[nodiscard]] glm::vec3 Direction() const { return GetTransform().Forward(); }

    void OnEnable() override;
    void OnDisable() override;
};

/// Scene-wide lighting values.
struct RenderSettings {
    static inline glm::vec4 AmbientColour{0.42f, 0.44f, 0.5f, 1.0f};
};

} // namespace Platform
