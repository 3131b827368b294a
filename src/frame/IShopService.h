#pragma once

#include "frame/Multicast.h"

#include <string>
#include <vector>

class ContentData;
class ShopGetMoneyUI;
enum class ContentDataCostType;

namespace Norvo::Engine {

/// Ownership, purchases and offers of the shop's content items.
class IShopService {
public:
    virtual ~IShopService() = default;

    /// Puts the last selected item of each type back in use.
    virtual void SelectLastContent() = 0;
    /// Whether the content type is one the player personalises (skins and the like).
    [[nodiscard]] virtual bool IsPersonalization(const std::string& typeId) const = 0;
    /// The shop's rewarded get-money button.
    [[nodiscard]] virtual ShopGetMoneyUI* GetMoneyButton() const = 0;
    virtual void UnlockItem(bool setInventory, const std::vector<const ContentData*>& dataArray) = 0;
    virtual void UpdateItems() = 0;
    virtual void OpenShop(bool isOffer, bool loadLastScene) = 0;
    /// Whether opening the shop shows it: false while the shop has no screens to show.
    [[nodiscard]] virtual bool CanOpenShop() const { return false; }
    /// A locked item of that cost type, if there is one.
    virtual bool GetLockedItem(ContentDataCostType costType, std::string& id) = 0;
    /// The catalogue item of that id, if there is one.
    virtual bool GetItem(const std::string& itemId, const ContentData*& data) = 0;
    /// Item ids offered after the current level.
    virtual std::vector<std::string>& OfferContentList() = 0;
    /// Raised when the shop closes.
    virtual Multicast<>& OnShopClosed() = 0;
};

} // namespace Norvo::Engine
