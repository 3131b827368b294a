/*
 * Drives the gift screen through the real services and checks what the player ends up owning. A
 * test shows a prize, waits until the item or coins block appears, then taps a button or raises
 * the collect event, and compares the stored record, the file on disk and the screen with what was
 * there before. An item prize unlocks the item and can equip it at once, while an id that can't be
 * given turns into 500 coins. The fixture's launch, screen pointer and collect counter are shared
 * by these steps.
 */
#include "economy/ContentData.h"
#include "economy/ContentSingleton.h"
#include "economy/ShopUtils.h"
#include "frame/IRenderBoxes.h"
#include "frame/IShopService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "persistence/ContentDataCostType.h"
#include "persistence/Storage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "rewards/GiftBoxService.h"
#include "support/GameScene.h"
#include "support/LevelLaunch.h"
#include "support/Shown.h"
#include "ui/screens/GiftBoxUI.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Norvo::Engine::GiftBoxService;

namespace {

using Testing::Shown;
using Testing::Stored;

/// The first level of a fresh launch, with the real shop, gift service and gift screen.
class GiftBoxTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(launch.Started());
        gift = GiftBoxService::Instance;
        ASSERT_NE(gift, nullptr);
        // The screen is fetched once and kept, so a test that shows several prizes works on the
        // same object each time.
        screen = GiftBoxService::Screen();
        ASSERT_NE(screen, nullptr);
    }
    /// Shows the prize and waits out the delay before its buttons appear.
    void ShowAndWait(const std::function<void()>& show) {
        // The callback runs right here, so a caller may capture its locals by reference. Both
        // blocks must still be hidden just after it; otherwise the wait below would end at once
        // and prove no delay.
        show();
        EXPECT_TRUE(Shown(&screen->GetGameObject()));
        EXPECT_FALSE(Shown(screen->ItemBlock.Get()));
        EXPECT_FALSE(Shown(screen->CoinsBlock.Get()));
        ASSERT_TRUE(launch.RunUntil(
            [this] { return Shown(screen->ItemBlock.Get()) || Shown(screen->CoinsBlock.Get()); }, 4.0));
    }
    [[nodiscard]] nlohmann::json OnDisk() const {
        std::ifstream file(launch.SaveFolder().Path() / "storage.json");
        // Parsing with exceptions off turns a missing or broken file into a discarded value
        // instead of a throw.
        return nlohmann::json::parse(file, nullptr, false);
    }
    [[nodiscard]] static std::string LockedCoinItem() {
        std::string id;
        EXPECT_TRUE(Services::Shop()->GetLockedItem(ContentDataCostType::Сurrency, id));
        return id;
    }
    [[nodiscard]] static std::string Equipped(const std::string& typeId) {
        std::string id;
        // An item type with nothing equipped gives an empty id, which still compares correctly
        // before and after a claim.
        return Stored().Inventory.TryGetValue(typeId, id) ? id : "";
    }

    Testing::LevelLaunch launch{1};
    GiftBoxService* gift = nullptr;
    GiftBoxUI* screen = nullptr;
    int collected = 0;
};

} // namespace

TEST_F(GiftBoxTest, AnItemPrizeIsOwnedAndSavedAndUseNowAlsoEquipsIt) {
    // Claiming goes first: it must leave the equipped item alone, and it unlocks its id, so the
    // second pass has to ask for another locked one.
    for (const bool useNow : {false, true}) {
        const std::string id = LockedCoinItem();
        const ContentData* item = ContentSingleton::GetContentDataById(id);
        ASSERT_NE(item, nullptr);
        const std::string before = Equipped(item->Type);
        const int coins = Stored().Coins;

        ShowAndWait([&] { gift->ShowGiftBox(id, [this] { ++collected; }); });
        EXPECT_TRUE(Shown(screen->ItemBlock.Get())) << useNow;
        EXPECT_TRUE(Services::GiftRenderBox()->Active());
        EXPECT_EQ(screen->RenderBoxRawImage->Texture.get(),
                  static_cast<Platform::Texture*>(Services::GiftRenderBox()->Texture()));
        launch.Play().Tap(useNow ? *screen->_useNowButton : *screen->_claimButton);

        // The counter isn't cleared between passes, so it reads 1 after the claim and 2 after the
        // use.
        EXPECT_EQ(collected, useNow ? 2 : 1);
        EXPECT_TRUE(ShopUtils::IsUnlocked(id));
        EXPECT_NE(OnDisk().dump().find(id), std::string::npos) << "saved by the time the screen is gone";
        EXPECT_EQ(Equipped(item->Type), useNow ? id : before);
        EXPECT_EQ(Stored().Coins, coins) << "an item prize costs nothing";
        EXPECT_FALSE(Shown(&screen->GetGameObject()));
        EXPECT_FALSE(Services::GiftRenderBox()->Active());
        // The child count is read one frame after the tap, so the preview has that frame to go
        // away.
        launch.Play().Frame();
        EXPECT_EQ(
            Platform::GameObject::Find("GiftRenderBox/Present/Prize/SpawnPoint")->GetTransform().ChildCount(),
            0)
            << "the preview goes with its screen";
    }
}

TEST_F(GiftBoxTest, ASecondPressGrantsNothing) {
    ShowAndWait([&] { gift->ShowGiftBox(std::string(), [this] { ++collected; }); });
    const int coins = Stored().Coins;
    // The event is raised directly, not through a tap, so the second press arrives even if the
    // buttons are already gone. The balance must grow by 500 in total, not by 1000.
    screen->OnCollect.Invoke(true);
    screen->OnCollect.Invoke(true);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(Stored().Coins, coins + 500);
}

TEST_F(GiftBoxTest, NoItemToGiveBecomesTheRemoteCoinGift) {
    std::string owned;
    for (const ContentData& item : ContentSingleton::Data()) {
        if (ShopUtils::IsUnlocked(item.Id)) {
            // Any unlocked item will do, so the loop simply keeps the last one it meets.
            owned = item.Id;
        }
    }
    ASSERT_FALSE(owned.empty());
    // No id, an unknown id and an id already owned must all end in coins. The balance is read
    // again on each pass, so a start of 0 would go to 500, 1000 and 1500.
    for (const std::string& id : {std::string(), std::string("no-such-item"), owned}) {
        const int coins = Stored().Coins;
        ShowAndWait([&] { gift->ShowGiftBox(id, [this] { ++collected; }); });
        EXPECT_TRUE(Shown(screen->CoinsBlock.Get())) << id;
        const auto* label = Platform::GameObject::Find("CoinsPrize/Label");
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->GetComponent<Platform::WorldText>()->Text, "+500");

        launch.Play().Tap(*screen->_collectButton);
        EXPECT_EQ(Stored().Coins, coins + 500) << id;
        EXPECT_EQ(OnDisk().value("Coins", 0), coins + 500) << id;
        launch.Play().Frame(); // the label goes with the next prize or the frame's end
    }
    EXPECT_EQ(collected, 3);
}
