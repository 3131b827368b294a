#pragma once

#include "frame/GameEventsListener.h"
#include "frame/IShopService.h"
#include "persistence/RemoteContentData.h"
#include "platform/engine/FieldCodec.h"
#include "ui/screens/shop/ContentListUI.h"
#include "ui/screens/shop/ShopListData.h"

#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

class ContentData;
class ContentType;
struct AnalyticsItem;
struct ContentTypeId;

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

    // Screen operations (ShopServiceScreens.cpp).
    /// Binds the shop screen's buttons and lists.
    void Start() override;
    void SelectLastContent() override;
    void UpdateItems() override;
    void OpenShop(bool isOffer, bool loadLastScene) override;
    [[nodiscard]] ShopGetMoneyUI* GetMoneyButton() const override;
    /// Whether the shop has its screen, so the HUD's shop tutorial has somewhere to lead.
    [[nodiscard]] bool CanOpenShop() const override;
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

    // What the shop's lists show (ShopServiceLists.cpp).
    /// A tab per type, in order; available unless the test says otherwise.
    [[nodiscard]] std::vector<ShopCategoryListData>
    GetShopCategories(const std::vector<ContentTypeId>& types,
                      const std::function<bool(const std::string& typeId)>& available = {}) const;
    /// A card per catalogue item of the type, sorted for the list (SortShopContent).
    [[nodiscard]] std::vector<ShopContentListData> GetShopContent(const std::string& typeId) const;
    /// The card of one item as the rules decide it now.
    [[nodiscard]] ShopContentListData ContentRecord(const ContentData& item) const;
    /// Ordering of the cards: negative places x first. Owned first, then offered; among offered
    /// ones the unmarked first and advert prices last; then by the rank of the item's tier.
    [[nodiscard]] static int SortShopContent(const ShopContentListData& x, const ShopContentListData& y);
    /// Whether the item is owned and worn for its type now (with nothing stored, the type's first item
    /// owned from the start is).
    [[nodiscard]] bool IsEquipped(const ContentData& item) const;
    /// Sets every card's CanBuy by its cost type; true when some card cannot be paid now.
    bool RefreshCanBuy(std::vector<ShopContentListData>& records) const;
    /// The name a category's title shows, in the current language.
    [[nodiscard]] static std::string CategoryName(const ContentType& type);
    /// The icon a category shows: its own, else its equipped item's, else its first owned item's.
    [[nodiscard]] Platform::AssetPath CategoryIcon(const ContentType& type) const;

private:
    Platform::Routine WireScreen();
    void ShowShop();
    void InitShop(const std::vector<ContentTypeId>& types);
    void OnCategoryListInit();
    void OnContentListInit();
    void OnContentListItemSelected(const std::string& id, const ShopContentListData& data);
    void OnContentListClick(const std::string& id);
    /// Puts the item's character in the render box, dropped in from above.
    void ShowPreview(const std::string& id);
    /// Cheers a purchase on the preview: confetti and a bounce.
    void CelebratePurchase();
    void OnContentItemBuyButton(const std::string& id);
    void OnItemBought(const std::string& id);
    void HideShopUI();
    /// Tells analytics of each offered item left unbought on which no advert was watched.
    void ReportItemsLeftBehind() const;
    /// What analytics is told of an item: the price and cost type that count for it.
    [[nodiscard]] static AnalyticsItem AnalyticsOf(const ContentData& item, const RemoteContentData& price);
    void UpdateCategoryIcon(const std::string& typeId);
    void FillContent(const std::string& typeId);
    [[nodiscard]] ContentListUI* CurrentList() const;
    /// Marks on every card which items are worn now.
    void ShowEquipped();

    // The preview (ShopServicePreview.cpp).
    /// Restarts the preview character's bounce: its scale follows the configured curve once.
    void BounceItemObject();
    Platform::Routine BounceAnimation(Platform::Ref<Platform::GameObject> item);
    /// Plays an effect at a world position; it is removed two seconds later.
    static void CreateEffect(const Platform::TemplateRef& effectTemplate, glm::vec3 position);

    void PayByAdvert(const ContentData& item, const RemoteContentData& price, std::function<void()> bought,
                     std::function<void()> update);
    bool PayInCoins(const ContentData& item, const RemoteContentData& price);
    void Bought(const ContentData& item, const std::function<void()>& bought);

    std::vector<std::string> _offerContentList;
    Multicast<> _onShopClosed;
    bool _isOffer = false;
    int _lastSceneIndex = -1;
    bool _closing = false;       ///< Closed, waiting for the way back to load.
    std::string _lastSelectedID; ///< The last selection, replayed after purchases.
    std::string _lastSelectedId; ///< The item the preview shows.
    ShopContentListData _lastSelectedData;
    Platform::Ref<Platform::GameObject> _itemObject; ///< The preview character.
    Platform::RoutineHandle _bounceAnimation;
    std::vector<int> _listSubscriptions;
};

} // namespace Norvo::Engine
