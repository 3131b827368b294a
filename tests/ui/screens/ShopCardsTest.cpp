#include "ScreensFixture.h"

#include "platform/engine/ObjectLoader.h"
#include "ui/screens/shop/OfferContentListUI.h"
#include "ui/screens/shop/ShopCategoryListUI.h"
#include "ui/screens/shop/ShopContentBuyItemUI.h"
#include "ui/screens/shop/ShopContentListUI.h"

using Testing::ScreensTest;
using Cost = ContentDataCostType;

namespace {

class ShopCardsTest : public ScreensTest {
protected:
    /// A list of cards copied from the shipped card, in the UI scene.
    template <typename List>
    List& MakeList(const char* type, const char* item = "ui/shop/ContentCard") {
        const nlohmann::json node = {{"name", "Cards"},
                                     {"components",
                                      {{{"type", "RectTransform"}},
                                       {{"type", type}, {"_masterItem", "Master"}, {"_itemTemplate", item}}}},
                                     {"children", {{{"name", "Master"}, {"template", item}}}}};
        Platform::ObjectLoader loader(engine->Assets());
        auto list = loader.LoadObject(node, "test", *scene);
        EXPECT_TRUE(list) << list.Error();
        return *list.Value()->template GetComponent<List>();
    }
    /// Fills the list and runs the frame whose end builds the cards.
    void Fill(ContentListUI& list, std::vector<ShopContentListData> records) {
        list.Init(std::move(records));
        engine->RunFrames(1);
    }
    static ShopContentListData Record(const std::string& id, Cost cost, int price, bool available,
                                      bool unlocked, bool alert = false, int paid = 0, bool canBuy = true) {
        ShopContentListData record;
        record.Id = id;
        record.CostType = cost;
        record.Cost = price;
        record.Available = available;
        record.Unlocked = unlocked;
        record.Alert = alert;
        record.Paid = paid;
        record.CanBuy = canBuy;
        return record;
    }
    static bool Shown(const Platform::Ref<Platform::GameObject>& part) { return part->ActiveInHierarchy(); }
    static void Press(const ShopContentListItemUI& card) {
        card.GetGameObject().GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    }
};

TEST_F(ShopCardsTest, ACardShowsItsPriceItsMarksOrItsLock) {
    struct Case {
        const char* what;
        ShopContentListData record;
        bool coins, adverts, vip, lock, alert;
        const char* advertText;
    };
    for (const Case& c : {
             Case{"coin item for sale", Record("a", Cost::Сurrency, 150, true, false), true, false, false,
                  false, false, "0/150"},
             Case{"owned coin item", Record("a", Cost::Сurrency, 150, true, true), false, false, false, false,
                  false, "0/150"},
             Case{"advert item, one of three watched", Record("a", Cost::Ads, 3, true, false, false, 1),
                  false, true, true, false, false, "1/3"},
             Case{"new advert item", Record("a", Cost::Ads, 3, true, false, true), false, true, true, false,
                  true, "0/3"},
             Case{"locked", Record("a", Cost::Сurrency, 150, false, false), false, false, false, true, false,
                  "0/150"},
         }) {
        auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
        Fill(list, {c.record});
        ASSERT_EQ(list.Items.count("a"), 1u) << c.what;
        const ShopContentListItemUI& card = *list.Items["a"];
        EXPECT_EQ(Shown(card.CurrencyBlock), c.coins) << c.what;
        EXPECT_EQ(Shown(card.AdsBlock), c.adverts) << c.what;
        EXPECT_EQ(Shown(card.VIPImage), c.vip) << c.what;
        EXPECT_EQ(Shown(card.LockBlock), c.lock) << c.what;
        EXPECT_EQ(Shown(card.AlertBlock), c.alert) << c.what;
        EXPECT_EQ(card.CurrencyTextMesh->Value, std::to_string(c.record.Cost)) << c.what;
        EXPECT_EQ(card.AdsTextMesh->Value, c.advertText) << c.what;
        EXPECT_EQ(card.Active, c.record.Available) << c.what;
    }
}

TEST_F(ShopCardsTest, AShorterFillHidesTheSurplusCardsAndKeepsThemForLater) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    Fill(list, {Record("a", Cost::None, 0, true, true), Record("b", Cost::None, 0, true, true),
                Record("c", Cost::None, 0, true, true)});
    ASSERT_EQ(list._items.size(), 3u);
    const ShopContentListItemUI* first = list._items[0].Get();
    Fill(list, {Record("z", Cost::None, 0, true, true)});
    ASSERT_EQ(list._items.size(), 3u);
    EXPECT_EQ(list._items[0].Get(), first) << "reused";
    EXPECT_EQ(first->Data.Id, "z");
    EXPECT_TRUE(list._items[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list._items[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list._items[2]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list._masterItem->GetGameObject().ActiveSelf()) << "the master is never shown";
}

TEST_F(ShopCardsTest, AReusedCardShowsItsSkinIconUntintedAndAnIconlessOneInItsTierColour) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    ShopContentListData plain = Record("plain", Cost::None, 0, true, true);
    plain.Color = {0.2f, 0.4f, 0.6f, 1.0f};
    Fill(list, {plain});
    const ShopContentListItemUI& card = *list._items[0];
    EXPECT_EQ(card.IconImage->Color, plain.Color);

    ShopContentListData drawn = Record("drawn", Cost::None, 0, true, true);
    drawn.Color = plain.Color;
    drawn.Icon = {"ui/sprites/skins/Chilli.png"};
    Fill(list, {drawn});
    ASSERT_EQ(&*list._items[0], &card) << "reused";
    EXPECT_NE(card.IconImage->SourceImage, nullptr);
    EXPECT_EQ(card.IconImage->Color, glm::vec4(1.0f)) << "the skin's own colours, not the tier's tint";
}

TEST_F(ShopCardsTest, PressingACardSelectsItAndOnlyAnOwnedOneAsksToBeWorn) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    Fill(list,
         {Record("owned", Cost::None, 0, true, true), Record("offered", Cost::Сurrency, 10, true, false),
          Record("locked", Cost::Сurrency, 10, false, false)});
    std::vector<std::string> selected, clicked;
    list.OnSelected.Add([&](std::string id, ShopContentListData) { selected.push_back(id); });
    list.OnClick.Add([&](std::string id) { clicked.push_back(id); });
    for (const char* id : {"offered", "locked", "owned"}) {
        Press(*list.Items[id]);
    }
    EXPECT_EQ(selected, (std::vector<std::string>{"offered", "owned"}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"owned"}));
    EXPECT_EQ(list.SelectedId, "owned");
    EXPECT_EQ(list.Items["owned"]->ButtonImage->Color, list._activeColor);
    EXPECT_EQ(list.Items["offered"]->ButtonImage->Color, list._inactiveColor);
}

