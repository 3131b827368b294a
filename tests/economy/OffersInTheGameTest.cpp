#include "app/Solution.h"
#include "economy/ContentSingleton.h"
#include "economy/ShopUtils.h"
#include "persistence/Storage.h"
#include "support/LevelLaunch.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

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
    for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
        launch.Play().Add(swipe);
    }
    ASSERT_EQ(launch.Play().PlayUntil(solution->VictoryWithin), Skewer::LevelPlay::Outcome::Victory);
    ASSERT_TRUE(launch.Play().ContinueFromVictory(20.0))
        << "the offer, with no screen yet, lets the chain go on";
    EXPECT_EQ(launch.Play().Level(), 4);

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

} // namespace
