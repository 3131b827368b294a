#pragma once

#include "persistence/ContentDataCostType.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

/// Remote price and rating of one shop item.
struct RemoteContentData {
    std::string Name; ///< The content item's id.
    std::string LevelType;
    int Rating = 0;
    ContentDataCostType CostType = ContentDataCostType::None;
    int Cost = 0;

    RemoteContentData() = default;
    /// Keeps the whole-number part of the cost.
    RemoteContentData(std::string name, std::string levelType, ContentDataCostType costType, float cost,
                      int rating)
        : Name(std::move(name)), LevelType(std::move(levelType)), Rating(rating), CostType(costType),
          Cost(static_cast<int>(std::floor(cost))) {}

    /// The record as JSON, members in declaration order.
    [[nodiscard]] nlohmann::ordered_json ToJson() const {
        return {{"Name", Name},
                {"LevelType", LevelType},
                {"Rating", Rating},
                {"CostType", static_cast<int>(CostType)},
                {"Cost", Cost}};
    }

    bool operator==(const RemoteContentData&) const = default;
};