TEST_F(ShopCardsTest, TheOfferShowsOnlyItsItemsEachWithItsOwnBuyButton) {
    auto& offer = MakeList<OfferContentListUI>("OfferContentListUI");
    int built = 0;
    offer.OnItemsBuilt = [&] { ++built; };
    Fill(offer,
         {Record("chilli", Cost::Сurrency, 100, true, false, true, 0, false),
          Record("mint", Cost::Ads, 2, true, false, true), Record("other", Cost::Сurrency, 10, true, false)});
    EXPECT_EQ(built, 1) << "the shop is asked to refresh what can be paid";
    EXPECT_TRUE(offer.Items["chilli"]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(offer.Items["mint"]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(offer.Items["other"]->GetGameObject().ActiveSelf()) << "not offered now";
    EXPECT_FALSE(Shown(offer.Items["chilli"]->BuyButtonActive));
    EXPECT_TRUE(Shown(offer.Items["chilli"]->BuyButtonInActive)) << "too few coins";
    EXPECT_TRUE(Shown(offer.Items["mint"]->BuyButtonActive));

    std::vector<std::string> bought;
    offer.OnItemBuyButton.Add([&](std::string id) { bought.push_back(id); });
    offer.OnSelected.Add([&](std::string id, ShopContentListData) { bought.push_back("selected " + id); });
    offer.Items["mint"]->BuyButton->OnClick.Invoke();
    Press(*offer.Items["mint"]);
    EXPECT_EQ(bought, std::vector<std::string>{"mint"}) << "pressing the card itself does nothing";
}

TEST_F(ShopCardsTest, ALockedTabCannotBeChosenAndAChosenOneIsAnnounced) {
    auto& tabs = MakeList<ShopCategoryListUI>("ShopCategoryListUI", "ui/shop/CategoryTab");
    ShopCategoryListData skins, hats;
    skins.Id = "skins";
    hats.Id = "hats";
    hats.Available = false;
    int built = 0, selected = 0;
    std::vector<std::string> clicked;
    tabs.OnInit.Add([&] { ++built; });
    tabs.OnSelected.Add([&] { ++selected; });
    tabs.OnClick.Add([&](std::string id) { clicked.push_back(id); });
    tabs.Init({skins, hats}, "skins");
    engine->RunFrames(1);
    ASSERT_EQ(built, 1);
    EXPECT_EQ(tabs.SelectedId, "skins");
    EXPECT_TRUE(tabs._tabs["hats"]->LockBlock->ActiveSelf());

    tabs.SelectItem("hats");
    tabs._tabs["hats"]->GetGameObject().GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    EXPECT_EQ(tabs.SelectedId, "skins") << "a locked tab stays unchosen";
    tabs._tabs["skins"]->GetGameObject().GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(clicked, std::vector<std::string>{"skins"});
    EXPECT_TRUE(tabs._tabs["skins"]->ActiveImage->GetGameObject().ActiveSelf());
}

TEST_F(ShopCardsTest, TheBuyButtonShowsThePriceOfTheSelectedItemOnSale) {
    const nlohmann::json node = {
        {"name", "Buy"},
        {"components",
         {{{"type", "ShopContentBuyItemUI"},
           {"ActiveButton", "On"},
           {"InActiveButton", "Off"},
           {"CurrencyTextMesh", "Coins"},
           {"AdsTextMesh", "Ads"},
           {"CurrencyBlock", "Coins"},
           {"AdsBlock", "Ads"}}}},
        {"children",
         {{{"name", "On"}},
          {{"name", "Off"}},
          {{"name", "Coins"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
          {{"name", "Ads"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}};
    Platform::ObjectLoader loader(engine->Assets());
    auto object = loader.LoadObject(node, "test", *scene);
    ASSERT_TRUE(object) << object.Error();
    auto& buy = *object.Value()->GetComponent<ShopContentBuyItemUI>();

    buy.ShowFor(Record("a", Cost::Ads, 3, true, false, false, 2, true));
    EXPECT_TRUE(buy.GetGameObject().ActiveSelf());
    EXPECT_EQ(buy.AdsTextMesh->Value, "2/3");
    EXPECT_TRUE(buy.AdsBlock->ActiveSelf());
    EXPECT_FALSE(buy.CurrencyBlock->ActiveSelf());
    EXPECT_TRUE(buy.ActiveButton->ActiveSelf());

    buy.ShowFor(Record("b", Cost::Сurrency, 150, true, false, false, 0, false));
    EXPECT_EQ(buy.CurrencyTextMesh->Value, "150");
    EXPECT_TRUE(buy.CurrencyBlock->ActiveSelf());
    EXPECT_FALSE(buy.ActiveButton->ActiveSelf());
    EXPECT_TRUE(buy.InActiveButton->ActiveSelf()) << "too few coins";

    buy.ShowFor(Record("c", Cost::Сurrency, 150, true, true));
    EXPECT_FALSE(buy.GetGameObject().ActiveSelf()) << "owned: nothing to buy";
    buy.ShowFor(Record("d", Cost::Сurrency, 150, false, false));
    EXPECT_FALSE(buy.GetGameObject().ActiveSelf()) << "locked: not on sale";
}

} // namespace
