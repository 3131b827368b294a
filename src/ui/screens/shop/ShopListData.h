#pragma once

#include "persistence/ContentDataCostType.h"
#include "platform/engine/FieldCodec.h"
#include "ui/BaseUI.h"

#include <glm/vec4.hpp>
#include <string>

/// One category tab of the shop.
struct ShopCategoryListData : BaseListData {
    bool Available = true;
    std::string Name;
    Platform::AssetPath Icon;
};

/// One item card of the shop: what the card shows, as the shop's rules decide it.
struct ShopContentListData : BaseListData {
    bool Available = false; ///< Owned, offered or marked new: it may be selected.
    bool Unlocked = false;  ///< Owned.
    bool Alert = false;     ///< Marked new (in the offer: offered now).
    bool Equipped = false;  ///< Worn now.
    int UnlockLevel = 0;
    std::string Name;
    Platform::AssetPath Icon;
    ContentDataCostType CostType = ContentDataCostType::None; ///< How it is paid, remote record first.
    std::string LevelType;                                    ///< Id of the item's tier.
    int Cost = 0;
    int Paid = 0;          ///< Adverts watched toward an advert price.
    bool CanBuy = false;   ///< The player could pay it now.
    glm::vec4 Color{1.0f}; ///< Its tier's colour.
};
