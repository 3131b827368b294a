#include "frame/IGameService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/ui/RectTransform.h"
#include "support/GameScene.h"
#include "support/LevelLaunch.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/MultiplierBoxUI.h"
#include "ui/screens/MultiplyCoinsButtonUI.h"
#include "ui/screens/VictoryUI.h"

#include <gtest/gtest.h>

namespace {

using Testing::Stored;

using Testing::Screen;

/// The first level won from its solution, with the victory screen up and ready for a choice.
class WonFirstLevel : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(launch.Started());
        ASSERT_EQ(launch.PlaySolution(), Skewer::LevelPlay::Outcome::Victory);
        victory = Screen<VictoryUI>();
        ASSERT_NE(victory, nullptr);
        // The panel takes presses once it has appeared over the won level.
        ASSERT_TRUE(launch.RunUntil([this] { return victory->ContinueButton->IsInteractable(); }, 3.0));
        EXPECT_EQ(Stored().Level, 2) << "the victory stores the next level at once";
    }
    /// The second level announces a new mechanic: the unlock box is opened and collected on the way.
    bool RunToSecondLevel() {
        const auto atSecond = [] {
            const IGameService* game = Services::Game();
            return game != nullptr && game->Level() == 2 && Testing::GameSceneName() == "Level 002";
        };
        for (int frame = 0; frame < 20 * 60 && !atSecond(); ++frame) {
            if (!launch.Play().AnswerUnlockBox()) {
                launch.Play().Frame();
            }
        }
        return atSecond();
    }
    /// The counter has caught up when no coin is in flight any more.
    bool CounterShows(int coins) {
        CoinsUI* counter = Screen<CoinsUI>();
        return counter != nullptr && launch.RunUntil([&] { return counter->Coins() == coins; }, 5.0);
    }

    Testing::LevelLaunch launch{1};
    VictoryUI* victory = nullptr;
};

TEST_F(WonFirstLevel, TheContinueButtonBanksTheCoinsAndPlaysTheSecondLevel) {
    const int coins = Stored().Coins + Stored().EpisodeCoins;
    ASSERT_NE(victory->ContinueButton.Get(), nullptr);
    launch.Play().Tap(*victory->ContinueButton);

    ASSERT_TRUE(RunToSecondLevel());
    EXPECT_EQ(Stored().Coins, coins);
    EXPECT_EQ(Stored().EpisodeCoins, 0);
    EXPECT_TRUE(CounterShows(coins));
}

TEST_F(WonFirstLevel, TheMultiplierPaysAfterTheAdvertAndThenPlaysTheSecondLevel) {
    // Coins of earlier levels of the episode, waiting for the multiplier.
    Stored().EpisodeCoins = 10;
    victory->MultiplierBox->Coins = 10;
    const int before = Stored().Coins;
    ASSERT_NE(victory->MultiplieCoinsButton.Get(), nullptr);
    Platform::Input::State().TouchDown(0, victory->MultiplieCoinsButton->GetGameObject()
                                              .GetComponent<Platform::UI::RectTransform>()
                                              ->ScreenRect()
                                              .Center());
    launch.Play().Frame();
    const int multiplier = victory->MultiplierBox->GetCurrentMultiplier(false);
    EXPECT_GT(multiplier, 1);
    Platform::Input::State().TouchUp(0, {0.0f, 0.0f});

    auto* channel = dynamic_cast<Platform::LocalChannelSdk*>(Platform::ChannelSdk::Current());
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(launch.RunUntil([&] { return channel->IsAdShowing(); }, 2.0)) << "the advert opens";
    EXPECT_EQ(channel->ShowingPlace(), "coin_mfzs");
    ASSERT_TRUE(RunToSecondLevel());
    EXPECT_EQ(Stored().Coins, before + 10 * multiplier);
    EXPECT_EQ(Stored().EpisodeCoins, 0);
    EXPECT_TRUE(CounterShows(Stored().Coins));
}

} // namespace
