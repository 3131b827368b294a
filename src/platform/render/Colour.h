#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Result.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <vector>

namespace Platform {

/// A colour from data: "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with channels 0..1.
[[nodiscard]] Result<glm::vec4> ParseColour(const nlohmann::json& value);

/// Colours along 0..1 (particle colour over life, trail colour); linear between keys.
struct Gradient {
    struct Key {
        float Time = 0.0f;
        glm::vec4 Colour{1.0f};
    };
    std::vector<Key> Keys; ///< Sorted by time; empty reads as white.

    [[nodiscard]] glm::vec4 Evaluate(float t) const;
    static Gradient Between(glm::vec4 start, glm::vec4 end) { return {{{0.0f, start}, {1.0f, end}}}; }
};

/// A number picked between two bounds each time it is used (particle lifetimes, speeds, sizes).
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : Min(value), Max(value) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}
    /// The value at t in 0..1 between the bounds.
    [[nodiscard]] float At(float t) const { return Min + (Max - Min) * t; }
};

/// Gradients in data: [[time, colour], ...].
template <>
struct FieldCodec<Gradient> {
    static void Read(const nlohmann::json& value, Gradient& out, LoadContext& context);
};
/// Ranges in data: a number or [min, max].
template <>
struct FieldCodec<FloatRange> {
    static void Read(const nlohmann::json& value, FloatRange& out, LoadContext& context);
};

} // namespace Platform
