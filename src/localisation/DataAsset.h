#pragma once

#include "localisation/LanguageType.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Norvo::Localisation {

/// One text of one language.
struct LocalisationData {
    std::string Id;
    std::string Content;
};

/// The texts of one language, as authored in its data file.
class DataAsset {
public:
    std::vector<Norvo::Localisation::LocalisationData> LocalisationData; ///< In authored order.

    /// The content of the first entry with exactly this id.
    [[nodiscard]] std::optional<std::string> GetContentById(const std::string& id) const;

    /// Reads {"LocalisationData": [{"Id": ..., "Content": ...}, ...]}; an error names the place.
    [[nodiscard]] static std::optional<DataAsset> FromJson(const nlohmann::json& json, std::string& error);
};

/// A language whose texts need their own font.
struct FontOverride {
    LanguageType Language = LanguageType::Unknown;
    std::string Asset; ///< Font name (data/fonts or an installed font).
};

/// The default font and the per-language overrides.
class FontsAsset {
public:
    std::string DefaultAsset;
    std::vector<FontOverride> Overrides;

    /// The first override's font for the language, else the default.
    [[nodiscard]] const std::string& FontFor(LanguageType language) const;

    /// Reads {"DefaultAsset": name, "Overrides": [{"Language": name, "Asset": name}, ...]}.
    [[nodiscard]] static std::optional<FontsAsset> FromJson(const nlohmann::json& json, std::string& error);
};

} // namespace Norvo::Localisation
