#pragma once

#include "persistence/RemoteContentData.h"

#include <vector>

/// Remote prices and ratings of the shop items; the shop applies them to the catalogue.
struct RemoteShopData {
    std::vector<RemoteContentData> Content;

    /// The record as JSON.
    [[nodiscard]] nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json content = nlohmann::ordered_json::array();
        for (const RemoteContentData& item : Content) {
            content.push_back(item.ToJson());
        }
        return {{"Content", std::move(content)}};
    }

    bool operator==(const RemoteShopData&) const = default;
};
