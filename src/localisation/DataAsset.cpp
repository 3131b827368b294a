/*
 * Turns parsed JSON into the texts of one language and into the font table, and searches both in
 * list order. Each reader fills a local asset and returns it only when every entry is valid, so
 * one bad entry discards the whole asset. The caller then gets nullopt and a message in error.
 */
#include "localisation/DataAsset.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Norvo::Localisation {

namespace {

// On failure out stays untouched and error gets the place in front, as in LocalisationData[2]:
// "Id" must be a string.
bool ReadString(const nlohmann::json& object, const char* name, std::string& out, std::string& error,
                const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        error = fmt::format("{}: \"{}\" must be a string", where, name);
        return false;
    }
    out = found->get<std::string>();
    return true;
}

} // namespace

std::optional<std::string> DataAsset::GetContentById(const std::string& id) const {
    // Reading does not reject duplicate ids, so the earliest entry hides later ones. Empty content
    // still counts as found.
    for (const auto& entry : LocalisationData) {
        if (entry.Id == id) {
            return entry.Content;
        }
    }
    return std::nullopt;
}

std::optional<DataAsset> DataAsset::FromJson(const nlohmann::json& json, std::string& error) {
    const auto list = json.is_object() ? json.find("LocalisationData") : json.end();
    // The order of the tests matters: list may be dereferenced only once it is known to differ
    // from end().
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        error = "expected an object with the array \"LocalisationData\"";
        return std::nullopt;
    }
    DataAsset asset;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        const std::string where = fmt::format("LocalisationData[{}]", i);
        Norvo::Localisation::LocalisationData entry;
        if (!item.is_object() || !ReadString(item, "Id", entry.Id, error, where) ||
            !ReadString(item, "Content", entry.Content, error, where)) {
            // A failed ReadString has already written its message, so an empty error means the
            // item was no object. This needs the caller to pass error in empty.
            if (error.empty()) {
                error = where + ": expected an object";
            }
            return std::nullopt;
        }
        asset.LocalisationData.push_back(std::move(entry));
    }
    return asset;
}

const std::string& FontsAsset::FontFor(LanguageType language) const {
    // The returned reference points into this asset, so it must not outlive the asset or a change
    // to its overrides.
    for (const FontOverride& entry : Overrides) {
        if (entry.Language == language) {
            return entry.Asset;
        }
    }
    return DefaultAsset;
}

std::optional<FontsAsset> FontsAsset::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    FontsAsset asset;
    if (!ReadString(json, "DefaultAsset", asset.DefaultAsset, error, "fonts")) {
        return std::nullopt;
    }
    const auto overrides = json.find("Overrides");
    // Leaving out "Overrides" is valid and gives every language the default font, while a null
    // there is refused as not an array.
    if (overrides == json.end()) {
        return asset;
    }
    if (!overrides->is_array()) {
        error = "fonts: \"Overrides\" must be an array";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < overrides->size(); ++i) {
        const std::string where = fmt::format("Overrides[{}]", i);
        const nlohmann::json& item = (*overrides)[i];
        std::string language;
        FontOverride entry;
        if (!item.is_object() || !ReadString(item, "Language", language, error, where) ||
            !ReadString(item, "Asset", entry.Asset, error, where)) {
            if (error.empty()) {
                error = where + ": expected an object";
            }
            return std::nullopt;
        }
        // The match is exact: "ChineseSimplified" passes, "chinese" fails the whole asset.
        const std::optional<LanguageType> parsed = LanguageByName(language);
        if (!parsed) {
            error = fmt::format("{}: unknown language \"{}\"", where, language);
            return std::nullopt;
        }
        entry.Language = *parsed;
        asset.Overrides.push_back(std::move(entry));
    }
    return asset;
}

} // namespace Norvo::Localisation
