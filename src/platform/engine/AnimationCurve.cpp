/*
 * Evaluates a curve through keys of time, value and slopes. The constructor and AddKey keep the
 * keys sorted by time, which the binary search in Evaluate relies on. Outside the keys the curve
 * holds its first or last value. The codec reads keys from JSON, either as pairs joined by
 * straight lines or as objects with their own slopes.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>

namespace Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys with the same time keep their given order. Two such keys inside a curve make
    // a step: the first ends the segment before, the second starts the one after.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero, so the slope is then 0. From (0, 0) to (2, 10) it is 5,
    // and time 1 gives 5.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Flat slopes at both ends give a slow start and finish: a quarter of the way in time covers
    // about 0.16 of the change in value.
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Finds the place after any keys of the same time, matching the order the constructor's stable
    // sort gives.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.Time,
                               [](float time, const Keyframe& k) { return time < k.Time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().Time) {
        return _keys.front().Value;
    }
    if (time >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // The end tests above leave only times strictly between the first and last key, so next is
    // neither the first key nor the end, and next - 1 is valid.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.Time - a.Time;
    if (span <= 0.0f) {
        return b.Value;
    }
    // Cubic Hermite between the two keys, slopes scaled to the segment.
    const float t = (time - a.Time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // The four weights for start value, start slope, end value and end slope. At t = 0 only h00 is
    // 1 and at t = 1 only h01 is, so the curve passes through its keys.
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Tangents are value per unit of time, while t runs from 0 to 1 over the segment, hence the
    // factor span.
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& value, AnimationCurve& out,
                                      LoadContext& context) {
    if (!value.is_array()) {
        FailType(value, "an array of keys", context);
    }
    std::vector<Keyframe> keys;
    for (const auto& key : value) {
        if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number()) {
            keys.push_back({key[0].get<float>(), key[1].get<float>(), 0.0f, 0.0f});
        } else if (key.is_object() && key.contains("time") && key.contains("value")) {
            // Slopes left out read as 0, which makes the curve flat at that key.
            keys.push_back({key["time"].get<float>(), key["value"].get<float>(), key.value("in", 0.0f),
                            key.value("out", 0.0f)});
        } else {
            FailType(key, "a key [time, value] or {\"time\", \"value\", \"in\", \"out\"}", context);
        }
    }
    // Pairs without slopes read as straight segments.
    const bool allPairs = std::all_of(value.begin(), value.end(), [](const auto& k) { return k.is_array(); });
    // A single object key turns this off for the whole curve, and pairs in it then keep slopes of
    // 0.
    if (allPairs) {
        // Writing i + 1 on the left avoids the unsigned wrap of size() - 1 for an empty array.
        // Keys (0, 0), (1, 2), (3, 2) give the middle one an incoming slope of 2 and an outgoing
        // slope of 0.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            // Neighbours are taken in listed order, before the constructor sorts, so straight
            // segments rely on pairs listed by rising time.
            const float span = keys[i + 1].Time - keys[i].Time;
            const float slope = span > 0.0f ? (keys[i + 1].Value - keys[i].Value) / span : 0.0f;
            keys[i].OutTangent = slope;
            keys[i + 1].InTangent = slope;
        }
    }
    out = AnimationCurve(std::move(keys));
}

} // namespace Platform
