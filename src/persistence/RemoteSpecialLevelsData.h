#pragma once

#include <nlohmann/json.hpp>
#include <vector>

/// Level numbers after which the bonus screens may appear.
struct RemoteSpecialLevelsData {
    std::vector<int> OfferLevels;   ///< Shop offer.
    std::vector<int> KeysLevels;    ///< Key placed in the level.
    std::vector<int> FortuneLevels; ///< Fortune wheel.

    /// The record as JSON.
    [[nodiscard]] nlohmann::ordered_json ToJson() const {
        return {{"OfferLevels", OfferLevels}, {"KeysLevels", KeysLevels}, {"FortuneLevels", FortuneLevels}};
    }

    bool operator==(const RemoteSpecialLevelsData&) const = default;
};
