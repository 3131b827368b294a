/*
 * Checks the shop's cards, offer cards, category tabs and buy button by feeding them hand-made
 * records and reading back what is active, written and coloured. The first fixture builds a list
 * from a small JSON node, fills it and runs a frame, because Init stores the records and the cards
 * appear at the end of a frame. The second fixture loads the real UI root instead and looks at
 * scrolling, the title and the coins button there. Tests that refill a list depend on the same
 * card objects being reused in order, which is how leftovers from an earlier item would show up.
 */
#include "ScreensFixture.h"

#include "platform/engine/ObjectLoader.h"
#include "support/Shown.h"
#include "ui/screens/shop/OfferContentListUI.h"
#include "ui/screens/shop/ShopCategoryListUI.h"
#include "ui/screens/shop/ShopContentBuyItemUI.h"
#include "ui/screens/shop/ShopContentListUI.h"
#include "ui/screens/shop/ShopUI.h"

using Testing::ScreensTest;
using Testing::Shown;
using Cost = ContentDataCostType;

namespace {

// Base for the list tests. It holds no state of its own, so whatever a test builds lives in the
// scene provided by the parent fixture.
class ShopCardsTest : public ScreensTest {
protected:
    /// A list of cards copied from the shipped card, in the UI scene.
    template <typename List>
    List& MakeList(const char* type, const char* item = "ui/shop/ContentCard") {
        // The braces matter to the JSON library: a list of pairs that begin with a string becomes
        // an object, anything else an array. Hence the extra level around the components and
        // around the single child. The list finds its master card by the child's name, "Master",
        // so the two strings have to stay equal, and the master and the later copies use the same
        // template path.
        const nlohmann::json node = {{"name", "Cards"},
                                     {"components",
                                      {{{"type", "RectTransform"}},
                                       {{"type", type}, {"_masterItem", "Master"}, {"_itemTemplate", item}}}},
                                     {"children", {{{"name", "Master"}, {"template", item}}}}};
        Platform::ObjectLoader loader(engine->Assets());
        auto list = loader.LoadObject(node, "test", *scene);
        // EXPECT records a loading failure with its message but does not stop the helper, since a
        // function that returns a reference cannot use ASSERT.
        EXPECT_TRUE(list) << list.Error();
        return *list.Value()->template GetComponent<List>();
    }
    /// Fills the list and runs the frame whose end builds the cards.
    void Fill(ContentListUI& list, std::vector<ShopContentListData> records) {
        // Init alone builds nothing. After the frame the cards can be reached by id through Items
        // and by position through _items. A test that needs the moment between the two calls Init
        // itself instead of this helper.
        list.Init(std::move(records));
        engine->RunFrames(1);
    }
    // The defaults describe an item that is not new, has nothing paid and can be paid for.
    // Equipped, Color and Icon keep the record's own defaults, so a test that cares sets them
    // afterwards.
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
    /// The parts of a card a player sees, in a fixed order; "hidden" for a card not shown.
    static std::string ShownParts(const ShopContentListItemUI& card) {
        // A separate word keeps a hidden card apart from a visible card with no parts on, which
        // gives an empty string.
        if (!card.GetGameObject().ActiveInHierarchy()) {
            return "hidden";
        }
        // The order of this table is the order of words in the expected strings, so moving or
        // renaming an entry means changing the tests too. BuyButton may be absent from a card and
        // then counts as not shown, whereas AdReady is dereferenced at once and has to exist on
        // any card passed in.
        const std::pair<const char*, const Platform::GameObject*> parts[] = {
            {"Coins", card.CurrencyBlock.Get()},
            {"Adverts", card.AdsBlock.Get()},
            {"AdReady", &card.AdReady->GetGameObject()},
            {"Vip", card.VIPImage.Get()},
            {"Glow", card.VipGlow.Get()},
            {"Lock", card.LockBlock.Get()},
            {"New", card.AlertBlock.Get()},
            {"Owned", card.OwnedBlock.Get()},
            {"Equipped", card.EquippedBlock.Get()},
            {"Buy", card.BuyButton ? &card.BuyButton->GetGameObject() : nullptr},
            {"BuyActive", card.BuyButtonActive.Get()},
            {"BuyInactive", card.BuyButtonInActive.Get()}};
        std::string shown;
        for (const auto& [name, part] : parts) {
            // The whole parent chain is checked, so a part that is switched on inside a
            // switched-off block is not listed.
            if (part != nullptr && part->ActiveInHierarchy()) {
                // The space goes in front of every name but the first: "Coins" followed by "New"
                // gives "Coins New", with no trailing space to upset the comparison.
                shown += shown.empty() ? name : std::string(" ") + name;
            }
        }
        return shown;
    }
    // Raises the click event directly. No touch, layout or hit test takes part, so this works for
    // cards that lie outside the visible part of a list.
    static void Press(const ShopContentListItemUI& card) {
        card.GetGameObject().GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    }
};

// Each row is put through a fresh shop list and, where an offer is expected, through a fresh offer
// list as well, so no card carries state from one row to the next. The row's description is added
// to the failure messages because the line number is the same for all rows.
TEST_F(ShopCardsTest, ACardShowsItsPriceItsMarksOrItsLockInTheShopAndInTheOffer) {
    // Worn implies owned: the record below is unlocked for both values and equipped for Worn
    // alone.
    enum class Own { No, Owned, Worn };
    struct Case {
        const char* what;
        Cost cost;
        bool available, alert;
        Own own;
        bool canBuy; ///< Enough coins (an advert price always can be paid).
        // Expected result of ShownParts for the card in the shop list, which has no buy button
        // among its parts.
        const char* shop;
        const char* offer; ///< The same record offered now; null: it cannot be offered.
    };
    for (const Case& c : {
             Case{"coin item for sale", Cost::Сurrency, true, false, Own::No, true, "Coins",
                  "Coins Buy BuyActive"},
             Case{"coin item, coins short", Cost::Сurrency, true, false, Own::No, false, "Coins",
                  "Coins Buy BuyInactive"},
             Case{"advert item for sale", Cost::Ads, true, false, Own::No, true, "Adverts AdReady Vip Glow",
                  "Adverts AdReady Vip Glow Buy BuyActive"},
             Case{"new coin item", Cost::Сurrency, true, true, Own::No, true, "Coins New",
                  "Coins Buy BuyActive"},
             Case{"owned coin item", Cost::Сurrency, true, false, Own::Owned, false, "Owned", "Owned"},
             Case{"worn coin item", Cost::Сurrency, true, false, Own::Worn, true, "Owned Equipped",
                  "Owned Equipped"},
             Case{"worn advert item", Cost::Ads, true, false, Own::Worn, true, "Vip Glow Owned Equipped",
                  "Vip Glow Owned Equipped"},
             Case{"locked coin item", Cost::Сurrency, false, false, Own::No, true, "Lock", nullptr},
             Case{"locked advert item", Cost::Ads, false, false, Own::No, true, "Lock", nullptr},
         }) {
        // The price is 3 in every row. Advert rows have one advert already watched, so their
        // progress text must read "1/3", while coin rows have none and read "0/3".
        ShopContentListData record = Record("a", c.cost, 3, c.available, c.own != Own::No, c.alert,
                                            c.cost == Cost::Ads ? 1 : 0, c.canBuy);
        // Record has no parameter for this, so it is set before the record is copied into the
        // list.
        record.Equipped = c.own == Own::Worn;
        auto& shop = MakeList<ShopContentListUI>("ShopContentListUI");
        Fill(shop, {record});
        const ShopContentListItemUI& card = *shop.Items.at("a");
        EXPECT_EQ(ShownParts(card), c.shop) << c.what;
        // Active follows availability and not ownership: a locked card is inactive, an owned one
        // is still active.
        EXPECT_EQ(card.Active, c.available) << c.what;
        // Both price texts are written whatever the cost type is. The type decides which block is
        // visible, not which text is filled in.
        EXPECT_EQ(card.CurrencyTextMesh->Value, "3") << c.what;
        EXPECT_EQ(card.AdsTextMesh->Value, c.cost == Cost::Ads ? "1/3" : "0/3") << c.what;
        // Nothing has been selected yet, so the background tells owned from not owned. A locked
        // card gets the same colour as one for sale.
        EXPECT_EQ(card.ButtonImage->Color, c.own != Own::No ? shop._boughtColor : shop._inactiveColor)
            << c.what;
        if (c.offer != nullptr) {
            auto& offer = MakeList<OfferContentListUI>("OfferContentListUI", "ui/shop/OfferCard");
            // The offer list shows a record only when it is marked as new, so the mark is forced
            // on here. The expected offer strings contain no "New", which also checks that the
            // offer card leaves that mark out.
            record.Alert = true;
            Fill(offer, {record});
            EXPECT_EQ(ShownParts(*offer.Items.at("a")), c.offer) << c.what << ", offered";
        }
    }
}

TEST_F(ShopCardsTest, TheAdvertPricesReadyMarkShowsOnlyWhileASkinAdvertCanBeWatched) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    // The mode is set before the fill, and the list is filled again after it changes. The mark is
    // therefore checked on a fresh fill, not as a live update of a card already on screen.
    channel->SetAdMode(Platform::AdMode::None);
    Fill(list, {Record("a", Cost::Ads, 3, true, false)});
    EXPECT_EQ(ShownParts(*list.Items.at("a")), "Adverts Vip Glow") << "no advert ready: only the progress";
    channel->SetAdMode(Platform::AdMode::Watch);
    // Same record and same reused card as before; the advert mode is the one thing that differs.
    Fill(list, {Record("a", Cost::Ads, 3, true, false)});
    EXPECT_EQ(ShownParts(*list.Items.at("a")), "Adverts AdReady Vip Glow");
}

