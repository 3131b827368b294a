/*
 * Does the out-of-line work of the small helpers: rounding, averaging, placing transforms,
 * switching objects and path queries. They keep no state between calls. ResetLocal goes through
 * Reset with the transform's own parent, and the Format template packs its arguments for
 * FormatStore, which does the formatting and handles its failure.
 */
#include "frame/ExtensionMethods.h"

#include "frame/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMesh.h"

#include <cmath>

int ExtensionMethods::FloorToInt(float a) {
    // The cast alone cuts toward zero: -1.5 gives -2 here but would give -1 without the floor.
    return static_cast<int>(std::floor(a));
}

int ExtensionMethods::RoundToLargestInt(float a) {
    const float floor = std::floor(a);
    // For 2.3 the floor 2 lies below a, so the result is 3; a whole 4.0 stays 4.
    return static_cast<int>(floor) + (floor < a ? 1 : 0);
}

glm::vec3 ExtensionMethods::Average(std::span<const glm::vec3> points) {
    // Without this an empty list would divide zero by zero.
    if (points.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 sum(0.0f);
    for (const glm::vec3& point : points) {
        sum += point;
    }
    return sum / static_cast<float>(points.size());
}

Platform::Transform& ExtensionMethods::Reset(Platform::Transform& a, const Platform::Transform* parent) {
    if (parent != nullptr) {
        a.SetPositionAndRotation(parent->Position(), parent->Rotation());
    } else {
        a.SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    a.SetLocalScale(glm::vec3(1.0f));
    return a;
}

Platform::Transform& ExtensionMethods::ResetLocal(Platform::Transform& a) {
    return Reset(a, a.Parent());
}

void ExtensionMethods::SetActive(std::span<Platform::GameObject* const> objects, bool active) {
    for (Platform::GameObject* object : objects) {
        if (object != nullptr) {
            object->SetActive(active);
        }
    }
}

bool ExtensionMethods::CalculatePath(glm::vec3 start, glm::vec3 end, Platform::NavMeshPath& path) {
    return Platform::NavMesh::CalculatePath(start, end, Platform::NavMesh::ALL_AREAS, path);
}

std::string ExtensionMethods::FormatStore(std::string_view format,
                                          const fmt::dynamic_format_arg_store<fmt::format_context>& store) {
    try {
        // The format is checked only at run time: "{2}" with two arguments throws and comes back
        // as plain text.
        return fmt::vformat(format, store);
    } catch (const fmt::format_error& error) {
        // Formats come from data (localised texts); a bad one must not take the game down.
        Debug::LogWarning("bad format \"" + std::string(format) + "\": " + error.what());
        return std::string(format);
    }
}
