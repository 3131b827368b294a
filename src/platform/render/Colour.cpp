/*
 * Reads colours, gradients and number ranges from JSON and samples gradients. ParseColour hands
 * errors back in its Result, while the codecs report them through the load context. Reading a
 * gradient sorts its keys by time, and Evaluate depends on that order because it stops at the
 * first key not before t.
 */
#include "platform/render/Colour.h"

#include <algorithm>
#include <cctype>

namespace Platform {

Result<glm::vec4> ParseColour(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Checking each digit first means std::stoi below cannot throw. The lambda takes unsigned
        // char because isxdigit is undefined for negative values.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            std::all_of(text.begin() + 1, text.end(),
                        [](unsigned char c) { return std::isxdigit(c) != 0; })) {
            glm::vec4 colour(1.0f);
            // Each step reads two digits, with i + 1 skipping the '#'. "#FF8000" gives 255, 128
            // and 0, so 1.0, 0.502 and 0.0; alpha keeps its initial 1.
            for (size_t i = 0; i + 1 < text.size(); i += 2) {
                colour[static_cast<int>(i / 2)] =
                    static_cast<float>(std::stoi(text.substr(i + 1, 2), nullptr, 16)) / 255.0f;
            }
            return colour;
        }
        return Result<glm::vec4>::Fail("colour \"" + text + "\" is not #RRGGBB or #RRGGBBAA");
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
        std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
        glm::vec4 colour(1.0f);
        for (size_t i = 0; i < value.size(); ++i) {
            // Array numbers are taken as they are, neither scaled by 255 nor clamped to 0..1.
            colour[static_cast<int>(i)] = value[i].get<float>();
        }
        return colour;
    }
    return Result<glm::vec4>::Fail("expected a colour (\"#RRGGBB\" or [r, g, b, a])");
}

glm::vec4 Gradient::Evaluate(float t) const {
    if (Keys.empty()) {
        // A gradient without keys is opaque white, which leaves a colour multiplied by it
        // unchanged.
        return glm::vec4(1.0f);
    }
    if (t <= Keys.front().Time) {
        return Keys.front().Colour;
    }
    for (size_t i = 1; i < Keys.size(); ++i) {
        // Getting to key i means t is past key i - 1, so these two enclose it. Between times 0.2
        // and 0.6, t = 0.3 mixes in 0.1 / 0.4 = 25% of the later colour.
        if (t <= Keys[i].Time) {
            const Key& a = Keys[i - 1];
            const Key& b = Keys[i];
            const float span = b.Time - a.Time;
            return span <= 0.0f ? b.Colour : glm::mix(a.Colour, b.Colour, (t - a.Time) / span);
        }
    }
    return Keys.back().Colour;
}

void FieldCodec<Gradient>::Read(const nlohmann::json& value, Gradient& out, LoadContext& context) {
    if (!value.is_array()) {
        FailType(value, "an array of [time, colour] keys", context);
    }
    out.Keys.clear();
    for (const auto& key : value) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
            FailType(key, "a [time, colour] key", context);
        }
        auto colour = ParseColour(key[1]);
        if (!colour) {
            context.Fail(colour.Error());
        }
        out.Keys.push_back({key[0].get<float>(), colour.Value()});
    }
    // Data may list keys in any order. std::sort is not stable, so keys with equal times may swap
    // places.
    std::sort(out.Keys.begin(), out.Keys.end(), [](const auto& a, const auto& b) { return a.Time < b.Time; });
}

void FieldCodec<FloatRange>::Read(const nlohmann::json& value, FloatRange& out, LoadContext& context) {
    if (value.is_number()) {
        out = FloatRange(value.get<float>());
        return;
    }
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        FailType(value, "a number or [min, max]", context);
    }
    out = FloatRange(value[0].get<float>(), value[1].get<float>());
}

} // namespace Platform
