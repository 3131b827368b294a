#pragma once

#include "frame/GameEventsListener.h"
#include "frame/IShopService.h"
#include "persistence/RemoteContentData.h"
#include "platform/engine/FieldCodec.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ContentData;

namespace Norvo::Engine {

/// The rules by which a content item goes from locked to owned and equipped: paying in coins or
/// adverts, unlocking, equipping, and picking the next items to offer. Every state it changes is in
/// the stored record; the service keeps only what the open shop shows.
class ShopService final : public GameEventsListener, public IShopService {
public:
    /// The service of the services scene; null when there is none.
    static inline ShopService* Instance = nullptr;
    static constexpr const char* SKIN_ADVERT_PLACE = "skin_mfzs";

    /// Registers the service; in channel and common builds every item is owned from the start.
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Screen operations. Until the shop has its screens, opening it closes it again at once.
    void SelectLastContent() override;
    void UpdateItems() override;
    void OpenShop(bool isOffer, bool loadLastScene) override;
    [[nodiscard]] ShopGetMoneyUI* GetMoneyButton() const override { return nullptr; }
    [[nodiscard]] bool CanOpenShop() const override { return false; }
    std::vector<std::string>& OfferContentList() override { return _offerContentList; }
    Multicast<>& OnShopClosed() override { return _onShopClosed; }
    /// Ends a visit: drops the offer (and, after the regular shop, every "new" mark), then tells the
    /// closing listeners.
    void OnShopCloseButton();

    // Ownership.
    bool GetLockedItem(ContentDataCostType costType, std::string& id) override;
    bool GetItem(const std::string& itemId, const ContentData*& data) override;
    void UnlockItem(bool setInventory, const std::vector<const ContentData*>& dataArray) override;
    [[nodiscard]] bool IsPersonalization(const std::string& typeId) const override;

    /// Pays for the item by its effective cost type and unlocks and equips it. bought runs once it is
    /// owned; update after an advert that did not finish paying. A refused purchase runs neither.
    void BuyContent(const std::string& dataId, std::function<void()> bought = {},
                    std::function<void()> update = {});
    /// Whether the player could pay the item now: only a coin price needs coins.
    [[nodiscard]] bool CanBuy(const ContentData& data) const;
    /// Equips the item for its type.
    void SetInventory(const std::string& typeId, const std::string& dataId);
    /// The item equipped for the type, if any.
    [[nodiscard]] std::optional<std::string> GetInventoryData(const std::string& typeId) const;
    /// The price record that counts: the remote one of the item's name, else the catalogue's.
    [[nodiscard]] RemoteContentData GetRemoteData(const ContentData& data) const;
    /// The catalogue price, rounded (a half to the even neighbour).
    [[nodiscard]] int GetCost(const ContentData& data) const;
    [[nodiscard]] Platform::TemplateRef GetContentTemplate(const std::string& dataId) const;
    [[nodiscard]] Platform::TemplateRef GetContentPreview(const std::string& dataId) const;
    [[nodiscard]] bool IsPlayerSkin(const std::string& typeId) const;
    [[nodiscard]] bool IsPromotionType(const std::string& typeId) const;
    [[nodiscard]] bool IsPromotionShown(const std::string& dataId) const;
    void SetPromotionIsShown(const std::string& dataId);
    [[nodiscard]] bool CategoryIsUnlocked(const std::string& /*typeId*/) const { return true; }
    /// Makes every catalogue item owned, dropping advert progress and offer marks.
    void OnUnlockAllButton();

private:
    void PayByAdvert(const ContentData& item, const RemoteContentData& price, std::function<void()> bought,
                     std::function<void()> update);
    bool PayInCoins(const ContentData& item, const RemoteContentData& price);
    void Bought(const ContentData& item, const std::function<void()>& bought);

    std::vector<std::string> _offerContentList;
    Multicast<> _onShopClosed;
    bool _isOffer = false;
};

} // namespace Norvo::Engine
