/*
 * Plays the launched game up to its first level, then checks the banner, the ads service and one
 * rewarded video. The reward arrives through a callback some frames after the request, so the test
 * runs frames until it comes. SdkController is reached through static calls and is not owned by
 * the harness, so it is reset before the launch and again at the end.
 */
#include "support/GameHarness.h"

#include "frame/Services.h"
#include "integration/SdkController.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/channel/LocalChannelSdk.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AdsInTheGame, TheBannerOpensWithTheFirstLevelAndAWatchedVideoRewardsBehindThePanel) {
    SdkController::Reset();
    Testing::GameHarness game;
    ASSERT_TRUE(game.Launch()) << game.Error();
    ASSERT_TRUE(
        game.RunUntil([&] { return game.SceneLoaded("Level 001") && Services::Game() != nullptr; }, 20s));
    auto* channel = game.Engine().GetSystem<Platform::LocalChannelSdk>();
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->IsBannerShown());
    EXPECT_NE(Services::Ads(), nullptr) << "the services scene holds the ads service";

    int rewards = 0;
    SdkController::creatVideoAD("coin_mfzs", [&rewards] { ++rewards; });
    ASSERT_TRUE(channel->AdvertPanel().IsShown());
    ASSERT_TRUE(game.RunUntil([&] { return rewards > 0; }, 5s));
    // The extra frames give a second reward time to arrive, if there were one, before the count is
    // compared.
    game.RunFrames(60);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Platform::GameObject::Find(Platform::LocalAdvertPanel::OBJECT_NAME), nullptr);
    SdkController::Reset();
}
