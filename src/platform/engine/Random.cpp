/*
 * Draws all numbers from one Mersenne Twister shared by the process, so the same seed and the same
 * order of calls repeat a run. Until InitState is called the seed is 1.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Mathf.h"

#include <cmath>

namespace Platform {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(1);
    return generator;
}

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Rejection keeps every value equally likely; the mapping is our own so runs repeat on any library.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Largest multiple of span within 2^32. For span 10 it is 4294967290; the six draws above
    // would favour the results 0 to 5, so they are drawn again.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = 0;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    return static_cast<float>(Generator()() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5, which encloses a quarter of the disc.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::OnUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z does not crowd the poles.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The clamp keeps rounding from handing sqrt a negative number when z is close to 1 or -1.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius: a draw of 0.125 gives radius 0.5, which encloses
    // an eighth of the ball.
    return OnUnitSphere() * std::cbrt(Value());
}

} // namespace Platform
