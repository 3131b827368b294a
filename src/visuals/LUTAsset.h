#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Result.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Texture;
}

namespace Norvo::LUT {

/// One switch of a grade template: which adjustment the matching colour entry makes.
struct LUTTemplateElement {
    std::string Name; ///< "Lift", "Gamma", "Gain" or "Saturation".
    bool Value = false;
};

/// The adjustments a grade is built from, in the order they apply.
struct LUTTemplateAsset {
    std::vector<LUTTemplateElement> Elements;
};

/// The colours of one adjustment (the first is used).
struct LUTColorAsset {
    std::vector<glm::vec4> Values;
};

/// A colour grade: authored as adjustments and baked once into a look-up table strip.
struct LUTAsset {
    static constexpr int DEFAULT_SIZE = 16;

    LUTTemplateAsset Template;
    std::vector<LUTColorAsset> Colors;      ///< One per template element, same order.
    std::shared_ptr<Platform::Texture> LUT; ///< Size² × size strip (see Texture::NeutralLut).

    /// The grade "Norvo/LUT/<name>.json", loaded and baked once.
    [[nodiscard]] static Platform::Result<std::shared_ptr<LUTAsset>> Load(const std::string& name);
    /// Reads the authored form; a "LUT" texture name wins over baking.
    [[nodiscard]] static Platform::Result<std::shared_ptr<LUTAsset>> FromJson(const nlohmann::json& json,
                                                                              const std::string& where);
    /// Builds LUT from the template and colours.
    void Bake(int size = DEFAULT_SIZE);
    /// What the grade does to one colour (the table holds this on its grid).
    [[nodiscard]] glm::vec3 Grade(glm::vec3 colour) const;
};

} // namespace Norvo::LUT

template <>
struct Platform::FieldCodec<std::shared_ptr<Norvo::LUT::LUTAsset>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<Norvo::LUT::LUTAsset>& out,
                     LoadContext& context);
};
