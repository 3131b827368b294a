/*
 * Turns authored grades into look-up tables. Load answers from a cache by name or passes the JSON
 * to FromJson, which either takes a ready texture or collects the adjustments and calls Bake. Bake
 * samples Grade on a size³ grid, and Grade runs the adjustments one after another. Loaded assets
 * are shared between callers, so a change to one shows wherever that name is used.
 */
#include "visuals/LUTAsset.h"

#include "platform/engine/Resources.h"
#include "platform/render/Colour.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Norvo::LUT {

namespace {

using json = nlohmann::json;
using Platform::Result;

std::map<std::string, std::shared_ptr<LUTAsset>>& Cache() {
    static std::map<std::string, std::shared_ptr<LUTAsset>> cache;
    return cache;
}

glm::vec3 Apply(const std::string& adjustment, glm::vec3 c, glm::vec3 value) {
    // Black becomes value and white stays 1: a lift of 0.2 takes 0.5 to 0.6.
    if (adjustment == "Lift") {
        return value + c * (1.0f - value); // raises the blacks towards the colour
    }
    if (adjustment == "Gain") {
        return c * value;
    }
    if (adjustment == "Gamma") {
        // A mid grey of 0.5 keeps the curve; lighter greys brighten the mid tones.
        const glm::vec3 mid = glm::clamp(value, 0.02f, 0.98f);
        // The power sends an input equal to mid to 0.5: mid 0.25 gives power 0.5, and 0.25 comes
        // out as 0.5. The clamp above keeps log(mid) away from 0 and minus infinity.
        const glm::vec3 power = glm::log(glm::vec3(0.5f)) / glm::log(mid);
        return glm::pow(glm::max(c, 0.0f), power);
    }
    if (adjustment == "Saturation") {
        // Only the red channel of value counts; 0 leaves plain grey and 1 doubles the distance
        // from grey, which can leave 0..1 until Grade clamps.
        const float grey = glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f));
        return glm::mix(glm::vec3(grey), c, value.r * 2.0f); // a value of 0.5 keeps it
    }
    return c;
}

} // namespace

glm::vec3 LUTAsset::Grade(glm::vec3 colour) const {
    // Elements and Colors pair by index, so a switched-off element still needs its entry; unpaired
    // ones at the end are ignored.
    for (size_t i = 0; i < Template.Elements.size() && i < Colors.size(); ++i) {
        const LUTTemplateElement& element = Template.Elements[i];
        if (element.Value && !Colors[i].Values.empty()) {
            colour = Apply(element.Name, colour, glm::vec3(Colors[i].Values.front()));
        }
    }
    return glm::clamp(colour, 0.0f, 1.0f);
}

void LUTAsset::Bake(int size) {
    // At size 1 the divisor size - 1 below would be 0.
    size = std::max(size, 2);
    LUT = std::make_shared<Platform::Texture>(size * size, size);
    const float max = static_cast<float>(size - 1);
    for (int b = 0; b < size; ++b) {
        for (int g = 0; g < size; ++g) {
            for (int r = 0; r < size; ++r) {
                const glm::vec3 graded = Grade({r / max, g / max, b / max});
                // One tile per blue level, side by side: at size 16, b = 2 and r = 3 land in
                // column 35.
                LUT->SetPixel(b * size + r, g, glm::vec4(graded, 1.0f));
            }
        }
    }
    LUT->Name = "lut";
}

Result<std::shared_ptr<LUTAsset>> LUTAsset::FromJson(const json& root, const std::string& where) {
    using R = Result<std::shared_ptr<LUTAsset>>;
    if (!root.is_object()) {
        return R::Fail(where + ": expected an object");
    }
    auto asset = std::make_shared<LUTAsset>();
    if (const auto lut = root.find("LUT"); lut != root.end() && lut->is_string()) {
        auto texture = Platform::Texture::Load(lut->get<std::string>());
        if (!texture) {
            return R::Fail(where + ": " + texture.Error());
        }
        asset->LUT = texture.Value();
        // Template and Colors stay empty here, so Grade on this asset merely clamps the colour.
        return asset;
    }
    for (const json& element : root.value("Template", json::object()).value("Elements", json::array())) {
        if (!element.is_object() || !element.value("Name", json()).is_string()) {
            return R::Fail(where + ": a template element needs a \"Name\"");
        }
        asset->Template.Elements.push_back(
            {element["Name"].get<std::string>(), element.value("Value", false)});
    }
    for (const json& entry : root.value("Colors", json::array())) {
        LUTColorAsset colours;
        for (const json& value : entry.value("Values", json::array())) {
            auto colour = Platform::ParseColour(value);
            if (!colour) {
                return R::Fail(where + ": " + colour.Error());
            }
            colours.Values.push_back(colour.Value());
        }
        asset->Colors.push_back(std::move(colours));
    }
    asset->Bake(root.value("Size", DEFAULT_SIZE));
    return asset;
}

Result<std::shared_ptr<LUTAsset>> LUTAsset::Load(const std::string& name) {
    using R = Result<std::shared_ptr<LUTAsset>>;
    if (auto it = Cache().find(name); it != Cache().end()) {
        return it->second;
    }
    const std::string file = "Norvo/LUT/" + name + ".json";
    auto text = Platform::Resources::Current().LoadJson(file);
    if (!text) {
        return R::Fail(text.Error());
    }
    auto asset = FromJson(*text.Value(), file);
    if (asset) {
        // Failures are not stored, so a later call tries the file again.
        Cache()[name] = asset.Value();
    }
    return asset;
}

} // namespace Norvo::LUT

void Platform::FieldCodec<std::shared_ptr<Norvo::LUT::LUTAsset>>::Read(
    const nlohmann::json& value, std::shared_ptr<Norvo::LUT::LUTAsset>& out, LoadContext& context) {
    // Null means no grade and is not an error.
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) {
        FailType(value, "a grade name", context);
    }
    auto asset = Norvo::LUT::LUTAsset::Load(value.get<std::string>());
    if (!asset) {
        context.Fail(asset.Error());
    }
    out = asset.Value();
}
