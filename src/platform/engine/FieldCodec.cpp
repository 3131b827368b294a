/*
 * Converts JSON values into colours, rotations, reference paths and names of data files, failing
 * the load with a message when a value does not fit. References are handed back as plain paths
 * without a lookup, whereas a named template or data file must exist when it is read.
 */
#include "platform/engine/FieldCodec.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"

#include <cctype>

namespace Platform {

std::string JsonTypeName(const nlohmann::json& value) {
    // Tested first because is_number also holds for integers.
    if (value.is_number_integer()) {
        return "an integer";
    }
    if (value.is_number()) {
        return "a number";
    }
    return std::string("a ") + value.type_name();
}

void FailType(const nlohmann::json& value, std::string_view expected, const LoadContext& context) {
    context.Fail("expected " + std::string(expected) + ", found " + JsonTypeName(value));
}

template <int N>
glm::vec4 VectorCodec<N>::ParseHexColour(const std::string& text, const LoadContext& context) {
    const bool shape =
        (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(c) != 0; });
    if (!shape) {
        context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
    }
    auto channel = [&](size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // Each pair maps 0 to 255 onto 0 to 1: "#FF8000" gives 1, about 0.502 and 0, with alpha 1 as
    // no fourth pair is present.
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}
// The template body lives in this source file, so this instantiation is what other sources link
// against.
template struct VectorCodec<4>;

void FieldCodec<glm::quat>::Read(const nlohmann::json& value, glm::quat& out, LoadContext& context) {
    // The member w selects the quaternion form; absent x, y and z count as 0, and the result is
    // scaled to unit length.
    if (value.is_object() && value.contains("w")) {
        out = glm::normalize(glm::quat(value.value("w", 1.0f), value.value("x", 0.0f), value.value("y", 0.0f),
                                       value.value("z", 0.0f)));
        return;
    }
    glm::vec3 degrees{0.0f};
    FieldCodec<glm::vec3>::Read(value, degrees, context);
    const glm::vec3 r = degrees * Mathf::DEG2RAD;
    // The rightmost factor acts on a vector first: the turn about Z, then X, then Y. Another order
    // gives a different rotation for the same angles.
    out = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
          glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

std::optional<std::string> ReadReferencePath(const nlohmann::json& value, const LoadContext& context) {
    // Null means no reference, kept apart from an empty string, which is returned as a path.
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        FailType(value, "an object path or null", context);
    }
    return value.get<std::string>();
}

namespace {

void RequireFile(LoadContext& context, std::string_view what, const std::string& file,
                 const std::string& name) {
    if (!context.Assets().Exists(file)) {
        context.Fail("no " + std::string(what) + " \"" + name + "\"");
    }
}

// A name of something under the data folder; empty for null.
std::string ReadName(const nlohmann::json& value, LoadContext& context, std::string_view expected) {
    if (value.is_null()) {
        return "";
    }
    if (!value.is_string()) {
        FailType(value, expected, context);
    }
    return value.get<std::string>();
}

} // namespace

void FieldCodec<TemplateRef>::Read(const nlohmann::json& value, TemplateRef& out, LoadContext& context) {
    out.Name = ReadName(value, context, "a template name");
    // Null and an empty string both mean no template and skip the file check.
    if (!out.Name.empty()) {
        RequireFile(context, "template", Templates::FileOf(out.Name), out.Name);
    }
}

void FieldCodec<AssetPath>::Read(const nlohmann::json& value, AssetPath& out, LoadContext& context) {
    out.Path = ReadName(value, context, "a file name under the data folder");
    if (!out.Path.empty()) {
        RequireFile(context, "data file", out.Path, out.Path);
    }
}

} // namespace Platform
