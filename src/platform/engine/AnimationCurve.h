#pragma once

#include "platform/engine/FieldCodec.h"

#include <vector>

namespace Platform {

/// A key of a curve: value at a time with incoming and outgoing slopes.
struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

/// A float curve of Hermite segments between keys; clamps outside its keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return _keys; }
    void AddKey(Keyframe key);
    [[nodiscard]] int Length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;
};

/// Curves in data: [[time, value], ...] (linear slopes) or [{"time","value","in","out"}, ...].
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& value, AnimationCurve& out, LoadContext& context);
};

} // namespace Platform
