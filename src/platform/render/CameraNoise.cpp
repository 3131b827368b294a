#include "platform/render/CameraNoise.h"

#include "platform/engine/Mathf.h"

#include <cmath>

namespace Platform {

namespace {

/// Each channel reads its own row of the 2D noise; off the lattice, so no row is flat.
constexpr float CHANNEL_ROW_SPACING = 7.37f;
constexpr float FIRST_ROW = 0.41f;

} // namespace

void CameraNoise::Advance(float seconds) {
    _phase += static_cast<double>(seconds) * Frequency * FrequencyGain;
    // Keep the phase small enough that float noise coordinates stay precise on long runs.
    constexpr double PERIOD = 4096.0;
    if (_phase >= PERIOD) {
        _phase = std::fmod(_phase, PERIOD);
    }
}

float CameraNoise::Channel(int channel) const {
    const float row = FIRST_ROW + CHANNEL_ROW_SPACING * static_cast<float>(channel);
    return Mathf::PerlinNoise(static_cast<float>(_phase), row) * 2.0f - 1.0f;
}

glm::vec3 CameraNoise::PositionOffset() const {
    if (AmplitudeGain == 0.0f) {
        return glm::vec3(0.0f);
    }
    return glm::vec3(Channel(0), Channel(1), Channel(2)) * PositionAmplitude * AmplitudeGain;
}

glm::quat CameraNoise::RotationOffset() const {
    if (AmplitudeGain == 0.0f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 degrees =
        glm::vec3(Channel(3), Channel(4), Channel(5)) * RotationAmplitude * AmplitudeGain;
    return glm::quat(glm::radians(degrees));
}

} // namespace Platform