TEST_F(ShopCardsTest, AReusedCardTakesTheColourOfItsNewItemAndTheSelectionColoursOnlyOneCard) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    Fill(list, {Record("owned", Cost::None, 0, true, true), Record("sale", Cost::Сurrency, 10, true, false)});
    list.SelectItem("owned");
    // A precondition for the second half: the first card must really have the selected colour, or
    // the check that it loses that colour would prove nothing.
    ASSERT_EQ(list.Items["owned"]->ButtonImage->Color, list._activeColor);
    EXPECT_EQ(list.Items["sale"]->ButtonImage->Color, list._inactiveColor);

    // The same two cards, the other way round and nothing selected yet.
    Fill(list, {Record("sale", Cost::Сurrency, 10, true, false), Record("owned", Cost::None, 0, true, true)});
    // Position 0 held the selected "owned" card and now holds "sale". Looking up by position, not
    // by id, is what ties the check to the reused object.
    EXPECT_EQ(list._items[0]->ButtonImage->Color, list._inactiveColor) << "not the selected colour it had";
    EXPECT_EQ(list._items[1]->ButtonImage->Color, list._boughtColor);
}

TEST_F(ShopCardsTest, AShorterFillHidesTheSurplusCardsAndKeepsThemForLater) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    Fill(list, {Record("a", Cost::None, 0, true, true), Record("b", Cost::None, 0, true, true),
                Record("c", Cost::None, 0, true, true)});
    // ASSERT, because the lines below index into the vector and would read past its end if the
    // cards were missing.
    ASSERT_EQ(list._items.size(), 3u);
    // A plain pointer, kept to compare identity after the refill. It stays usable because surplus
    // and reused cards are kept and not destroyed.
    const ShopContentListItemUI* first = list._items[0].Get();
    Fill(list, {Record("z", Cost::None, 0, true, true)});
    // The vector does not shrink with the records: three cards for one record, of which the first
    // is shown and the other two are switched off.
    ASSERT_EQ(list._items.size(), 3u);
    EXPECT_EQ(list._items[0].Get(), first) << "reused";
    EXPECT_EQ(first->Data.Id, "z");
    EXPECT_TRUE(list._items[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list._items[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list._items[2]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list._masterItem->GetGameObject().ActiveSelf()) << "the master is never shown";
}

TEST_F(ShopCardsTest, AFillCutShortByHidingTheListIsBuiltWhenItIsShownAgain) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    int built = 0;
    // Counts completed builds, so a fill that is merely pending leaves it unchanged.
    list.OnInit.Add([&] { ++built; });
    // Calls Init directly, since Fill would run the frame and finish the build before the list
    // could be hidden.
    list.Init({Record("a", Cost::None, 0, true, true)});
    list.GetGameObject().SetActive(false); // before the end of the frame that builds it
    engine->RunFrames(1);
    EXPECT_EQ(built, 0);
    // A hidden list keeps its records pending. Code that waits for Filling to become false has to
    // allow for that.
    EXPECT_TRUE(list.Filling());
    list.GetGameObject().SetActive(true);
    engine->RunFrames(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(list.Items.count("a"), 1u);
    EXPECT_FALSE(list.Filling());

    // Cleared before it is built (the shop closed), a fill never comes back.
    list.GetGameObject().SetActive(false);
    list.Init({Record("b", Cost::None, 0, true, true)});
    // Drops the pending records as well as the cards already built: "b" never appears and "a" from
    // the first half is gone from Items too.
    list.ForceClear();
    list.GetGameObject().SetActive(true);
    engine->RunFrames(1);
    // Still 1 from the first half, so showing the cleared list again built nothing and raised no
    // event.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(list.Items.empty());
}

TEST_F(ShopCardsTest, AReusedCardShowsItsSkinIconUntintedAndAnIconlessOneInItsTierColour) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    ShopContentListData plain = Record("plain", Cost::None, 0, true, true);
    // Four different components, so a swapped channel or a default white could not pass for the
    // right tint.
    plain.Color = {0.2f, 0.4f, 0.6f, 1.0f};
    Fill(list, {plain});
    // This reference outlives the refill below on purpose. It stays valid because the card is
    // reused.
    const ShopContentListItemUI& card = *list._items[0];
    EXPECT_EQ(card.IconImage->Color, plain.Color);

    ShopContentListData drawn = Record("drawn", Cost::None, 0, true, true);
    // Gives the second item the same tier colour, so a white icon can only come from the rule that
    // a sprite is drawn untinted, not from the record.
    drawn.Color = plain.Color;
    drawn.Icon = {"ui/sprites/skins/Chilli.png"};
    Fill(list, {drawn});
    // Compares the addresses of the card objects. With a new card the colour check would pass
    // without showing that the old tint is removed.
    ASSERT_EQ(&*list._items[0], &card) << "reused";
    EXPECT_NE(card.IconImage->SourceImage, nullptr);
    EXPECT_EQ(card.IconImage->Color, glm::vec4(1.0f)) << "the skin's own colours, not the tier's tint";
}

