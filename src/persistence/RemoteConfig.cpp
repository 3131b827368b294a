/*
 * Converts the remote-configuration asset between file text, JSON and the record. FromText parses
 * the text and hands over to FromJson, which gives each section to RemoteReader with the file name
 * and section name as its place. Both report a parse or format error as a failed Result instead of
 * letting it through.
 */
#include "persistence/RemoteConfig.h"

#include "persistence/LenientJson.h"
#include "persistence/RemoteReader.h"

namespace Norvo::Remote {

nlohmann::ordered_json RemoteConfig::ToJson() const {
    return {{"Data", Data.ToJson()},
            {"ShopData", ShopData.ToJson()},
            {"SpecialLevelsData", SpecialLevelsData.ToJson()}};
}

Platform::Result<RemoteConfig> RemoteConfig::FromJson(const nlohmann::ordered_json& json,
                                                      const std::string& fileName) {
    RemoteConfig config;
    try {
        const auto& object = LenientJson::Object(json, fileName);
        // The section name must match exactly, unlike most member names inside the sections; a
        // missing section keeps the record's defaults.
        if (const auto it = object.find("Data"); it != object.end()) {
            config.Data = RemoteReader::ConfigDataFrom(*it, fileName + ": Data");
        }
        if (const auto it = object.find("ShopData"); it != object.end()) {
            config.ShopData = RemoteReader::ShopDataFrom(*it, fileName + ": ShopData");
        }
        if (const auto it = object.find("SpecialLevelsData"); it != object.end()) {
            config.SpecialLevelsData = RemoteReader::SpecialLevelsFrom(*it, fileName + ": SpecialLevelsData");
        }
    } catch (const RemoteFormatError& error) {
        // The partly filled record is dropped here, so a failure in one section fails the whole
        // asset.
        return Platform::Result<RemoteConfig>::Fail(error.what());
    }
    return config;
}

Platform::Result<RemoteConfig> RemoteConfig::FromText(const std::string& text, const std::string& fileName) {
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        return Platform::Result<RemoteConfig>::Fail(fileName + ": " + error.what());
    }
    return FromJson(json, fileName);
}

} // namespace Norvo::Remote
