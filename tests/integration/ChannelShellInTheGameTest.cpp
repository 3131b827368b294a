/*
 * Launches the game in a harness and checks two links between play and the channel shell: the
 * shell's isGame flag and the advert request that follows defeats. Both tests wait with RunUntil
 * on InPlay and assert its result, so a level that does not come into play in time fails the test
 * there.
 */
#include "support/GameHarness.h"

#include "frame/ChannelHooks.h"
#include "frame/Services.h"
#include "integration/SDKUseUI.h"
#include "platform/engine/Engine.h"
#include "play/GameService.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

PlayerController* CurrentPlayer(Testing::GameHarness& game) {
    return game.Engine().Scenes().FindObjectOfType<PlayerController>();
}

/// True once a level is in play: initialised and not over.
bool InPlay(Testing::GameHarness& game) {
    // The null check on Instance has to come before GameOver is called through it.
    return game.SceneLoaded("Level 001") && GameService::Instance != nullptr &&
           !GameService::Instance->GameOver() && CurrentPlayer(game) != nullptr;
}

} // namespace

TEST(ChannelShellInTheGame, TheShellLearnsThatTheGameHasBegunWhenTheFirstLevelIsAskedFor) {
    Testing::GameHarness game;
    ASSERT_TRUE(game.Launch()) << game.Error();
    game.RunFrames(2);
    ASSERT_NE(SDKUseUI::Instance, nullptr) << "the UI scene carries the shell";
    EXPECT_FALSE(SDKUseUI::Instance->isGame) << "the splash is not the game";

    ASSERT_TRUE(game.RunUntil([&] { return InPlay(game); }, 20s));
    EXPECT_TRUE(SDKUseUI::Instance->isGame);
}

TEST(ChannelShellInTheGame, EverySecondDefeatAsksForTheLevelFailAdvert) {
    Testing::GameHarness game;
    ASSERT_TRUE(game.Launch()) << game.Error();
    std::vector<std::string> requests;
    // A request is stored as place, space and level, which gives the "level_fail 1" counted below.
    ChannelHooks::CreateAd = [&requests](const std::string& place, int level) {
        requests.push_back(place + " " + std::to_string(level));
    };
    // The counter is static, so it is zeroed to make the first defeat here count as number one.
    PlayerController::DefeatsSinceAdvert = 0;

    struct Case {
        int defeat;
        std::size_t levelFailAdverts;
    };
    // The expected counts are running totals, as requests is not cleared between defeats: defeat 3
    // still expects 1, defeat 4 expects 2.
    for (auto [defeat, adverts] : {Case{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}) {
        ASSERT_TRUE(game.RunUntil([&] { return InPlay(game); }, 20s)) << defeat;
        CurrentPlayer(game)->KillPlayer({0.0f, 0.0f, 0.0f}, nullptr);
        ASSERT_TRUE(game.RunUntil([&] { return GameService::Instance->GameOver(); }, 5s)) << defeat;
        const auto asked =
            static_cast<std::size_t>(std::count(requests.begin(), requests.end(), "level_fail 1"));
        EXPECT_EQ(asked, adverts) << "after defeat " << defeat;
    }
}