TEST_F(ShopCardsTest, PressingACardSelectsItAndOnlyAnOwnedOneAsksToBeWorn) {
    auto& list = MakeList<ShopContentListUI>("ShopContentListUI");
    Fill(list,
         {Record("owned", Cost::None, 0, true, true), Record("offered", Cost::Сurrency, 10, true, false),
          Record("locked", Cost::Сurrency, 10, false, false)});
    // Two separate logs, because choosing a card and asking to wear it are separate events with
    // different conditions.
    std::vector<std::string> selected, clicked;
    list.OnSelected.Add([&](std::string id, ShopContentListData) { selected.push_back(id); });
    list.OnClick.Add([&](std::string id) { clicked.push_back(id); });
    // The owned card comes last so that it ends up selected, and the card on offer, selected
    // first, has to give its colour back.
    for (const char* id : {"offered", "locked", "owned"}) {
        Press(*list.Items[id]);
    }
    // The locked card is missing here and in the clicks below: a press on it raises neither event.
    EXPECT_EQ(selected, (std::vector<std::string>{"offered", "owned"}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"owned"}));
    EXPECT_EQ(list.SelectedId, "owned");
    EXPECT_EQ(list.Items["owned"]->ButtonImage->Color, list._activeColor);
    EXPECT_EQ(list.Items["offered"]->ButtonImage->Color, list._inactiveColor);
}

