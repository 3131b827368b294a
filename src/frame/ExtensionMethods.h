#pragma once

#include <fmt/args.h>
#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>

namespace Platform {
class GameObject;
class NavMeshPath;
class Transform;
} // namespace Platform

/// Small numeric, vector and placement helpers used across the game.
class ExtensionMethods {
public:
    /// Maps x from [inMin, inMax] to [outMin, outMax], not clamped.
    static float Map(float x, float inMin, float inMax, float outMin, float outMax) {
        return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
    }
    /// Maps x from [0, 1] to [outMin, outMax].
    static float Map01In(float x, float outMin, float outMax) { return (outMax - outMin) * x + outMin; }
    /// Maps x from [inMin, inMax] to [0, 1].
    static float Map01Out(float x, float inMin, float inMax) { return (x - inMin) / (inMax - inMin); }
    static float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int FloorToInt(float a);
    /// The ceiling: the floor, plus 1 when a has a fraction.
    static int RoundToLargestInt(float a);
    /// Component-wise mean; the origin for an empty list.
    static glm::vec3 Average(std::span<const glm::vec3> points);
    /// v with its z replaced.
    static glm::vec3 WithZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    /// Puts a at the parent's position and rotation (the origin when there is none), local scale 1.
    static Platform::Transform& Reset(Platform::Transform& a, const Platform::Transform* parent);
    /// Reset against a's own parent.
    static Platform::Transform& ResetLocal(Platform::Transform& a);
    /// Positional formatting ("{0} of {1}"); a broken format gives the format text itself.
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        return FormatStore(format, store);
    }
    /// Activates or deactivates each object; null entries are skipped.
    static void SetActive(std::span<Platform::GameObject* const> objects, bool active);
    /// Asks the navigation mesh for a path over all areas; false when there is none.
    static bool CalculatePath(glm::vec3 start, glm::vec3 end, Platform::NavMeshPath& path);

private:
    static std::string FormatStore(std::string_view format,
                                   const fmt::dynamic_format_arg_store<fmt::format_context>& store);
};
