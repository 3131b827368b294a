/*
 * Finds a walkable direction by casting rays straight down at points fanned out ahead of a
 * character and averaging the directions whose ray met something. CalculateDirection builds the
 * fan and CanMove answers for each ray; neither keeps state between calls.
 */
#include "player/CharacterHelper.h"

#include "platform/engine/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/quaternion.hpp>

namespace Norvo::Engine {

glm::vec3 CharacterHelper::CalculateDirection(glm::vec3 input, glm::vec3 position,
                                              const CalculateDirectionSettings& settings) {
    assert(settings.RaysCount >= 1 && "a fan needs at least one step");
    if (glm::dot(input, input) < 1e-12f) {
        return glm::vec3(0.0f);
    }
    // Repeats the assert's lower bound for builds without asserts, since zero steps would divide
    // by zero below.
    const int steps = std::max(settings.RaysCount, 1);
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int j = 0; j <= steps; ++j) {
        // Yaws are spread evenly with both ends included: 4 steps over 45 degrees give -45, -22.5,
        // 0, 22.5 and 45.
        const float yaw = -settings.PlusMinusAngle +
                          2.0f * settings.PlusMinusAngle * static_cast<float>(j) / static_cast<float>(steps);
        const glm::vec3 dir =
            glm::normalize(glm::angleAxis(yaw * Platform::Mathf::DEG2RAD, glm::vec3(0, 1, 0)) * input);
        if (CanMove(dir, position, settings)) {
            sum += dir;
            ++count;
        }
    }
    const glm::vec3 mean = sum / static_cast<float>(std::max(count, 1));
    // Opposite rays can cancel out: no usable direction then.
    return glm::dot(mean, mean) > 1e-12f ? glm::normalize(mean) : glm::vec3(0.0f);
}

bool CharacterHelper::CanMove(glm::vec3 direction, glm::vec3 position,
                              const CalculateDirectionSettings& settings) {
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::Find();
    if (world == nullptr) {
        // Without a physics world every direction counts as blocked, so CalculateDirection returns
        // the zero vector.
        return false;
    }
    const glm::vec3 from = position + glm::vec3(0.0f, settings.RaycastingPositionY, 0.0f) +
                           direction * settings.RaycastingRadius;
    return world->Raycast(from, glm::vec3(0, -1, 0), settings.RaycastingDepth, settings.Layers).has_value();
}

} // namespace Norvo::Engine