TEST_F(ShopCardsTest, TheOfferShowsOnlyItsItemsEachWithItsOwnBuyButton) {
    auto& offer = MakeList<OfferContentListUI>("OfferContentListUI", "ui/shop/OfferCard");
    int built = 0;
    offer.OnItemsBuilt = [&] { ++built; };
    // The seventh argument is the new mark, which is what puts an item on offer; "other" leaves it
    // out. "chilli" also has canBuy false, to get the inactive button.
    Fill(offer,
         {Record("chilli", Cost::Сurrency, 100, true, false, true, 0, false),
          Record("mint", Cost::Ads, 2, true, false, true), Record("other", Cost::Сurrency, 10, true, false)});
    // Once for the whole fill, not once per card.
    EXPECT_EQ(built, 1) << "the shop is asked to refresh what can be paid";
    EXPECT_TRUE(offer.Items["chilli"]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(offer.Items["mint"]->GetGameObject().ActiveSelf());
    // The card exists and can be looked up by id; it is switched off and not left out of the list.
    EXPECT_FALSE(offer.Items["other"]->GetGameObject().ActiveSelf()) << "not offered now";
    EXPECT_FALSE(Shown(offer.Items["chilli"]->BuyButtonActive));
    EXPECT_TRUE(Shown(offer.Items["chilli"]->BuyButtonInActive)) << "too few coins";
    EXPECT_TRUE(Shown(offer.Items["mint"]->BuyButtonActive));

    std::vector<std::string> bought;
    offer.OnItemBuyButton.Add([&](std::string id) { bought.push_back(id); });
    // Selections go into the same log with a prefix, so a single comparison shows both that the
    // purchase was raised and that no selection slipped in.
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
    // Only the locked tab sets this; "skins" relies on the record being available by default.
    hats.Available = false;
    int built = 0, selected = 0;
    std::vector<std::string> clicked;
    tabs.OnInit.Add([&] { ++built; });
    tabs.OnSelected.Add([&] { ++selected; });
    tabs.OnClick.Add([&](std::string id) { clicked.push_back(id); });
    // The second argument is the id chosen at the start. It takes effect with the build, so the
    // frame has to run before SelectedId is read.
    tabs.Init({skins, hats}, "skins");
    engine->RunFrames(1);
    ASSERT_EQ(built, 1);
    EXPECT_EQ(tabs.SelectedId, "skins");
    EXPECT_TRUE(tabs._tabs["hats"]->LockBlock->ActiveSelf());

    // Both ways in are tried, the call from code and the press on the tab, since the lock must
    // hold for each.
    tabs.SelectItem("hats");
    tabs._tabs["hats"]->GetGameObject().GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    EXPECT_EQ(tabs.SelectedId, "skins") << "a locked tab stays unchosen";
    tabs._tabs["skins"]->GetGameObject().GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    // One announcement in total over the starting choice, the two refused attempts on "hats" and
    // the press on "skins".
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(clicked, std::vector<std::string>{"skins"});
    EXPECT_TRUE(tabs._tabs["skins"]->ActiveImage->GetGameObject().ActiveSelf());
}

TEST_F(ShopCardsTest, TheBuyButtonShowsThePriceOfTheSelectedItemOnSale) {
    // A minimal button in place of the shipped one. "Coins" and "Ads" are each named twice because
    // the same child serves as the text component and as the block that is switched on and off.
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

    // Two of three adverts watched gives "2/3". The last argument, canBuy, picks the active button
    // over the inactive one.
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

    // Whether the item can be paid for no longer matters here: canBuy is true by default in this
    // call and the next, and the whole button is hidden all the same.
    buy.ShowFor(Record("c", Cost::Сurrency, 150, true, true));
    EXPECT_FALSE(buy.GetGameObject().ActiveSelf()) << "owned: nothing to buy";
    buy.ShowFor(Record("d", Cost::Сurrency, 150, false, false));
    EXPECT_FALSE(buy.GetGameObject().ActiveSelf()) << "locked: not on sale";
}

/// The shipped shop screen, shown.
class ShopScreenTest : public ShopCardsTest {
protected:
    void SetUp() override {
        ShopCardsTest::SetUp();
        LoadRoot();
        shop = UIController::Instance->Get<ShopUI>();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the pointer without checking it. The screen is still hidden at this point; tests open it
        // themselves.
        ASSERT_NE(shop, nullptr);
    }
    [[nodiscard]] Platform::UI::RectTransform& View() const {
        return *shop->ShopContentListUI->_scrollView->GetComponent<Platform::UI::RectTransform>();
    }
    // Zero at the start of the list and growing as it scrolls down.
    [[nodiscard]] float Scrolled() const {
        return shop->ShopContentListUI->_scrollView->Content->AnchoredPosition.y;
    }
    /// Twenty coin items for sale, those at the given places marked new.
    static std::vector<ShopContentListData> Cards(std::initializer_list<int> marked) {
        std::vector<ShopContentListData> cards;
        for (int i = 0; i < 20; ++i) {
            const bool isNew = std::find(marked.begin(), marked.end(), i) != marked.end();
            // The place becomes the number in the id: place 6 is "item-106", the last one
            // "item-119". Starting from 100 gives every id the same length.
            cards.push_back(
                Record("item-" + std::to_string(100 + i), Cost::Сurrency, 10, true, false, isNew));
        }
        return cards;
    }
    /// Whether the card lies wholly inside the list's view on screen.
    [[nodiscard]] bool InView(const std::string& id) const {
        const auto view = View().ScreenRect();
        const auto card =
            shop->ShopContentListUI->Items.at(id)->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
        // Clipping a card to the view changes its rectangle unless it was wholly inside. A card
        // cut off by even a little therefore counts as not in view.
        return view.Intersect(card) == card;
    }

    ShopUI* shop = nullptr;
};

TEST_F(ShopScreenTest, ShownWithNewItemsFurtherDownTheListScrollsThemIntoViewAFifthOfASecondLater) {
    Open<ShopUI>();
    shop->ShopContentListUI->Init(Cards({6, 7, 8}));
    // At 60 frames a second, six frames stop short of the 0.15 s wait, and the four below bring
    // the total to about 0.167 s, just past it.
    engine->RunFrames(6); // 0.1 s
    ASSERT_FALSE(shop->ShopContentListUI->Filling());
    EXPECT_FALSE(InView("item-108")) << "the third row starts below the view";
    EXPECT_EQ(Scrolled(), 0.0f) << "not before 0.15 s";
    engine->RunFrames(4);
    EXPECT_GT(Scrolled(), 0.0f);
    for (const char* id : {"item-106", "item-107", "item-108"}) {
        EXPECT_TRUE(InView(id)) << id;
    }

    // Hiding must reset the scroll position at once: no frame runs before the check.
    shop->SetActive(false);
    EXPECT_EQ(Scrolled(), 0.0f) << "hidden, the list goes back to its start";
    shop->SetActive(true);
    shop->ShopContentListUI->Init(Cards({}));
    // Half a second, well beyond the wait, so a scroll that was merely late would be noticed.
    engine->RunFrames(30);
    EXPECT_EQ(Scrolled(), 0.0f) << "nothing new: the list stays at its start";
    EXPECT_TRUE(InView("item-100"));
}

TEST_F(ShopScreenTest, NewItemsAlreadyInViewAndSlowFramesLeaveNothingToChance) {
    Open<ShopUI>();
    // The first frame after showing takes longer than the wait: the cards come after it.
    engine->RunFrames(1, 0.3);
    shop->ShopContentListUI->Init(Cards({1, 2}));
    engine->RunFrames(3);
    EXPECT_EQ(Scrolled(), 0.0f) << "the new items are in view from the start";
    EXPECT_TRUE(InView("item-101"));

    // Hiding and showing starts the wait afresh for the second half.
    shop->SetActive(false);
    shop->SetActive(true);
    engine->RunFrames(1, 0.3);
    // Places 18 and 19 are the end of the list, as far from the starting position as possible.
    shop->ShopContentListUI->Init(Cards({18, 19}));
    engine->RunFrames(3);
    EXPECT_TRUE(InView("item-118")) << "cards built after the wait are still scrolled to";
    EXPECT_TRUE(InView("item-119"));
}

TEST_F(ShopScreenTest, TheTitleNamesTheChosenCategory) {
    Open<ShopUI>();
    ShopCategoryListUI& tabs = *shop->CategoryListUI;
    ShopCategoryListData skins, hats;
    skins.Id = "skins";
    skins.Name = "SKINS";
    hats.Id = "hats";
    hats.Name = "HATS";
    // An empty id means that no tab is chosen, which leaves the title empty until a choice is
    // made.
    tabs.Init({skins, hats}, "");
    engine->RunFrames(1);
    ASSERT_NE(tabs._titleTextMesh, nullptr);
    EXPECT_EQ(tabs._titleTextMesh->Value, "") << "nothing chosen yet";
    // The title is checked for a choice made from code and, below, for one made by pressing a tab.
    tabs.SelectItem("hats");
    EXPECT_EQ(tabs._titleTextMesh->Value, "HATS");
    tabs._tabs["skins"]->GetGameObject().GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    EXPECT_EQ(tabs._titleTextMesh->Value, "SKINS");
}

TEST_F(ShopScreenTest, TheGetCoinsButtonReadsAsCoinsToGainAlsoWhenSetBeforeItsScreenIsFirstShown) {
    // Makes sure that the first amount really is written while the screen has not been shown yet.
    ASSERT_FALSE(shop->ActiveSelf());
    shop->ShopGetMoneyButton->SetCurrency(100); // as the shop does while its scene loads
    EXPECT_EQ(shop->ShopGetMoneyButton->CurrencyTextMesh->Value, "+100");
    Open<ShopUI>();
    shop->ShopGetMoneyButton->SetCurrency(250);
    EXPECT_EQ(shop->ShopGetMoneyButton->CurrencyTextMesh->Value, "+250");
}

} // namespace
