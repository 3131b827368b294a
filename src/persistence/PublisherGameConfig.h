#pragma once

#include <nlohmann/json.hpp>
#include <string>

/// The four remote texts as the publisher SDK delivers them; each holds JSON or is empty.
struct PublisherGameConfig {
    std::string RemoteConfigData;    ///< A RemoteConfigData.
    std::string RemoteShopData;      ///< A RemoteShopData.
    std::string OrderOfLevels;       ///< A LevelsData.
    std::string RemoteSpecialLevels; ///< A RemoteSpecialLevelsData.

    /// The record as JSON (the texts as strings).
    [[nodiscard]] nlohmann::ordered_json ToJson() const {
        return {{"RemoteConfigData", RemoteConfigData},
                {"RemoteShopData", RemoteShopData},
                {"OrderOfLevels", OrderOfLevels},
                {"RemoteSpecialLevels", RemoteSpecialLevels}};
    }

    bool operator==(const PublisherGameConfig&) const = default;
};
