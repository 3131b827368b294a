#pragma once

#include "persistence/RemoteConfigData.h"
#include "persistence/RemoteShopData.h"
#include "persistence/RemoteSpecialLevelsData.h"
#include "platform/engine/Result.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Norvo::Remote {

/// The remote-configuration asset ("config/RemoteConfig"): shipped values until the remote service
/// installs the fetched ones, then the values in use for the whole run.
class RemoteConfig {
public:
    RemoteConfigData Data;
    RemoteShopData ShopData;
    RemoteSpecialLevelsData SpecialLevelsData;

    /// The asset as JSON, in the same form as its file.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads the asset file's text; a failure names the file and the place in it.
    static Platform::Result<RemoteConfig> FromText(const std::string& text, const std::string& fileName);
    /// The same from parsed JSON.
    static Platform::Result<RemoteConfig> FromJson(const nlohmann::ordered_json& json,
                                                   const std::string& fileName);
};

} // namespace Norvo::Remote
