#pragma once

#include "persistence/RemoteConfigData.h"
#include "persistence/RemoteShopData.h"
#include "persistence/RemoteSpecialLevelsData.h"
#include "platform/engine/Result.h"
#include "play/LevelsData.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Norvo::Remote {

/// Reads the remote texts into their records. Remote values, shop data and the level order are read
/// leniently (see LenientJson); the special levels strictly, with exact member names. Members that are
/// not fields are ignored and missing ones keep the record's defaults.
class RemoteReader {
public:
    static Platform::Result<RemoteConfigData> ReadConfigData(const std::string& text);
    static Platform::Result<RemoteShopData> ReadShopData(const std::string& text);
    static Platform::Result<LevelsData> ReadLevelsData(const std::string& text);
    static Platform::Result<RemoteSpecialLevelsData> ReadSpecialLevels(const std::string& text);

    /// The same from parsed JSON; these throw RemoteFormatError naming the place under where.
    static RemoteConfigData ConfigDataFrom(const nlohmann::ordered_json& json, const std::string& where);
    static RemoteShopData ShopDataFrom(const nlohmann::ordered_json& json, const std::string& where);
    static LevelsData LevelsDataFrom(const nlohmann::ordered_json& json, const std::string& where);
    static RemoteSpecialLevelsData SpecialLevelsFrom(const nlohmann::ordered_json& json,
                                                     const std::string& where);
};

} // namespace Norvo::Remote
