/*
 * Plays a shipped offer level through to its victory in the running game and checks the shop offer
 * that follows. The first test lets the launch helper carry on past the offer and then looks at
 * what it left in the shop and in the save data. The second stops at the victory screen, presses
 * Continue itself and inspects the cards while the offer is open. Both compare items by name,
 * since ids are hard to read in a failure.
 */
#include "app/Solution.h"
#include "economy/ContentSingleton.h"
#include "economy/ShopUtils.h"
#include "frame/IShopService.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "support/GameScene.h"
#include "support/LevelLaunch.h"
#include "ui/screens/VictoryUI.h"
#include "ui/screens/shop/ShopUI.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// An id the catalogue does not know comes back unchanged, so it shows up in the failed comparison
// instead of crashing the test.
std::string NameOf(const std::string& id) {
    const ContentData* item = ContentSingleton::GetContentDataById(id);
    return item != nullptr ? item->Name : id;
}

TEST(OffersInTheGame, WinningAnOfferLevelShowsTheBestAdvertItemAndTheTwoBestCoinItemsThenGoesOn) {
    Testing::LevelLaunch launch(3); // the shipped special levels make 3 an offer level
    ASSERT_TRUE(launch.Started());
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/solutions/Level 003.json");
    auto solution = Skewer::Solution::Parse(nlohmann::json::parse(file, nullptr, false));
    ASSERT_TRUE(solution) << solution.Error();
    // All swipes are queued before play starts; PlayUntil then runs the level with the solution's
    // own time limit.
    for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
        launch.Play().Add(swipe);
    }
    ASSERT_EQ(launch.Play().PlayUntil(solution->VictoryWithin), Skewer::LevelPlay::Outcome::Victory);
    ASSERT_TRUE(launch.Play().ContinueFromVictory(20.0))
        << "the chain goes on through the offer, closed as autoplay closes it";
    EXPECT_EQ(launch.Play().Level(), 4);

    // The same three items are checked in two orders. This list follows the catalogue, because the
    // loop walks over it, while the notification list keeps the order in which it was stored, with
    // the advert item Mint at the front.
    std::vector<std::string> offered;
    for (const ContentData& item : ContentSingleton::Data()) {
        if (ShopUtils::IsAvaible(item.Id)) {
            offered.push_back(item.Name);
        }
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"Frankfurter", "Chilli", "Mint"}));
    std::vector<std::string> marked;
    for (const std::string& id : Norvo::Storage::Storage::Data().ContentNotificationsList) {
        marked.push_back(NameOf(id));
    }
    EXPECT_EQ(marked, (std::vector<std::string>{"Mint", "Frankfurter", "Chilli"}))
        << "marked new, advert item first";
}

TEST(OffersInTheGame, TheOfferAfterAVictoryShowsTheOfferedCardsEachWithItsOwnBuyButton) {
    Testing::LevelLaunch launch(3);
    ASSERT_TRUE(launch.Started());
    ASSERT_EQ(launch.PlaySolution(), Skewer::LevelPlay::Outcome::Victory);
    auto* victory = Testing::Screen<VictoryUI>();
    ASSERT_NE(victory, nullptr);
    // Being visible is not enough: the button must also accept input before the test goes on.
    // Invoke below calls the listeners directly and does not wait for either.
    ASSERT_TRUE(launch.RunUntil(
        [&] {
            return victory->ContinueButton->GetGameObject().ActiveInHierarchy() &&
                   victory->ContinueButton->IsInteractable();
        },
        20.0));
    StorageData& stored = Norvo::Storage::Storage::Data();
    stored.Coins = 200; // every offered item can be paid, not every skin of the category
    victory->ContinueButton->OnClick.Invoke();

    auto* shop = Testing::Screen<ShopUI>();
    ASSERT_NE(shop, nullptr);
    const auto shownCards = [&] {
        std::vector<std::string> names;
        for (const auto& [id, card] : shop->OfferContentListUI->Items) {
            if (card && card->GetGameObject().ActiveInHierarchy()) {
                names.push_back(NameOf(id));
            }
        }
        // Sorted so that the comparison does not depend on the order in which Items holds its
        // cards.
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_TRUE(launch.RunUntil([&] { return shop->ActiveSelf() && !shownCards().empty(); }, 20.0))
        << "the offer shows its cards though it has no tabs";
    EXPECT_EQ(shownCards(), (std::vector<std::string>{"Chilli", "Frankfurter", "Mint"}));
    EXPECT_FALSE(shop->ShopContentObject->ActiveSelf());
    for (const auto& [id, card] : shop->OfferContentListUI->Items) {
        if (card && card->GetGameObject().ActiveInHierarchy()) {
            EXPECT_TRUE(card->BuyButton->GetGameObject().ActiveInHierarchy()) << NameOf(id);
        }
    }
    EXPECT_FALSE(shop->OfferGetMoneyButton->GetGameObject().ActiveSelf())
        << "the dearer skins the offer does not show ask for no coins";
    // 60 is less than the 100 the chilli costs, so one offered item is now out of reach and the
    // button must appear. The episode's coins are set to 0 so that they cannot make up the
    // difference.
    stored.Coins = 60;
    stored.EpisodeCoins = 0;
    // The coins were written straight into the save data, so the shop is told to refresh before
    // the button is checked.
    Services::Shop()->UpdateItems();
    EXPECT_TRUE(shop->OfferGetMoneyButton->GetGameObject().ActiveSelf()) << "the chilli costs 100";
}

} // namespace
