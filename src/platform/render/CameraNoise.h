#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

/// The shake stage of a virtual camera: Perlin noise that offsets the view's position and rotation.
/// The profile (amplitudes, frequency) says how a shake looks; the two gains say how much of it plays.
class CameraNoise {
public:
    float AmplitudeGain = 0.0f;                    ///< Multiplies both amplitudes; 0 keeps the view still.
    float FrequencyGain = 0.0f;                    ///< Multiplies Frequency; 0 freezes the noise where it is.
    glm::vec3 PositionAmplitude{0.1f, 0.1f, 0.0f}; ///< World units along the view's axes at gain 1.
    glm::vec3 RotationAmplitude{0.5f, 0.5f, 0.25f}; ///< Degrees about the view's x, y, z at gain 1.
    float Frequency = 1.0f;                         ///< Noise cycles per second at gain 1.

    /// Moves along the noise by seconds times the frequency and its gain.
    void Advance(float seconds);
    /// Offset of the view's position, in the view's own axes.
    [[nodiscard]] glm::vec3 PositionOffset() const;
    /// Turn applied after the view's own rotation.
    [[nodiscard]] glm::quat RotationOffset() const;
    /// Cycles travelled along the noise so far.
    [[nodiscard]] double Phase() const { return _phase; }

private:
    /// The noise in -1..1 for one of the six channels.
    [[nodiscard]] float Channel(int channel) const;

    double _phase = 0.0;
};

} // namespace Platform
